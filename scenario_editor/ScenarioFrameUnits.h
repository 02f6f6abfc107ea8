// CScenarioFrameUnits: the layer of reinforcements and releases; its dialogs come with their
// editing.
#pragma once

#include "scenario_editor/ScenarioFrameScripts.h"

class CScenarioFrameUnits : public CScenarioFrameScripts {
public:
    CScenarioFrameUnits();
    ~CScenarioFrameUnits() override;
};
