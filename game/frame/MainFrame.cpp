/*
 * Turns clicks on the map into orders and adds accelerators, icons and the Help commands on top of
 * the lower frame layers. A click handler reads the last clicked hex, a chooser tests conditions
 * in a fixed precedence and returns one MapOrder, and CarryOut performs it. Deciding changes
 * nothing, except that an order dialog takes its target while the right click is being decided.
 * The constructor registers the resources before OnCreate loads them by name. Commands not handled
 * here pass on to CMainFrameFile.
 */
#include "game/frame/MainFrame.h"

#include <array>
#include <string>

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/windows/MapWindow.h"
#include "display/windows/MemberCallback.h"
#include "engine/GameClock.h"
#include "game/app/GameApp.h"
#include "game/dialogs/ArtDialog.h"
#include "game/dialogs/ParameterDialog.h"
#include "game/shared/ProgramIcon.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"

namespace {

constexpr const char* kRemoteRefusal = "Invalid command while under Remote Control";

// The cast relies on key values for letters and digits being their character codes, so letters are
// passed in upper case, as the table below does.
platform::Key Letter(char c) {
    return static_cast<platform::Key>(c);
}

// Relies on the ten keypad keys having consecutive values: digit 7 gives kNumpad0 + 7.
platform::Key Keypad(int digit) {
    return static_cast<platform::Key>(static_cast<int>(platform::Key::kNumpad0) + digit);
}

// Counts from 1, as the keys are labelled: Function(1) adds nothing to kF1 and Function(8) adds 7.
platform::Key Function(int n) {
    return static_cast<platform::Key>(static_cast<int>(platform::Key::kF1) + n - 1);
}

void AddAccelerators(platform::Resources& resources) {
    platform::AcceleratorTable table;
    table.name = kGameAccelerators;
    // Keypad 0 to 9: formation, the three southern moves, the turns around keypad 5's about
    // face, and the three northern moves.
    const std::array<int, 10> keypad = {kCommandFormation,
                                        kCommandKeypad1,
                                        kCommandKeypad2,
                                        kCommandKeypad3,
                                        kCommandTurnCounterclockwise,
                                        kCommandAboutFace,
                                        kCommandTurnClockwise,
                                        kCommandKeypad7,
                                        kCommandKeypad8,
                                        kCommandKeypad9};
    // The digit is the index into the array, so the order of its entries is the key binding: digit
    // 4 finds keypad[4], the counterclockwise turn.
    for (int digit = 0; digit < 10; ++digit) {
        const int command = keypad[static_cast<std::size_t>(digit)];
        table.entries.push_back({Keypad(digit), 0, command});
        // Alt makes a keypad move a move by column; the table matches modifiers exactly.
        if (command >= kCommandKeypadFirst && command <= kCommandKeypadLast) {
            // The command id is the same with and without Alt. MoveSelectedTo reads the Alt key
            // itself when the order runs and then chooses the column move.
            table.entries.push_back({Keypad(digit), platform::kModAlt, command});
        }
    }
    // Commands may have several keys: Delete and L turn counterclockwise just as keypad 4 does. N
    // needs a second entry for Ctrl, because the plain entry does not match while Ctrl is down.
    table.entries.insert(table.entries.end(),
                         {
                             {Letter('N'), 0, kCommandNextStack},
                             {Letter('N'), platform::kModCtrl, kCommandNextStack},
                             {Letter('U'), 0, kCommandUndo},
                             {platform::Key::kDelete, 0, kCommandTurnCounterclockwise},
                             {Letter('L'), 0, kCommandTurnCounterclockwise},
                             {platform::Key::kPageDown, 0, kCommandTurnClockwise},
                             {Letter('R'), 0, kCommandTurnClockwise},
                             {Function(1), 0, kCommandGeneralHelp},
                             {Function(2), 0, kCommandParameterData},
                             {platform::Key::kHome, 0, kCommandForward},
                             {Letter('F'), 0, kCommandForward},
                             {platform::Key::kEnd, 0, kCommandBackward},
                             {Letter('B'), 0, kCommandBackward},
                             {Letter('C'), 0, kCommandContinuousMode},
                             {Letter('J'), 0, kCommandJumpDialog},
                             {Letter('X'), 0, kCommandRemove},
                             {Letter('Z'), 0, kCommandFollowMouse},
                             {Function(8), 0, kCommandAIHide},
                             {Function(7), 0, kCommandAIFaster},
                             {Function(6), 0, kCommandAINormalSpeed},
                             {Function(5), 0, kCommandAISlower},
                             {Letter('1'), 0, kCommand2DZoomOutView},
                             {Letter('2'), 0, kCommand2DNormalView},
                             {Letter('3'), 0, kCommand3DZoomOutView},
                             {Letter('4'), 0, kCommand3DNormalView},
                             {platform::Key::kSpace, 0, kCommandSelection},
                         });
    resources.AddAccelerators(std::move(table));
}

}  // namespace

