/*
 * Carries out the commands that act on the units selected at the hot spot, and the placing of
 * units from the unit dialog. OnCommand sends an id to an edit, a move or a stack operation, and
 * passes ids it does not know to CScenarioFrameHexes. An edit reads the hot spot and the
 * selection, lets CBattle or a helper change the stack, then redraws and marks the scenario as
 * modified. Selections count from 0 in the information area and the dialogs but from 1 in the
 * battle's methods, so positions are converted on the way.
 */
#include "scenario_editor/frame/ScenarioFrameCommand.h"

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/windows/MapWindow.h"
#include "game/dialogs/SelectionDialog.h"
#include "game/shared/PositionLists.h"
#include "platform/core/Application.h"
#include "platform/ui/MessageBox.h"
#include "scenario_editor/dialogs/UnitDialog.h"
#include "scenario_editor/lines/EditorBattleOperations.h"

namespace {

// Commands 409 to 418 in the order of the edits.
constexpr EntryEdit kEdits[] = {
    EntryEdit::kIncreaseStrength, EntryEdit::kDecreaseStrength, EntryEdit::kIncreaseFatigue,
    EntryEdit::kDecreaseFatigue,  EntryEdit::kToggleDisrupted,  EntryEdit::kToggleRout,
    EntryEdit::kDecreaseAmmo,     EntryEdit::kIncreaseAmmo,     EntryEdit::kToggleFixed,
    EntryEdit::kToggleBoats,
};
// Keypad 1, 2, 3, 7, 8 and 9.
constexpr int kKeypadDirections[] = {16, 8, 4, 32, 1, 2};

constexpr int kAltStep = 10;

// Without a current application Alt counts as not held, so the step of 1 applies.
bool IsAltHeld() {
    const platform::Application* app = platform::Application::Current();
    return app != nullptr && (app->GetModifiers() & platform::kModAlt) != 0;
}

}  // namespace

CScenarioFrameCommand::CScenarioFrameCommand() = default;

CScenarioFrameCommand::~CScenarioFrameCommand() = default;

CHexLocation CScenarioFrameCommand::GetHotSpot() {
    return GetMapWindow().GetHotSpot();
}

std::vector<int> CScenarioFrameCommand::GetSelectedPositions() {
    return GetHexInfoArea().GetSelectionList().GetSelectedItems(kMaxSelection);
}

// Converts for the battle's methods, which count a stack from 1: a selection of 0 and 2 becomes 1
// and 3.
std::vector<int> CScenarioFrameCommand::GetSelectedStackPositions() {
    std::vector<int> positions = GetSelectedPositions();
    MakeOneBased(positions);
    return positions;
}

// Does nothing when the hot spot is off the map, and skips the information area while its window
// does not exist.
void CScenarioFrameCommand::RedrawSelection() {
    const CHexLocation hot = GetHotSpot();
    if (!GetBattle().m_map.IsOnMap(hot)) {
        return;
    }
    if (GetHexInfoArea().IsCreated()) {
        GetHexInfoArea().Redraw();
    }
    GetMapWindow().RedrawHex(hot.m_column, hot.m_row);
}

void CScenarioFrameCommand::PlaceSelectedUnit(int column, int row) {
    // Only a unit of the palette can be placed.
    ClearMarkedHex();
    if (!GetBattle().m_map.IsOnMap(column, row)) {
        return;
    }
    // No dialog and no selected unit are treated alike, so once unit is set, palette is known to
    // be set for its use further down.
    CUnitDialog* palette = GetUnitDialog();
    COobNode* unit = palette ? palette->GetSelectedUnit() : nullptr;
    if (!unit) {
        ShowError("Selection may not be placed on map");
        return;
    }
    // A fresh entry facing the placement facing, wagons in column, checked and placed.
    CStackEntry entry(unit);
    entry.SetFacing(m_placementFacing);
    if (entry.IsSupplyWagon()) {
        entry.SetFlags(kFormationFlag);
    }
    // An empty text means that the entry now stands on the stack, not just that it may; the code
    // below counts on that when it takes the last position. That position counts from 0, so a
    // stack of 4 entries gives 3.
    const CText refusal = CheckPlacement(GetBattle(), entry, column, row);
    if (!refusal.IsEmpty()) {
        ShowError(refusal);
        return;
    }
    // A wagon stays available; the new entry, last of the stack, is selected.
    if (!entry.IsSupplyWagon()) {
        palette->RemoveSelected();
    }
    const int last = static_cast<int>(GetBattle().GetStackList(column, row)->GetCount()) - 1;
    SelectUnitsAt(column, row, std::vector<int>{last});
    SetModified(true);
}

