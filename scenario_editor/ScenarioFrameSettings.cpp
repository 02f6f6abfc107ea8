/*
 * Sends commands and their state updates down to CScenarioFrameCore and returns its answers.
 */
#include "scenario_editor/ScenarioFrameSettings.h"

CScenarioFrameSettings::CScenarioFrameSettings() = default;

CScenarioFrameSettings::~CScenarioFrameSettings() = default;

int GetInitialViewOfCommand(int id) {
    (void)id;
    // Any id gives -1, so a caller has to check for a negative result before using it as a view.
    return -1;
}

bool CScenarioFrameSettings::OnUpdateCommand(platform::CommandState& state) {
    return CScenarioFrameCore::OnUpdateCommand(state);
}

bool CScenarioFrameSettings::OnCommand(int id, int code) {
    return CScenarioFrameCore::OnCommand(id, code);
}