// Runs for every frame that is constructed, so registering the same names again has to be
// harmless.
void RegisterMainFrameResources() {
    platform::Resources& resources = platform::Resources::Get();
    AddAccelerators(resources);
    resources.AddFile(platform::ResourceFile::kIcon, kGameIconLarge, "ProgramIconLg.bmp");
    resources.AddFile(platform::ResourceFile::kIcon, kGameIconSmall, "ProgramIconSm.bmp");
    CParameterDialog::RegisterTemplate();
}

CMainFrame::CMainFrame(std::string_view fileName, int startMode, bool open, bool campaign,
                       int campaignSide)
    : CMainFrameFile(fileName, startMode, open, campaign, campaignSide) {
    RegisterMainFrameResources();
    using Slot = CSymbolWindow::Callback;
    CMapWindow& map = GetMapWindow();
    // The callbacks hold a pointer to this frame, so they must not be called after it is gone.
    map.SetCallback(Slot::kHexChanged, NewMemberCallback(this, &CMainFrame::OnMapHexChanged));
    map.SetCallback(Slot::kDoubleClick, NewMemberCallback(this, &CMainFrame::OnMapDoubleClick));
    map.SetCallback(Slot::kRightClick, NewMemberCallback(this, &CMainFrame::OnMapRightClick));
    map.SetCallback(Slot::kAltRightClick, NewMemberCallback(this, &CMainFrame::OnMapAltRightClick));
    map.SetCallback(Slot::kLeftRelease, NewMemberCallback(this, &CMainFrame::OnMapDragEnd));
}

CMainFrame::~CMainFrame() {
    // While this destructor body runs, virtual calls still reach the overrides of this class. Once
    // the base destructors have begun, they would reach the lower layers' versions instead.
    Destroy();
}

void CMainFrame::OnMapHexChanged() {
    ClearResults();
    ClearMoveUndo();
    UpdateHexInfo();
}

void CMainFrame::OnMapDoubleClick() {
    if (!IsLocalControl()) {
        ShowError("Cannot select units while under Remote Control");
        return;
    }
    GetInfoArea().SelectAll();
}

void CMainFrame::OnMapRightClick() {
    ClearResults();
    // The hex is read once and given to both calls, so the decision and the order concern the same
    // hex.
    const CHexLocation hex = GetMapWindow().GetLastClickedHex();
    CarryOut(ChooseRightClickOrder(hex), hex);
}

void CMainFrame::OnMapAltRightClick() {
    ClearResults();
    const CHexLocation hex = GetMapWindow().GetLastClickedHex();
    CarryOut(ChooseAltRightClickOrder(hex), hex);
}

// FireAt and the path moves clear the results themselves, so a drag that leads to one of them does
// not keep the old results.
void CMainFrame::OnMapDragEnd() {
    const CHexLocation hex = GetMapWindow().GetLastClickedHex();
    CarryOut(ChooseDragEndOrder(hex), hex);
}

// The first test that holds wins, so the order of the tests is the rule. A waiting order dialog
// takes the hex even if a gun is current in the artillery dialog, and a current gun fires even in
// move mode.
MapOrder CMainFrame::ChooseRightClickOrder(CHexLocation hex) {
    if (!IsLocalControl()) {
        return MapOrder::kRemoteRefusal;
    }
    // The order dialog answers whether it took the hex: asking is giving.
    if (SetOrderDialogTarget(hex.m_column, hex.m_row)) {
        return MapOrder::kOrderTarget;
    }
    if (CurrentArtilleryEntry() != nullptr) {
        return MapOrder::kArtilleryFire;
    }
    if (!IsMoveMode()) {
        return MapOrder::kFire;
    }
    // Tested before the melee target: in the Melee phase a click that gets this far names the
    // defending hex, and units are not moved by it.
    if (GetBattle().m_clock.m_phase == kMeleePhase) {
        return MapOrder::kBeginMelee;
    }
    if (IsMeleeTargetOfHotSpot(hex)) {
        return MapOrder::kMelee;
    }
    return MapOrder::kMove;
}

// Neither the order dialog nor the Melee phase is asked here, so in that phase this click still
// gives a melee or a path move. If Alt is still down when the order runs, OnMapRightDrag takes the
// column variant and ChooseFire tries indirect fire first.
MapOrder CMainFrame::ChooseAltRightClickOrder(CHexLocation hex) {
    if (!IsLocalControl()) {
        return MapOrder::kRemoteRefusal;
    }
    if (CurrentArtilleryEntry() != nullptr) {
        return MapOrder::kArtilleryFire;
    }
    if (!IsMoveMode()) {
        return MapOrder::kFire;
    }
    if (IsMeleeTargetOfHotSpot(hex)) {
        return MapOrder::kMelee;
    }
    return MapOrder::kPathMove;
}

