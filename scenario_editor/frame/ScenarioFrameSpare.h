// CScenarioFrameSpare: layer 7 of the scenario editor's main frame, an empty layer between the
// information commands and the hex commands.
#pragma once

#include "scenario_editor/frame/ScenarioFrameInfo.h"

class CScenarioFrameSpare : public CScenarioFrameInfo {
public:
    CScenarioFrameSpare();
    ~CScenarioFrameSpare() override;
};
