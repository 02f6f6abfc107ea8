/*
 * Gives this layer of the frame its defaulted constructor and destructor.
 */
#include "scenario_editor/ScenarioFrameSpare.h"

CScenarioFrameSpare::CScenarioFrameSpare() = default;

CScenarioFrameSpare::~CScenarioFrameSpare() = default;
