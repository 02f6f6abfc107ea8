/*
 * Sits on CScenarioFrameScripts in the chain of frame layers and passes dialog creation, dialog
 * deletion and commands down to it. The handlers for reinforcements and releases leave the frame's
 * state as it is.
 */
#include "scenario_editor/ScenarioFrameUnits.h"

#include "scenario_editor/EditReleaseDialog.h"
#include "scenario_editor/EditScheduleDialog.h"
#include "scenario_editor/RelAddDialog.h"

CScenarioFrameUnits::CScenarioFrameUnits() = default;

CScenarioFrameUnits::~CScenarioFrameUnits() = default;

void CScenarioFrameUnits::CreateDialogs() {
    CScenarioFrameScripts::CreateDialogs();
}

void CScenarioFrameUnits::DeleteDialogs() {
    // This call carries the deletion on down the chain; without it the dialogs of the lower layers
    // would not be deleted through here.
    CScenarioFrameScripts::DeleteDialogs();
}

void CScenarioFrameUnits::InsertReinforcement(const CReinforcementGroup& group) {
    (void)group;
}

void CScenarioFrameUnits::SortReinforcements() {}

void CScenarioFrameUnits::OnScheduled() {}

void CScenarioFrameUnits::OnAddReinforcement() {}

void CScenarioFrameUnits::OnAddRelease() {}

void CScenarioFrameUnits::OnViewReleases() {}

void CScenarioFrameUnits::OnGroupSelected() {}

void CScenarioFrameUnits::OnReleaseSelected() {}

void CScenarioFrameUnits::OnReleaseTreeSelected() {}

void CScenarioFrameUnits::ShowNode(const COobNode* node) {
    (void)node;
}

bool CScenarioFrameUnits::OnCommand(int id, int code) {
    // The result comes from the lower layer, so a command unknown to the whole chain is reported
    // as the bottom layer reports it.
    return CScenarioFrameScripts::OnCommand(id, code);
}
