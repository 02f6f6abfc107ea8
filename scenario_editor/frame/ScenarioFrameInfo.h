// CScenarioFrameInfo: layer 6 of the scenario editor's main frame, the Info menu: the strength
// tallies and the lists of objectives and supply sources, whose lines jump to their hexes.
#pragma once

#include "game/shared/KeptHexList.h"
#include "scenario_editor/frame/ScenarioFrameUnits.h"

class CObjectiveDialog;
class CSourceDialog;

class CScenarioFrameInfo : public CScenarioFrameUnits {
public:
    CScenarioFrameInfo();
    ~CScenarioFrameInfo() override;

    void CreateDialogs() override;
    void DeleteDialogs() override;

    void OnStrength();
    void OnObjectives();
    void OnSupplySources();

    // None outside the dialogs' lifetime.
    CObjectiveDialog* GetObjectiveDialog() { return m_objectives.Get(); }
    CSourceDialog* GetSourceDialog() { return m_sources.Get(); }

    bool OnUpdateCommand(platform::CommandState& state) override;

protected:
    bool OnCommand(int id, int code) override;

private:
    // Their chosen lines jump to their hexes (not centred).
    CKeptHexList<CObjectiveDialog> m_objectives;
    CKeptHexList<CSourceDialog> m_sources;
};
