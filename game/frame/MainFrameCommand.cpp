/*
 * Carries out the player's orders: stack order, facing, formation, moves, fire, removal and undo.
 * An order typically needs local control, takes the selected positions at the hot spot, checks
 * ownership and asks CBattle, which answers with a refusal text or an empty text for success.
 * After success the map is redrawn, the peer is notified and, for many orders, automatic fire is
 * resolved. The list box counts units from 0 and the battle from 1, so selections are converted on
 * the way in and back again before units are reselected. Path moves repeat the single-hex move
 * until a step reports a stop.
 */
#include "game/frame/MainFrameCommand.h"

#include <optional>
#include <vector>

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/windows/MapWindow.h"
#include "display/windows/MemberCallback.h"
#include "engine/GameClock.h"
#include "engine/HexDirection.h"
#include "engine/StackEntry.h"
#include "engine/battle/RuleReports.h"
#include "game/dialogs/ArtDialog.h"
#include "game/dialogs/SelectionDialog.h"
#include "game/dialogs/TargetDialog.h"
#include "game/shared/PositionLists.h"
#include "platform/core/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"

namespace {

// The most list entries that are taken from the selection at once.
constexpr int kMaxSelected = 128;

constexpr const char* kNotOwned = "Units are not under your command";
constexpr const char* kRemoteChange = "Cannot change units while under Remote Control";
constexpr const char* kRemoteMove = "Cannot move units while under Remote Control";
constexpr const char* kRemoteFormation = "Cannot change formation while under Remote Control";
constexpr const char* kNoPath = "There is no direct path to specified hex";

// What follows a carried-out order.
enum class FollowUp { kHexChanged, kFormation, kExtendedOrder, kFacing, kInHex };

// Ties a command to its refusal under remote control and to what follows its success. OnCommand
// recognises the order road's commands by this table, so a new order needs a row here and a case
// in CallOrder. With the row alone, RunOrder would end silently after the ownership check.
struct OrderRow {
    int id;
    const char* remote;
    FollowUp followUp;
};

constexpr OrderRow kOrders[] = {
    {kCommandToTop, kRemoteChange, FollowUp::kHexChanged},
    {kCommandToBottom, kRemoteChange, FollowUp::kHexChanged},
    {kCommandLeadersToTop, kRemoteChange, FollowUp::kHexChanged},
    {kCommandTurnClockwise, kRemoteMove, FollowUp::kFacing},
    {kCommandTurnCounterclockwise, kRemoteMove, FollowUp::kFacing},
    {kCommandAboutFace, kRemoteMove, FollowUp::kFacing},
    {kCommandFormation, kRemoteFormation, FollowUp::kFormation},
    {kCommandExtendedOrder, kRemoteFormation, FollowUp::kExtendedOrder},
    {kCommandForward, kRemoteMove, FollowUp::kInHex},
    {kCommandBackward, kRemoteMove, FollowUp::kInHex},
};

// Null tells OnCommand that the id is not an order of this table. A row that is found lives in the
// constant table, so the pointer stays valid.
const OrderRow* FindOrder(int id) {
    for (const OrderRow& row : kOrders) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

// The battle's answer to an order of the order road at the hex; none for another command.
std::optional<CText> CallOrder(CBattle& battle, int id, int c, int r, CSelection& positions) {
    // There are three kinds of answer: no value for an id without a case, an empty text for an
    // order carried out, and any other text for a refusal to be shown.
    switch (id) {
        case kCommandToTop:
            return battle.MoveToTopOfStack(c, r, positions);
        case kCommandToBottom:
            return battle.MoveToBottomOfStack(c, r, positions);
        case kCommandLeadersToTop:
            return battle.MoveLeadersToTop(c, r);
        case kCommandTurnClockwise:
            return battle.TurnClockwise(c, r, positions);
        case kCommandTurnCounterclockwise:
            return battle.TurnCounterclockwise(c, r, positions);
        case kCommandAboutFace:
            return battle.AboutFace(c, r, positions);
        case kCommandFormation:
            return battle.ChangeFormation(c, r, positions);
        case kCommandExtendedOrder:
            return battle.ChangeExtendedOrder(c, r, positions);
        case kCommandForward:
            return battle.MoveForward(c, r, positions);
        case kCommandBackward:
            return battle.MoveBackward(c, r, positions);
        default:
            return std::nullopt;
    }
}

// The keypad moves' directions, 1601 to 1606.
constexpr int kKeypadDirections[] = {CHexDirection::kLowerLeft,  CHexDirection::kBottom,
                                     CHexDirection::kLowerRight, CHexDirection::kUpperLeft,
                                     CHexDirection::kTop,        CHexDirection::kUpperRight};

}  // namespace

CMainFrameCommand::CMainFrameCommand(bool campaign, int campaignSide)
    : CMainFrameTurn(campaign, campaignSide) {}

// Defined in this source file, where CArtDialog is a complete type, as deleting it through the
// owning pointer requires.
CMainFrameCommand::~CMainFrameCommand() = default;

// Dialogs.

void CMainFrameCommand::HideToolDialogs() {
    CMainFrameTurn::HideToolDialogs();
    if (m_artDialog) {
        m_artDialog->Hide();
    }
    // The highlight shows the range of the dialog's current gun, so it goes when the dialog is
    // hidden.
    GetMapWindow().ClearTargetHighlight();
}

void CMainFrameCommand::CreateDialogs() {
    CMainFrameTurn::CreateDialogs();
    // Builds the object; its window follows in OnCreate. Until then the list box may be null,
    // which MatchArtilleryIcons allows for.
    m_artDialog = std::make_unique<CArtDialog>(
        GetBattle(), NewMemberCallback(this, &CMainFrameCommand::OnArtSelect),
        NewMemberCallback(this, &CMainFrameCommand::OnArtDoubleClick));
}

void CMainFrameCommand::DestroyDialogs() {
    // The reverse of the creation order: this layer's dialog goes before those of the layer below.
    m_artDialog.reset();
    CMainFrameTurn::DestroyDialogs();
}

void CMainFrameCommand::ToggleUnitIcons() {
    CMainFrameTurn::ToggleUnitIcons();
    MatchArtilleryIcons();
}

// Copies the map's icon setting to the artillery list and does nothing while there is no list. It
// therefore has to run both when the setting changes and once the list has been created.
void CMainFrameCommand::MatchArtilleryIcons() {
    if (m_artDialog && m_artDialog->GetListBox() != nullptr) {
        m_artDialog->GetListBox()->SetGraphicalIcons(GetMapWindow().AreUnitIconsShown());
    }
}

bool CMainFrameCommand::OnCreate() {
    if (!CMainFrameTurn::OnCreate()) {
        return false;
    }
    // A dialog that was never built is no failure, but one whose window cannot be created is.
    if (m_artDialog && !m_artDialog->Create(this)) {
        return false;
    }
    // The profile's choice reached the map before the list existed.
    MatchArtilleryIcons();
    return true;
}

// Helpers of the road.

CSelection CMainFrameCommand::GetSelectedPositions() {
    // List entries 0 and 2 become positions 1 and 3. This leaves 0 free to mean no unit, as
    // ShowShot uses it.
    CSelection positions = GetInfoArea().GetSelectionList().GetSelectedItems(kMaxSelected);
    MakeOneBased(positions);
    return positions;
}

// Shows the refusal itself, so a caller just stops on false.
bool CMainFrameCommand::CheckOwned(const CSelection& positions, CHexLocation hex) {
    if (AreSelectedUnitsOwned(positions, hex.m_column, hex.m_row)) {
        return true;
    }
    ShowError(kNotOwned);
    return false;
}

// Reads the key at the moment of the call, not at the click or key press that began the order.
// Without a current application Alt counts as not held.
bool CMainFrameCommand::IsAltHeld() const {
    const platform::Application* app = platform::Application::Current();
    return app != nullptr && (app->GetModifiers() & platform::kModAlt) != 0;
}

// Asks about the side opposing the one whose turn the clock shows, not about the local player as
// such.
bool CMainFrameCommand::IsEnemyFogOfWar() const {
    const CBattle& battle = GetBattle();
    return battle.IsFogOfWar(OtherSide(battle.m_clock.m_side));
}

// An empty text means that nothing was captured. After a capture the move undo is dropped before
// the message appears, so the capturing move cannot be taken back.
void CMainFrameCommand::ShowCapture(const CText& capture) {
    if (capture.IsEmpty()) {
        return;
    }
    ClearMoveUndo();
    UpdateHexInfo();
    platform::ShowMessageBox(this, capture.str(), "Capture Message", platform::kMessageOk);
    NotifyLosses();
}

void CMainFrameCommand::RefuseFire(const CText& refusal) {
    ShowError(refusal.str());
    const CHexLocation last = GetBattle().m_lastResultHex;
    // The last result's hex need not be on the map, and no hex outside it may be redrawn.
    if (GetBattle().m_map.IsOnMap(last)) {
        RedrawHex(last.m_column, last.m_row);
    }
}

// The order road.

void CMainFrameCommand::RunOrder(int id) {
    const OrderRow* order = FindOrder(id);
    if (order == nullptr) {
        return;
    }
    if (!IsLocalControl()) {
        ShowError(order->remote);
        return;
    }
    ClearResults();
    CBattle& battle = GetBattle();
    const CHexLocation hot = GetMapWindow().GetHotSpot();
    const int c = hot.m_column;
    const int r = hot.m_row;
    CSelection positions = GetSelectedPositions();
    // This order concerns the whole hex and not the selection, so one own unit there is enough and
    // CallOrder passes no positions.
    if (id == kCommandLeadersToTop) {
        if (!HexHasOwnUnit(c, r)) {
            ShowError(kNotOwned);
            return;
        }
    } else if (!CheckOwned(positions, hot)) {
        return;
    }
    const std::optional<CText> refusal = CallOrder(battle, id, c, r, positions);
    if (!refusal) {
        return;
    }
    // A refused order ends here: the game is not marked as modified and the peer hears nothing.
    if (!refusal->IsEmpty()) {
        ShowError(refusal->str());
        return;
    }
    FollowUpOrder(id, c, r, positions);
}

void CMainFrameCommand::FollowUpOrder(int id, int c, int r, CSelection& positions) {
    // FindOrder cannot return null here, because RunOrder has already found a row for this id. Any
    // other caller must make sure of the same.
    switch (FindOrder(id)->followUp) {
        case FollowUp::kHexChanged:
            SetModified(true);
            RefreshHotSpot();
            NotifyHexChanged(c, r);
            break;
        case FollowUp::kFormation:
            SetModified(true);
            GetInfoArea().Redraw();
            RedrawHex(c, r);
            NotifyStackChanged(c, r);
            // Comes after the redraw and the notice, so the peer knows the new formation before it
            // hears of fire at it.
            AutomaticFireAt(c, r);
            break;
        case FollowUp::kExtendedOrder:
            SetModified(true);
            // The hex first: redrawing the hot spot shows it with nothing selected.
            RedrawHex(c, r);
            // Back to the list's counting before reselecting: positions 1 and 3 mark entries 0 and
            // 2.
            MakeZeroBased(positions);
            SelectUnitsAt(c, r, positions);
            NotifyStackChanged(c, r);
            AutomaticFireAt(c, r);
            break;
        case FollowUp::kFacing:
            GetInfoArea().Redraw();
            RedrawHex(c, r);
            NotifyStackChanged(c, r);
            AutomaticFireAt(c, r);
            SetModified(true);
            break;
        // Moving within the hex brings no automatic fire here, unlike a turn or a change of
        // formation.
        case FollowUp::kInHex:
            RedrawHex(c, r);
            NotifyStackChanged(c, r);
            SetModified(true);
            break;
    }
}

void CMainFrameCommand::OnRemove() {
    if (!IsLocalControl()) {
        ShowError("May not remove units under Remote Control");
        return;
    }
    ClearResults();
    ClearMoveUndo();
    // The question comes before the ownership check, so a player who agrees may still be refused.
    // Results and move undo are already gone even if the answer is no.
    if (platform::ShowMessageBox(this, "OK to remove selected units from map?", "Remove Dialog",
                                 platform::kMessageYesNo | platform::kMessageIconQuestion) !=
        platform::kIdYes) {
        return;
    }
    CBattle& battle = GetBattle();
    const CHexLocation hot = GetMapWindow().GetHotSpot();
    const CSelection positions = GetSelectedPositions();
    if (!CheckOwned(positions, hot)) {
        return;
    }
    const CText refusal = battle.RemoveFromMap(hot.m_column, hot.m_row, positions);
    if (!refusal.IsEmpty()) {
        ShowError(refusal.str());
        return;
    }
    SetModified(true);
    UpdateHexInfo();
    RedrawHex(hot.m_column, hot.m_row);
    NotifyHexChanged(hot.m_column, hot.m_row);
    // Find gives null for a hex that is no objective. One with a value gets a notice of its own
    // besides the hex change, as removing units there may matter to the objective.
    const CObjective* objective = battle.m_objectives.Find(hot.m_column, hot.m_row);
    if (objective != nullptr && objective->m_value != 0) {
        NotifyObjectiveHex(hot.m_column, hot.m_row);
    }
}

// Moves.

void CMainFrameCommand::OnKeypadMove(int id) {
    ClearResults();
    const CHexLocation hot = GetMapWindow().GetHotSpot();
    CHexLocation next;
    // The command's distance from the first keypad command is the index: 1603 gives 2, the lower
    // right. OnCommand has checked the range, so the index stays within 0 to 5. At the map's edge
    // there is no neighbour and the key does nothing.
    if (!GetBattle().m_map.GetNeighbour(kKeypadDirections[id - kCommandKeypadFirst], hot.m_column,
                                        hot.m_row, next)) {
        return;
    }
    MoveSelectedTo(next.m_column, next.m_row);
}

// True means that the units arrived and no automatic fire followed. WalkPath relies on this to
// decide whether to take the next step, so a refusal and an interruption both give false.
bool CMainFrameCommand::MoveSelectedTo(int column, int row) {
    if (!IsLocalControl()) {
        ShowError(kRemoteMove);
        return false;
    }
    if (IsAltHeld()) {
        return MoveColumnTo(column, row);
    }
    const CHexLocation from = GetMapWindow().GetHotSpot();
    CSelection positions = GetSelectedPositions();
    if (!CheckOwned(positions, from)) {
        return false;
    }
    CText capture;
    const CText refusal =
        GetBattle().MoveUnits(from.m_column, from.m_row, column, row, positions, capture);
    if (!refusal.IsEmpty()) {
        RedrawNeighbours(from.m_column, from.m_row);
        ShowError(refusal.str());
        return false;
    }
    FollowMove(from, CHexLocation(column, row), positions, capture);
    // The entries store a gun's hex and stack position, which the move may have changed, so a list
    // in use is filled again.
    if (m_artDialog && m_artDialog->GetCurrentEntry() != nullptr) {
        m_artDialog->Fill();
    }
    // The result is turned round: fire at the new hex gives false and so ends a path walk there.
    return !AutomaticFireAt(column, row);
}

// Moves the leading stack, then draws the stacks behind it after it. With stacks in hexes 1, 2 and
// 3 and an order to hex 0, the first goes from 1 to 0, then the loop gets next 2 and current 1,
// then next 3 and current 2. The result has the same meaning as in MoveSelectedTo.
bool CMainFrameCommand::MoveColumnTo(int column, int row) {
    CBattle& battle = GetBattle();
    const CHexLocation from = GetMapWindow().GetHotSpot();
    const CHexLocation to(column, row);
    CSelection positions = GetSelectedPositions();
    if (!CheckOwned(positions, from)) {
        return false;
    }
    CText capture;
    const CText refusal =
        battle.MoveByColumn(from.m_column, from.m_row, column, row, positions, capture);
    if (!refusal.IsEmpty()) {
        ShowError(refusal.str());
        return false;
    }
    FollowMove(from, to, positions, capture);
    if (AutomaticFireAt(column, row)) {
        return false;
    }
    // The stacks behind follow one at a time, each into the hex the one before it left; the
    // column ends where no stack follows.
    for (;;) {
        CHexLocation next;
        CHexLocation current;
        const CText text = battle.FindNextColumnHex(next, current, capture);
        // An error ends the following, but the leading stack has already moved, so the method
        // still finishes the destination and returns true.
        if (!text.IsEmpty()) {
            ShowError(text.str());
            break;
        }
        if (next.IsNone() || current.IsNone()) {
            break;
        }
        RedrawHex(next.m_column, next.m_row);
        RedrawHex(current.m_column, current.m_row);
        RedrawHex(column, row);
        // The follower left `next` for `current`: the destination, told last, changed only on
        // the first step, so the peer learns both hexes of every step.
        NotifyMove(next, current);
        ShowCapture(capture);
        // The column's head is tested again after each follower, and fire there stops the stacks
        // still behind.
        if (AutomaticFireAt(column, row)) {
            return false;
        }
    }
    RedrawHex(column, row);
    NotifyHexChanged(column, row);
    return true;
}

// Runs after a move the battle has accepted. The positions come by value, so the conversion to the
// list's counting leaves the caller's selection alone.
void CMainFrameCommand::FollowMove(CHexLocation from, CHexLocation to, CSelection positions,
                                   const CText& capture) {
    SetModified(true);
    MakeZeroBased(positions);
    // The next step of a path walk starts from the hot spot and its selection, so the moved units
    // have to be selected at the destination before this returns.
    SelectUnitsAt(to.m_column, to.m_row, positions);
    RedrawNeighbours(from.m_column, from.m_row);
    RedrawNeighbours(to.m_column, to.m_row);
    NotifyMove(from, to);
    // Last, because its message box waits for the player; by then the map is redrawn and the peer
    // knows of the move.
    ShowCapture(capture);
}

void CMainFrameCommand::OnMapRightDrag(int column, int row) {
    if (!IsLocalControl()) {
        ShowError(kRemoteMove);
        return;
    }
    if (IsAltHeld()) {
        MoveColumnAlongPath(column, row);
    } else {
        MoveAlongPath(column, row);
    }
}

void CMainFrameCommand::MoveAlongPath(int column, int row) {
    ClearResults();
    ClearMoveUndo();
    const CSelection positions = GetSelectedPositions();
    // Checked once before a path is sought for these units; MoveSelectedTo checks again at every
    // step.
    if (!CheckOwned(positions, GetMapWindow().GetHotSpot())) {
        return;
    }
    WalkPath(positions, column, row, &CMainFrameCommand::MoveSelectedTo);
}

// Ownership is not checked here but in MoveColumnTo, so the refusal comes at the first step, after
// the path has been found.
void CMainFrameCommand::MoveColumnAlongPath(int column, int row) {
    ClearResults();
    ClearMoveUndo();
    // The column's path is found for no units in particular.
    WalkPath(CSelection(), column, row, &CMainFrameCommand::MoveColumnTo);
}

// Takes the single-hex move as a member pointer, so both kinds of path move share one loop. For a
// path A, B, C from A, it skips A, steps to B, and goes on to C if the step to B returned true.
// Otherwise the units stay where the last step left them.
void CMainFrameCommand::WalkPath(CSelection positions, int column, int row,
                                 bool (CMainFrameCommand::*step)(int, int)) {
    // Kept before the first step, since the hot spot follows the units and could not identify the
    // starting hex later.
    const CHexLocation from = GetMapWindow().GetHotSpot();
    CHexList path;
    // Any result other than 0 means that no path was found.
    if (GetBattle().FindPath(from.m_column, from.m_row, column, row, positions, path) != 0) {
        ShowError(kNoPath);
        return;
    }
    for (const CHexListNode* node = path.GetFirst(); node != nullptr;
         node = CHexList::GetNext(node)) {
        if (node->m_hex == from) {
            continue;
        }
        if (!(this->*step)(node->m_hex.m_column, node->m_hex.m_row)) {
            break;
        }
    }
}

// Fire.

void CMainFrameCommand::FireAt(int column, int row) {
    ClearResults();
    ClearMoveUndo();
    const CHexLocation firer = GetMapWindow().GetHotSpot();
    const CHexLocation target(column, row);
    const CSelection positions = GetSelectedPositions();
    // ChooseFire has already shown any refusal, so the refused case has nothing left to do.
    switch (ChooseFire(positions, firer, target)) {
        case FireChoice::kDirect:
            DirectFireAt(positions, firer, target);
            break;
        case FireChoice::kIndirect: {
            // Needed for the call alone: no artillery list depends on this shot.
            bool automaticFire = false;
            IndirectFireAt(positions, firer, target, automaticFire);
            break;
        }
        case FireChoice::kRefused:
            break;
    }
}

// Like FireAt, but for the one gun of the entry, which need not stand at the hot spot. A refused
// shot leaves the list as it is, so the gun stays current and the player can pick another target.
void CMainFrameCommand::FireArtilleryAt(const CArtEntry& entry, int column, int row) {
    ClearResults();
    ClearMoveUndo();
    // A copy: the artillery list that holds the entry changes below.
    const CHexLocation firer = entry.m_hex;
    // The entry's position already counts as the battle does, so it is not converted.
    const CSelection positions{entry.m_position};
    const CHexLocation target(column, row);
    switch (ChooseFire(positions, firer, target)) {
        case FireChoice::kDirect:
            // True asks for a new list, after automatic fire or a cancelled target choice. False
            // means that the gun has simply fired, and its entry is removed.
            UpdateArtilleryList(DirectFireAt(positions, firer, target));
            break;
        case FireChoice::kIndirect: {
            // Automatic fire may have changed any gun's stack: the list is built again.
            bool automaticFire = false;
            if (IndirectFireAt(positions, firer, target, automaticFire)) {
                UpdateArtilleryList(automaticFire);
            }
            break;
        }
        case FireChoice::kRefused:
            break;
    }
}

// Ownership is settled first. Alt asks for indirect fire, but if the units cannot fire that way,
// the shot is tried as direct fire. Direct fire is fully checked here, while IndirectFireAt makes
// its own check and may still refuse.
CMainFrameCommand::FireChoice CMainFrameCommand::ChooseFire(const CSelection& positions,
                                                            CHexLocation firer,
                                                            CHexLocation target) {
    if (!CheckOwned(positions, firer)) {
        return FireChoice::kRefused;
    }
    CBattle& battle = GetBattle();
    if (IsAltHeld() && battle.CanFireIndirect(positions, firer, target)) {
        return FireChoice::kIndirect;
    }
    const CText refusal = battle.CheckDirectFire(firer, target, positions);
    if (!refusal.IsEmpty()) {
        RefuseFire(refusal);
        return FireChoice::kRefused;
    }
    return FireChoice::kDirect;
}

void CMainFrameCommand::UpdateArtilleryList(bool refill) {
    if (!m_artDialog) {
        return;
    }
    if (refill) {
        m_artDialog->Fill();
    } else {
        // Correct only while the current entry is the gun that has just fired.
        m_artDialog->RemoveCurrent();
    }
}

// Position 0 means that no unit can be shown firing: the animation and the fire notice are left
// out, but the fire display is still cleared.
void CMainFrameCommand::ShowShot(int position, CHexLocation firer, CHexLocation target) {
    if (position != 0) {
        AnimateFire(firer.m_column, firer.m_row, position, target.m_column, target.m_row);
    }
    // Taken before the display is cleared, so the peer gets the value set up for this shot.
    const int direction = GetBattle().m_targetPosition;
    ClearFireDisplay(firer.m_column, firer.m_row, target.m_column, target.m_row);
    if (position != 0) {
        NotifyFire(position, firer, direction, target);
    }
}

// Under fog of war the peer's copy lacks the additional text. The fog state is returned so that
// IndirectFireAt can decide what the firer may read without asking again.
bool CMainFrameCommand::TellPeerReport(const CText& report, const CText& additional,
                                       CHexLocation target) {
    const bool fog = IsEnemyFogOfWar();
    const CText peerCopy = fog ? report : JoinReport(report, additional);
    NotifyReport(peerCopy.str(), target.m_column, target.m_row);
    return fog;
}

// Expects that CheckDirectFire has passed, as ChooseFire makes sure. The result is not success:
// true means that the artillery list must be rebuilt.
bool CMainFrameCommand::DirectFireAt(const CSelection& positions, CHexLocation firer,
                                     CHexLocation target) {
    CBattle& battle = GetBattle();
    SetModified(true);
    int targetNumber = 1;
    // The player is asked when a second unit that is no leader stands in the target hex; otherwise
    // target 1 is taken.
    if (battle.GetNthNonLeader(target.m_column, target.m_row, 2) != nullptr) {
        CTargetDialog dialog(this, battle, positions, firer, target);
        if (dialog.DoModal(this) != platform::kIdOk) {
            // Nothing was fired, so true makes the list refill instead of dropping a gun that can
            // still shoot.
            return true;
        }
        targetNumber = dialog.GetTarget();
    }
    // Set before ResolveFire, while the units are as the shot finds them; ShowShot clears it after
    // the animation.
    battle.SetFireDisplay(positions, firer, target, targetNumber);
    CText additional;
    const CText report = battle.ResolveFire(firer, target, positions, targetNumber, additional);
    // The first selected entry that is neither a leader nor a wagon fires on the screen; with
    // none there is nothing to animate.
    int animating = 0;
    for (const int position : positions) {
        const std::vector<CStackEntry*> entries =
            battle.ResolveSelection(firer.m_column, firer.m_row, CSelection{position});
        if (!entries.empty() && !entries.front()->IsLeader() && !entries.front()->IsSupplyWagon()) {
            animating = position;
            break;
        }
    }
    ShowShot(animating, firer, target);
    TellPeerReport(report, additional, target);
    if (battle.m_resultsOnMap) {
        // On the map the main report stands alone; the additional text appears only in the box.
        GetMapWindow().ShowOnMapResult(report.str(), target.m_column, target.m_row);
    } else {
        ShowReport(JoinReport(report, additional).str(), "Fire Report", target.m_column,
                   target.m_row);
    }
    return AutomaticFireAt(firer.m_column, firer.m_row);
}

// Returns false just when the rules refuse the shot. Automatic fire is reported apart, through the
// reference, because a shot that was fired can have either outcome.
bool CMainFrameCommand::IndirectFireAt(const CSelection& positions, CHexLocation firer,
                                       CHexLocation target, bool& automaticFire) {
    automaticFire = false;
    CBattle& battle = GetBattle();
    const CText refusal = battle.CheckIndirectFire(firer, target, positions);
    if (!refusal.IsEmpty()) {
        RefuseFire(refusal);
        return false;
    }
    SetModified(true);
    // The target is this method's own copy, and scattering may move it. The check above was made
    // for the hex aimed at; the display, the report and the notices below use the hex that is hit.
    battle.ScatterTarget(target);
    battle.SetFireDisplay(positions, firer, target, 1);
    CText additional;
    CText report = battle.ResolveIndirectFire(firer, target, positions, additional);
    // The first selected position fires on the screen, without the test for leaders and wagons
    // that direct fire makes.
    ShowShot(positions.empty() ? 0 : positions.front(), firer, target);
    // Under fog of war the firer does not learn what the shells did, on the map as in the box.
    if (TellPeerReport(report, additional, target)) {
        // Replaced after the peer has been sent the real report, so the two sides read different
        // texts.
        report = "Unknown fire results\n";
    }
    ShowReport(JoinReport(report, additional).str(), "Indirect Fire Report", target.m_column,
               target.m_row);
    automaticFire = AutomaticFireAt(firer.m_column, firer.m_row);
    return true;
}

// The artillery dialog.

void CMainFrameCommand::OnArtillery() {
    ClearResults();
    if (!IsLocalControl()) {
        ShowError("Artillery dialog unavailable while under Remote Control");
        return;
    }
    const CBattle& battle = GetBattle();
    const int phase = battle.m_clock.m_phase;
    // The limit to the fire phases holds for phased play; otherwise the dialog can be opened in
    // any phase.
    if (battle.IsPhasedPlay() && phase != kOffensiveFirePhase && phase != kDefensiveFirePhase) {
        ShowError("Artillery dialog only available in fire phase");
        return;
    }
    if (m_artDialog && m_artDialog->Fill()) {
        GetInfoArea().Redraw();
        // A click is now meant as fire. OnArtSelect brings the earlier mode back when no gun is
        // current any more.
        SetMoveMode(false);
    } else {
        ShowError("No artillery units available");
    }
}

void CMainFrameCommand::OnArtSelect() {
    const CArtEntry* entry = m_artDialog ? m_artDialog->GetCurrentEntry() : nullptr;
    if (entry == nullptr) {
        GetMapWindow().ClearTargetHighlight();
        RestoreMoveMode();
        return;
    }
    const CBattle& battle = GetBattle();
    const std::vector<CStackEntry*> entries = battle.ResolveSelection(
        entry->m_hex.m_column, entry->m_hex.m_row, CSelection{entry->m_position});
    // The stored position may no longer lead to a unit. The highlight goes, but the mode is kept,
    // since an entry is still current.
    if (entries.empty() || entries.front()->m_unit == nullptr) {
        GetMapWindow().ClearTargetHighlight();
        return;
    }
    const CStackEntry& gun = *entries.front();
    // An entry that is not a gun passes its facing; a gun passes no direction.
    const CHexDirection arc = gun.IsGun() ? CHexDirection(CHexDirection::kNone) : gun.GetFacing();
    GetMapWindow().HighlightTarget(battle.GetMaxRange(gun.m_unit->GetWeapon()),
                                   entry->m_hex.m_column, entry->m_hex.m_row, arc);
}

void CMainFrameCommand::OnArtDoubleClick() {
    const CArtEntry* entry = m_artDialog ? m_artDialog->GetCurrentEntry() : nullptr;
    if (entry != nullptr) {
        JumpToHex(entry->m_hex.m_column, entry->m_hex.m_row, false);
    }
}

// Undo and the selection dialog.

void CMainFrameCommand::OnUndo() {
    ClearResults();
    if (IsEnemyFogOfWar()) {
        ShowError("No movement undo when FOW is in effect");
        return;
    }
    // Nothing below notifies a peer, so an undo in a shared game would leave the two sides with
    // different positions.
    if (GetPlayMode() != 0) {
        ShowError("No movement undo when using modems");
        return;
    }
    CBattle& battle = GetBattle();
    CHexList hexes;
    // The hexes are listed before the undo record is cleared, because the redraw needs them
    // afterwards. An empty list redraws nothing.
    battle.GetSavedHexes(hexes);
    battle.RestoreSavedHexes();
    battle.ClearUndo();
    for (const CHexListNode* node = hexes.GetFirst(); node != nullptr;
         node = CHexList::GetNext(node)) {
        GetMapWindow().RedrawHex(node->m_hex.m_column, node->m_hex.m_row);
    }
    UpdateHexInfo();
}

void CMainFrameCommand::OnSelectionDialog() {
    if (!IsLocalControl()) {
        ShowError("Selection Dialog is not available under Remote Control");
        return;
    }
    const CHexLocation hot = GetMapWindow().GetHotSpot();
    if (!GetBattle().HexHasVisibleUnits(hot.m_column, hot.m_row)) {
        ShowError("Hex is empty or contains unknown units");
        return;
    }
    CSelectionDialog dialog(this, GetBattle());
    // The dialog takes and returns positions as the list counts them, from 0, so neither direction
    // is converted. If it is cancelled, the selection stays as it was.
    dialog.SetSelection(GetInfoArea().GetSelectionList().GetSelectedItems(kMaxSelected), hot);
    if (dialog.DoModal(this) == platform::kIdOk) {
        SelectUnitsAt(hot.m_column, hot.m_row, dialog.GetSelection());
    }
}

// Commands.

bool CMainFrameCommand::OnCommand(int id, int code) {
    // Other notices with the same ids go to the layer below. True means that the command was dealt
    // with, even if the order itself was refused.
    if (code == platform::kNoticeClicked) {
        if (FindOrder(id) != nullptr) {
            RunOrder(id);
            return true;
        }
        if (id >= kCommandKeypadFirst && id <= kCommandKeypadLast) {
            OnKeypadMove(id);
            return true;
        }
        switch (id) {
            case kCommandRemove:
                OnRemove();
                return true;
            case kCommandArtillery:
                OnArtillery();
                return true;
            case kCommandUndo:
                OnUndo();
                return true;
            case kCommandSelection:
                OnSelectionDialog();
                return true;
            default:
                break;
        }
    }
    return CMainFrameTurn::OnCommand(id, code);
}

// Relies on the Command menu's ids lying between these two; an id outside them gets its state from
// the layer below.
bool CMainFrameCommand::OnUpdateCommand(platform::CommandState& state) {
    // Refusals come as status texts, so the Command menu's items stay available.
    if (state.id >= kCommandToTop && state.id <= kCommandUndo) {
        state.enabled = true;
        return true;
    }
    return CMainFrameTurn::OnUpdateCommand(state);
}
