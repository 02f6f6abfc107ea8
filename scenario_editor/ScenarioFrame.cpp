/*
 * Forms the layer above CScenarioFrameFile: window creation and commands go down to it with their
 * results returned as they are, while the map and help handlers have no effect.
 */
#include "scenario_editor/ScenarioFrame.h"

CScenarioFrame::CScenarioFrame(const CText& fileName) : CScenarioFrameFile(fileName) {}

CScenarioFrame::~CScenarioFrame() = default;

void CScenarioFrame::OnHexChanged() {}

void CScenarioFrame::OnMapDoubleClick() {}

void CScenarioFrame::OnMapRightClick() {}

void CScenarioFrame::OnMapAltRightClick() {}

void CScenarioFrame::OnGeneralHelp() {}

void CScenarioFrame::OnParameterData() {}

void CScenarioFrame::OnAbout() {}

bool CScenarioFrame::OnCreate() {
    return CScenarioFrameFile::OnCreate();
}

bool CScenarioFrame::OnEraseBackground(platform::DrawContext& dc) {
    (void)dc;
    // The base class is not asked and dc stays untouched, so nothing is drawn at this step.
    return true;
}

bool CScenarioFrame::OnCommand(int id, int code) {
    return CScenarioFrameFile::OnCommand(id, code);
}
