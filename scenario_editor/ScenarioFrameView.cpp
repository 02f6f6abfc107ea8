#include "scenario_editor/ScenarioFrameView.h"

#include "display/MapWindow.h"
#include "platform/core/Application.h"

CScenarioFrameView::CScenarioFrameView() = default;

CScenarioFrameView::~CScenarioFrameView() = default;

void CScenarioFrameView::SetViewMode(int mode) {
    if (IsCreated()) {
        UpdateNow();
    }
    const platform::Application* app = platform::Application::Current();
    const bool alt = app != nullptr && (app->GetModifiers() & platform::kModAlt) != 0;
    GetMapWindow().ChangeViewMode(mode, alt);
}

bool CScenarioFrameView::OnCreate() {
    if (!CScenarioFrameCommand::OnCreate()) {
        return false;
    }
    SetViewMode(GetInitialView());
    return true;
}
