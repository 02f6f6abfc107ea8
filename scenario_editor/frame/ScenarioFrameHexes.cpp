/*
 * Edits what a single hex carries: its bridge, breastworks, objective or supply source. Each
 * handler takes the hot spot from the map window, checks that it is on the map, opens a modal
 * dialog on the present value and, on OK, stores the result in the battle, redraws that hex and
 * marks the scenario modified. Cancel leaves the battle's data untouched. OnCommand chooses the
 * handler, and ids outside this menu go on to the layer below.
 */
#include "scenario_editor/frame/ScenarioFrameHexes.h"

#include "ai/Battle.h"
#include "display/windows/MapWindow.h"
#include "engine/HexRecord.h"
#include "scenario_editor/dialogs/BreastworksDialog.h"
#include "scenario_editor/dialogs/BridgeDialog.h"
#include "scenario_editor/dialogs/SetObjDialog.h"
#include "scenario_editor/dialogs/SetSourceDialog.h"

CScenarioFrameHexes::CScenarioFrameHexes() = default;

CScenarioFrameHexes::~CScenarioFrameHexes() = default;

void CScenarioFrameHexes::OnBridge() {
    ClearMarkedHex();
    CBattle& battle = GetBattle();
    const CHexLocation hot = GetMapWindow().GetHotSpot();
    // The map test must come first, since it keeps GetTerrain from being asked about a hex outside
    // the map. Both refusals share one message.
    if (!battle.m_map.IsOnMap(hot) || battle.m_map.GetTerrain(hot.m_column, hot.m_row) != kWater) {
        ShowError("Bridges can only be placed in Water hexes");
        return;
    }
    // A hex without a bridge opens the dialog on a default CHexBridge.
    CBridgeDialog dialog(battle.m_bridges.Get(hot.m_column, hot.m_row, CHexBridge{}));
    if (dialog.DoModal(this) != platform::kIdOk) {
        return;
    }
    battle.m_bridges.Set(hot.m_column, hot.m_row, dialog.m_bridge);
    SetModified(true);
    RedrawHex(hot.m_column, hot.m_row);
}

void CScenarioFrameHexes::OnBreastworks() {
    CBattle& battle = GetBattle();
    const CHexLocation hot = GetMapWindow().GetHotSpot();
    // With the hot spot off the map the command ends without a message, unlike OnBridge.
    if (!battle.m_map.IsOnMap(hot)) {
        return;
    }
    CBreastworksDialog dialog(battle.GetBreastworks(hot.m_column, hot.m_row));
    if (dialog.DoModal(this) != platform::kIdOk) {
        return;
    }
    battle.SetBreastworks(hot.m_column, hot.m_row, dialog.m_sides);
    RedrawHex(hot.m_column, hot.m_row);
    SetModified(true);
}

void CScenarioFrameHexes::OnObjective() {
    CMapWindow& map = GetMapWindow();
    // ToggleObjectives flips the display, so without this test the command would hide objectives
    // that are already shown.
    if (!map.AreObjectivesShown()) {
        map.ToggleObjectives();
    }
    CBattle& battle = GetBattle();
    const CHexLocation hot = map.GetHotSpot();
    if (!battle.m_map.IsOnMap(hot)) {
        return;
    }
    const CObjective objective = battle.m_objectives.Get(hot.m_column, hot.m_row, CObjective{});
    CSetObjDialog dialog(hot.m_column, hot.m_row, objective.m_owner, objective.m_value);
    if (dialog.DoModal(this) != platform::kIdOk) {
        return;
    }
    // The value comes before the owner here, the reverse of the order in which the dialog's
    // constructor takes them.
    battle.m_objectives.Set(hot.m_column, hot.m_row, CObjective{dialog.m_value, dialog.m_owner});
    RedrawHex(hot.m_column, hot.m_row);
    SetModified(true);
}

void CScenarioFrameHexes::OnSupplySource() {
    CMapWindow& map = GetMapWindow();
    if (!map.AreSupplySourcesShown()) {
        map.SetShowSupplySources(true);
    }
    CBattle& battle = GetBattle();
    const CHexLocation hot = map.GetHotSpot();
    if (!battle.m_map.IsOnMap(hot)) {
        return;
    }
    // A hex with no supply source is passed as -1, because 0 is already a side's number.
    CSetSourceDialog dialog(hot.m_column, hot.m_row,
                            battle.m_supplySources.Get(hot.m_column, hot.m_row, -1));
    if (dialog.DoModal(this) != platform::kIdOk) {
        return;
    }
    battle.m_supplySources.Set(hot.m_column, hot.m_row, dialog.m_side);
    RedrawHex(hot.m_column, hot.m_row);
    SetModified(true);
}

bool CScenarioFrameHexes::OnUpdateCommand(platform::CommandState& state) {
    // Refusals come as status texts, so the Hexes menu's items stay available.
    if (state.id >= kCommandBridge && state.id <= kCommandSupplySource) {
        // The test covers the whole id range, so a command numbered between bridge and supply
        // source is enabled too.
        state.enabled = true;
        return true;
    }
    return CScenarioFrameSpare::OnUpdateCommand(state);
}

bool CScenarioFrameHexes::OnCommand(int id, int code) {
    switch (id) {
        case kCommandBridge:
            OnBridge();
            return true;
        case kCommandBreastworks:
            OnBreastworks();
            return true;
        case kCommandObjective:
            OnObjective();
            return true;
        case kCommandSupplySource:
            OnSupplySource();
            return true;
        default:
            return CScenarioFrameSpare::OnCommand(id, code);
    }
}
