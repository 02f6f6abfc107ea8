/*
 * Defines the constructor and destructor of an otherwise empty frame layer.
 */
#include "scenario_editor/frame/ScenarioFrameSpare.h"

CScenarioFrameSpare::CScenarioFrameSpare() = default;

CScenarioFrameSpare::~CScenarioFrameSpare() = default;
