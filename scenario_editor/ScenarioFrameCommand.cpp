/*
 * Gives the frame's Command layer its two unit handlers, which accept a column and a row and
 * change nothing.
 */
#include "scenario_editor/ScenarioFrameCommand.h"

CScenarioFrameCommand::CScenarioFrameCommand() = default;

CScenarioFrameCommand::~CScenarioFrameCommand() = default;

void CScenarioFrameCommand::PlaceSelectedUnit(int column, int row) {
    (void)column, (void)row;
}

void CScenarioFrameCommand::MoveSelectedUnits(int column, int row) {
    (void)column, (void)row;
}
