// CScenarioFrameSettings: the layer of the Settings menu; its commands come with the settings'
// editing.
#pragma once

#include "scenario_editor/ScenarioFrameCore.h"

class CScenarioFrameSettings : public CScenarioFrameCore {
public:
    CScenarioFrameSettings();
    ~CScenarioFrameSettings() override;
};
