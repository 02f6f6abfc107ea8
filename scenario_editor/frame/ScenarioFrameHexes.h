// CScenarioFrameHexes: layer 8 of the scenario editor's main frame, the Hexes menu: the bridge,
// breastworks, objective and supply source of the hot-spot hex, each set in a small dialog.
#pragma once

#include "scenario_editor/frame/ScenarioFrameSpare.h"

class CScenarioFrameHexes : public CScenarioFrameSpare {
public:
    CScenarioFrameHexes();
    ~CScenarioFrameHexes() override;

    // Add/Remove Bridge: only in a Water hex.
    void OnBridge();
    // Add/Remove Breastworks: the hex's own sides only.
    void OnBreastworks();
    // Add/Remove Objective: the objectives shown first, even when the dialog is cancelled.
    void OnObjective();
    // Add/Remove Supply Source: the supply sources shown first, likewise.
    void OnSupplySource();

    bool OnUpdateCommand(platform::CommandState& state) override;

protected:
    bool OnCommand(int id, int code) override;
};
