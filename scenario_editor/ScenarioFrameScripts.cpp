/*
 * Sits on CScenarioFrameSettings and passes the hiding, creation and deletion of dialogs, the
 * window creation and the commands down to it. The four script handlers have no effect.
 */
#include "scenario_editor/ScenarioFrameScripts.h"

#include "scenario_editor/ScriptDialog.h"

CScenarioFrameScripts::CScenarioFrameScripts() = default;

CScenarioFrameScripts::~CScenarioFrameScripts() = default;

void CScenarioFrameScripts::HideDialogs() {
    CScenarioFrameSettings::HideDialogs();
}
void CScenarioFrameScripts::CreateDialogs() {
    CScenarioFrameSettings::CreateDialogs();
}
void CScenarioFrameScripts::DeleteDialogs() {
    CScenarioFrameSettings::DeleteDialogs();
}
bool CScenarioFrameScripts::OnCreate() {
    // The lower layer's result is returned as it is, so a failed creation there also fails here.
    return CScenarioFrameSettings::OnCreate();
}
bool CScenarioFrameScripts::OnCommand(int id, int code) {
    return CScenarioFrameSettings::OnCommand(id, code);
}
void CScenarioFrameScripts::OnScriptClosed() {}
void CScenarioFrameScripts::OnScriptShown() {}
void CScenarioFrameScripts::OnOrderChosen() {}
void CScenarioFrameScripts::OnScriptChanged() {}
