#include "scenario_editor/ScenarioFrameUnits.h"

CScenarioFrameUnits::CScenarioFrameUnits() = default;

CScenarioFrameUnits::~CScenarioFrameUnits() = default;
