#include "scenario_editor/ScenarioFrameInfo.h"

CScenarioFrameInfo::CScenarioFrameInfo() = default;

CScenarioFrameInfo::~CScenarioFrameInfo() = default;
