#include "scenario_editor/ScenarioFrameSettings.h"

CScenarioFrameSettings::CScenarioFrameSettings() = default;

CScenarioFrameSettings::~CScenarioFrameSettings() = default;