// Positions go to MoveEntries counted from 1 and are turned back to count from 0 for
// SelectUnitsAt. An empty selection skips the move, and SelectUnitsAt then gets an empty list for
// the target hex.
void CScenarioFrameCommand::MoveSelectedUnits(int column, int row) {
    if (!GetBattle().m_map.IsOnMap(column, row)) {
        return;
    }
    const CHexLocation hot = GetHotSpot();
    std::vector<int> positions = GetSelectedStackPositions();
    if (!positions.empty()) {
        GetBattle().MoveEntries(hot.m_column, hot.m_row, column, row, positions);
    }
    SetModified(true);
    MakeZeroBased(positions);
    SelectUnitsAt(column, row, positions);
}

// When GetNeighbour reports no hex in that direction, nothing moves and the scenario is not marked
// as modified.
void CScenarioFrameCommand::MoveSelectedUnitsToward(CHexDirection direction) {
    ClearMarkedHex();
    const CHexLocation hot = GetHotSpot();
    CHexLocation next;
    if (GetBattle().m_map.GetNeighbour(direction, hot.m_column, hot.m_row, next)) {
        MoveSelectedUnits(next.m_column, next.m_row);
    }
}

void CScenarioFrameCommand::OnRemoveFromMap() {
    // The confirmation, when it is asked for.
    ClearMarkedHex();
    // With the option off the question is skipped; when it is asked, any answer but Yes leaves the
    // units in place.
    if (IsConfirmRemovals() &&
        platform::ShowMessageBox(this, "OK to remove selected units from map?", "Remove Dialog",
                                 platform::kMessageYesNo | platform::kMessageIconQuestion) !=
            platform::kIdYes) {
        return;
    }
    // The entries freed, the hex shown without a selection, the units back in the palette.
    const CHexLocation hot = GetHotSpot();
    // The selection has to be read before the hex is redrawn, since redrawing drops it.
    GetBattle().RemoveEntries(hot.m_column, hot.m_row, GetSelectedStackPositions());
    SetModified(true);
    RedrawHex(hot.m_column, hot.m_row);
    Invalidate();
    if (CUnitDialog* palette = GetUnitDialog()) {
        palette->Refill();
    }
}

void CScenarioFrameCommand::OnDisplayUnitDialog() {
    if (CUnitDialog* palette = GetUnitDialog(); palette && palette->IsCreated()) {
        palette->Show(true);
    }
}

void CScenarioFrameCommand::OnSelectionDialog() {
    const CHexLocation hot = GetHotSpot();
    if (!GetBattle().m_map.IsOnMap(hot) ||
        !GetBattle().HexHasVisibleUnits(hot.m_column, hot.m_row)) {
        ShowError("Hex is empty or contains unknown units");
        return;
    }
    CSelectionDialog dialog(this, GetBattle());
    // The dialog works on positions counted from 0, so they are passed in and read back
    // unconverted. The hex's selection changes only on OK.
    dialog.SetSelection(GetSelectedPositions(), hot);
    dialog.SetGraphicalIcons(GetMapWindow().AreUnitIconsShown());
    if (dialog.DoModal(this) == platform::kIdOk) {
        SelectUnitsAt(hot.m_column, hot.m_row, dialog.GetSelection());
    }
}

void CScenarioFrameCommand::OnEntryEdit(EntryEdit edit) {
    ClearMarkedHex();
    const CHexLocation hot = GetHotSpot();
    // Both forms are kept: the copy counted from 1 finds the entries, the original restores the
    // selection after an ammunition increase.
    const std::vector<int> positions = GetSelectedPositions();
    std::vector<int> stackPositions = positions;
    MakeOneBased(stackPositions);
    const int step = IsAltHeld() ? kAltStep : 1;
    const int maxFatigue = GetBattle().m_parameters.GetMaxFatigue();
    for (CStackEntry* entry :
         GetBattle().ResolveSelection(hot.m_column, hot.m_row, stackPositions)) {
        ApplyEntryEdit(*entry, edit, step, maxFatigue);
    }
    // A leader's strength edits change whom he commands.
    if (GetBattle().m_stacks.Contains(hot.m_column, hot.m_row)) {
        GetBattle().m_stacks.NoteCommandChange(hot.m_column, hot.m_row);
    }
    RedrawSelection();
    if (edit == EntryEdit::kIncreaseAmmo) {
        SelectUnitsAt(hot.m_column, hot.m_row, positions);
    }
    SetModified(true);
}

void CScenarioFrameCommand::OnSplitLeader() {
    ClearMarkedHex();
    const CHexLocation hot = GetHotSpot();
    const std::vector<int> positions = GetSelectedStackPositions();
    // SplitLeader is called only for a hex that has a stack; any other hex is just redrawn.
    if (GetBattle().m_stacks.Contains(hot.m_column, hot.m_row)) {
        SplitLeader(GetBattle().m_stacks, hot.m_column, hot.m_row,
                    GetBattle().ResolveSelection(hot.m_column, hot.m_row, positions));
    }
    RedrawHex(hot.m_column, hot.m_row);
    SetModified(true);
}

