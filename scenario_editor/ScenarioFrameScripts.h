// CScenarioFrameScripts: the layer of the computer opponent's scripts; its dialog comes with the
// script editing.
#pragma once

#include "scenario_editor/ScenarioFrameSettings.h"

class CScenarioFrameScripts : public CScenarioFrameSettings {
public:
    CScenarioFrameScripts();
    ~CScenarioFrameScripts() override;
};
