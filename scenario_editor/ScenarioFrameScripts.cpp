#include "scenario_editor/ScenarioFrameScripts.h"

CScenarioFrameScripts::CScenarioFrameScripts() = default;

CScenarioFrameScripts::~CScenarioFrameScripts() = default;
