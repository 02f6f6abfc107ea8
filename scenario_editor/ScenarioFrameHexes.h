// CScenarioFrameHexes: the layer of the Hexes menu; its commands come with the hex editing.
#pragma once

#include "scenario_editor/ScenarioFrameSpare.h"

class CScenarioFrameHexes : public CScenarioFrameSpare {
public:
    CScenarioFrameHexes();
    ~CScenarioFrameHexes() override;
};
