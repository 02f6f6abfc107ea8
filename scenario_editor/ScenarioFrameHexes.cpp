#include "scenario_editor/ScenarioFrameHexes.h"

CScenarioFrameHexes::CScenarioFrameHexes() = default;

CScenarioFrameHexes::~CScenarioFrameHexes() = default;
