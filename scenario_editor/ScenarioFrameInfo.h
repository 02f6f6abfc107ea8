// CScenarioFrameInfo: the layer of objectives and supply sources; its dialogs come with their
// editing.
#pragma once

#include "scenario_editor/ScenarioFrameUnits.h"

class CScenarioFrameInfo : public CScenarioFrameUnits {
public:
    CScenarioFrameInfo();
    ~CScenarioFrameInfo() override;
};
