#include "scenario_editor/ScenarioFrameView.h"

CScenarioFrameView::CScenarioFrameView() = default;

CScenarioFrameView::~CScenarioFrameView() = default;

void CScenarioFrameView::SetViewMode(int mode) {
    (void)mode;
}

bool CScenarioFrameView::OnCreate() {
    return CScenarioFrameCommand::OnCreate();
}
