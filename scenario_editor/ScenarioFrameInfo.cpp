/*
 * Sits on CScenarioFrameUnits and passes the creation of dialogs, their deletion and the commands
 * down to it.
 */
#include "scenario_editor/ScenarioFrameInfo.h"

#include "game/ObjectiveDialog.h"
#include "game/SourceDialog.h"

CScenarioFrameInfo::CScenarioFrameInfo() = default;

CScenarioFrameInfo::~CScenarioFrameInfo() = default;

void CScenarioFrameInfo::CreateDialogs() {
    // Each layer has to call the one below, or the dialogs of all lower layers would not be
    // created.
    CScenarioFrameUnits::CreateDialogs();
}

void CScenarioFrameInfo::DeleteDialogs() {
    CScenarioFrameUnits::DeleteDialogs();
}

void CScenarioFrameInfo::OnStrength() {}

void CScenarioFrameInfo::OnObjectives() {}

void CScenarioFrameInfo::OnSupplySources() {}

void CScenarioFrameInfo::OnObjectivePicked() {}

void CScenarioFrameInfo::OnSourcePicked() {}

bool CScenarioFrameInfo::OnCommand(int id, int code) {
    return CScenarioFrameUnits::OnCommand(id, code);
}
