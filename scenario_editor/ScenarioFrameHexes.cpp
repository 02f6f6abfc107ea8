/*
 * Passes each command on to CScenarioFrameSpare and returns its answer; the four hex handlers have
 * no effect of their own.
 */
#include "scenario_editor/ScenarioFrameHexes.h"

CScenarioFrameHexes::CScenarioFrameHexes() = default;

CScenarioFrameHexes::~CScenarioFrameHexes() = default;

void CScenarioFrameHexes::OnBridge() {}

void CScenarioFrameHexes::OnBreastworks() {}

void CScenarioFrameHexes::OnObjective() {}

void CScenarioFrameHexes::OnSupplySource() {}

bool CScenarioFrameHexes::OnCommand(int id, int code) {
    return CScenarioFrameSpare::OnCommand(id, code);
}