MapOrder CMainFrame::ChooseDragEndOrder(CHexLocation hex) {
    if (!IsLocalControl()) {
        return MapOrder::kRemoteRefusal;
    }
    // Comes before the fire test, so a drag with nothing selected moves the hot spot even in fire
    // mode. The artillery dialog's current gun plays no part in a drag.
    if (GetInfoArea().GetSelectionList().GetSelCount() == 0) {
        return MapOrder::kHotSpotOnly;
    }
    if (!IsMoveMode()) {
        return MapOrder::kFire;
    }
    if (IsMeleeTargetOfHotSpot(hex)) {
        return MapOrder::kMelee;
    }
    return MapOrder::kPathMove;
}

void CMainFrame::CarryOut(MapOrder order, CHexLocation hex) {
    const int column = hex.m_column;
    const int row = hex.m_row;
    // The switch names every MapOrder and has no default, so a new order without a case here would
    // do nothing.
    switch (order) {
        case MapOrder::kRemoteRefusal:
            ShowError(kRemoteRefusal);
            break;
        case MapOrder::kOrderTarget:
            // The dialog already took the hex while the order was chosen; what is left is to bring
            // the map and the hot spot up to date.
            GetMapWindow().RedrawMap(false);
            PlaceHotSpot(column, row);
            break;
        case MapOrder::kArtilleryFire:
            // Read again: the entry belongs to the dialog, which the order may refill.
            if (const CArtEntry* entry = CurrentArtilleryEntry()) {
                // FireArtilleryAt takes a reference and ends by refilling the list or removing its
                // current entry, so it is given a copy that outlives both.
                const CArtEntry gun = *entry;
                FireArtilleryAt(gun, column, row);
            }
            break;
        case MapOrder::kFire:
            FireAt(column, row);
            break;
        case MapOrder::kBeginMelee:
            BeginMeleeAt(column, row);
            break;
        case MapOrder::kMelee:
            MeleeOrder(column, row);
            break;
        case MapOrder::kMove:
            MoveSelectedTo(column, row);
            break;
        case MapOrder::kPathMove:
            OnMapRightDrag(column, row);
            break;
        case MapOrder::kHotSpotOnly:
            PlaceHotSpot(column, row);
            break;
    }
}

// Null stands both for no dialog and for a dialog without a current gun, so callers need one test.
// The pointer is good until the list changes.
const CArtEntry* CMainFrame::CurrentArtilleryEntry() const {
    const CArtDialog* dialog = GetArtDialog();
    return dialog == nullptr ? nullptr : dialog->GetCurrentEntry();
}

// The hot spot holds the attackers, so its coordinates go first and the clicked hex second.
bool CMainFrame::IsMeleeTargetOfHotSpot(CHexLocation hex) {
    const CHexLocation hot = GetMapWindow().GetHotSpot();
    return IsMeleeTarget(hot.m_column, hot.m_row, hex.m_column, hex.m_row);
}

void CMainFrame::OnGeneralHelp() {
    platform::HelpViewer::Get().ShowContents(this);
}

void CMainFrame::OnParameterData() {
    // The dialog finds its layout by template name, which the constructor has registered. It lives
    // on the stack until DoModal returns.
    CParameterDialog dialog(CParameterDialog::kTemplateName, this, GetBattle().m_parameters);
    dialog.DoModal(this);
}

void CMainFrame::OnAbout() {
    platform::ShowMessageBox(this, AboutText(), "About Farrowmark", platform::kMessageOk);
}

// The three Help commands act whatever the notice code is; for other ids the code goes down
// unchanged, since the lower layers may depend on it.
bool CMainFrame::OnCommand(int id, int code) {
    switch (id) {
        case kCommandGeneralHelp:
            OnGeneralHelp();
            return true;
        case kCommandParameterData:
            OnParameterData();
            return true;
        case kCommandAbout:
            OnAbout();
            return true;
        default:
            return CMainFrameFile::OnCommand(id, code);
    }
}

// The range test relies on the Help ids being numbered together, from general help to the about
// box.
bool CMainFrame::OnUpdateCommand(platform::CommandState& state) {
    // The Help menu is always available.
    if (state.id >= kCommandGeneralHelp && state.id <= kCommandAbout) {
        state.enabled = true;
        return true;
    }
    return CMainFrameFile::OnUpdateCommand(state);
}

bool CMainFrame::OnCreate() {
    if (!CMainFrameFile::OnCreate()) {
        return false;
    }
    // Looks the table up by the name it was registered under in the constructor. It is not reached
    // if a lower layer failed.
    LoadAccelerators(kGameAccelerators);
    SetIcons(LoadProgramIcon(kGameIconLarge), LoadProgramIcon(kGameIconSmall));
    return true;
}

// Returning true with nothing drawn reports the erase as handled.
bool CMainFrame::OnEraseBackground(platform::DrawContext& dc) {
    (void)dc;
    return true;
}