// The three commands that reorder the stack finish with RefreshHotSpot, the other seven with
// RedrawSelection. Turning also turns m_placementFacing, whatever is selected, so the next unit
// PlaceSelectedUnit puts down follows the turn. The ids are the ten that OnCommand lists; a new
// one needs a case in both places.
void CScenarioFrameCommand::OnStackCommand(int id) {
    ClearMarkedHex();
    CBattle& battle = GetBattle();
    const CHexLocation hot = GetHotSpot();
    const int c = hot.m_column;
    const int r = hot.m_row;
    const std::vector<int> positions = GetSelectedStackPositions();
    switch (id) {
        case kCommandToTop:
            battle.MoveEntriesToTop(c, r, positions);
            RefreshHotSpot();
            break;
        case kCommandToBottom:
            battle.MoveEntriesToBottom(c, r, positions);
            RefreshHotSpot();
            break;
        case kCommandLeadersToTop:
            battle.LeadersToTop(c, r);
            RefreshHotSpot();
            break;
        case kCommandTurnClockwise:
            battle.TurnClockwise(c, r, positions);
            m_placementFacing = m_placementFacing.NextClockwise();
            RedrawSelection();
            break;
        case kCommandTurnCounterclockwise:
            battle.TurnCounterclockwise(c, r, positions);
            m_placementFacing = m_placementFacing.NextCounterClockwise();
            RedrawSelection();
            break;
        case kCommandAboutFace:
            battle.AboutFace(c, r, positions);
            m_placementFacing = m_placementFacing.Opposite();
            RedrawSelection();
            break;
        case kCommandFormation:
            battle.ToggleFormation(c, r, positions);
            // Runs after the toggle, so no selected entry keeps kDismountingFlag, whatever
            // ToggleFormation did.
            for (CStackEntry* entry : battle.ResolveSelection(c, r, positions)) {
                entry->ClearFlags(kDismountingFlag);
            }
            RedrawSelection();
            break;
        case kCommandExtendedOrder:
            battle.ToggleExtendedOrder(c, r, positions);
            RedrawSelection();
            break;
        case kCommandForward:
            battle.MoveCountersForward(c, r, positions);
            RedrawSelection();
            break;
        case kCommandBackward:
            battle.MoveCountersBackward(c, r, positions);
            RedrawSelection();
            break;
        default:
            break;
    }
    SetModified(true);
}

// The range relies on the ids from kCommandToTop to kCommandUnitDialog being consecutive; they are
// enabled even with nothing selected.
bool CScenarioFrameCommand::OnUpdateCommand(platform::CommandState& state) {
    // Refusals come as status texts, so the Command menu's items stay available.
    if (state.id >= kCommandToTop && state.id <= kCommandUnitDialog) {
        state.enabled = true;
        return true;
    }
    return CScenarioFrameHexes::OnUpdateCommand(state);
}

bool CScenarioFrameCommand::OnCommand(int id, int code) {
    // The id's distance from the first edit is the index into kEdits: 411 - 409 = 2 gives
    // kIncreaseFatigue. The ids must follow the table's order, where decreasing ammunition comes
    // before increasing it, unlike in the menu.
    if (id >= kCommandIncreaseStrength && id <= kCommandToggleHasBoats) {
        OnEntryEdit(kEdits[id - kCommandIncreaseStrength]);
        return true;
    }
    // The same scheme for the keypad: key 3 has index 2 and gives direction 4. Keys 4 to 6 turn
    // units and have no place in this range, so key 7 follows key 3 at index 3 and gives 32.
    if (id >= kCommandKeypadFirst && id <= kCommandKeypadLast) {
        MoveSelectedUnitsToward(kKeypadDirections[id - kCommandKeypadFirst]);
        return true;
    }
    switch (id) {
        case kCommandToTop:
        case kCommandToBottom:
        case kCommandLeadersToTop:
        case kCommandTurnClockwise:
        case kCommandTurnCounterclockwise:
        case kCommandAboutFace:
        case kCommandFormation:
        case kCommandExtendedOrder:
        case kCommandForward:
        case kCommandBackward:
            OnStackCommand(id);
            return true;
        case kCommandSplitLeader:
            OnSplitLeader();
            return true;
        case kCommandRemove:
            OnRemoveFromMap();
            return true;
        case kCommandUnitDialog:
            OnDisplayUnitDialog();
            return true;
        case kCommandSelection:
            OnSelectionDialog();
            return true;
        default:
            return CScenarioFrameHexes::OnCommand(id, code);
    }
}
