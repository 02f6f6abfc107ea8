/*
 * Switches the map window's view mode and sets the first one while the window is being created.
 * Commands, their state updates and dialog creation go down to CScenarioFrameCommand.
 */
#include "scenario_editor/ScenarioFrameView.h"

#include "display/MapWindow.h"
#include "game/LocationDialog.h"
#include "game/OrgDialog.h"
#include "platform/core/Application.h"

int GetViewModeOfCommand(int id) {
    (void)id;
    // Any id gives -1, which a caller must not pass on as a mode.
    return -1;
}

CScenarioFrameView::CScenarioFrameView() = default;

CScenarioFrameView::~CScenarioFrameView() = default;

void CScenarioFrameView::SetViewMode(int mode) {
    // Painting needs an existing window, so a call before creation skips it. The repaint comes
    // before the change of mode.
    if (IsCreated()) {
        UpdateNow();
    }
    const platform::Application* app = platform::Application::Current();
    // Without a current application there are no modifiers to ask for, and Alt counts as not held.
    const bool alt = app != nullptr && (app->GetModifiers() & platform::kModAlt) != 0;
    GetMapWindow().ChangeViewMode(mode, alt);
}

void CScenarioFrameView::OnLocations() {}

void CScenarioFrameView::OnShowOrganization() {}

void CScenarioFrameView::OnFindUnits() {}

void CScenarioFrameView::OnJumpDialog() {}

void CScenarioFrameView::OnHighlight(int id) {
    (void)id;
}

void CScenarioFrameView::OnRangeDisplay(int mode) {
    (void)mode;
}

bool CScenarioFrameView::OnUpdateCommand(platform::CommandState& state) {
    return CScenarioFrameCommand::OnUpdateCommand(state);
}

bool CScenarioFrameView::OnCreate() {
    // The lower layers come first: if they fail, the view mode is never touched and the failure is
    // passed up.
    if (!CScenarioFrameCommand::OnCreate()) {
        return false;
    }
    SetViewMode(GetInitialView());
    return true;
}

bool CScenarioFrameView::OnCommand(int id, int code) {
    return CScenarioFrameCommand::OnCommand(id, code);
}

void CScenarioFrameView::CreateDialogs() {
    CScenarioFrameCommand::CreateDialogs();
}

void CScenarioFrameView::DeleteDialogs() {
    // This layer's dialogs go before those of the layers below. A reset of an empty pointer does
    // nothing, so dialogs that were never made need no test.
    m_orgDialog.reset();
    m_locationDialog.reset();
    CScenarioFrameCommand::DeleteDialogs();
}

void CScenarioFrameView::OnOrgDialogSelect() {}

void CScenarioFrameView::OnLocationSelect() {}
