// CScenarioFrameCommand: the layer of the Command menu: placing, moving and editing units.
#pragma once

#include "engine/HexLocation.h"
#include "scenario_editor/ScenarioFrameHexes.h"

class CScenarioFrameCommand : public CScenarioFrameHexes {
public:
    CScenarioFrameCommand();
    ~CScenarioFrameCommand() override;

    // A right click in place mode: the palette's unit placed on the hex, facing the placement
    // facing; refusals go to ShowError.
    virtual void PlaceSelectedUnit(int column, int row);
    // A right click in move mode: the hot-spot hex's selected units moved to the hex.
    virtual void MoveSelectedUnits(int column, int row);
};
