// CScenarioFrameInfo: the layer of the Info menu: the strength tallies and the lists of
// objectives and supply sources, whose lines jump to their hexes.
#pragma once

#include <memory>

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
    CObjectiveDialog* GetObjectiveDialog() { return m_objectiveDialog.get(); }
    CSourceDialog* GetSourceDialog() { return m_sourceDialog.get(); }

protected:
    bool OnCommand(int id, int code) override;

private:
    void OnObjectivePicked();
    void OnSourcePicked();

    std::unique_ptr<CObjectiveDialog> m_objectiveDialog;
    std::unique_ptr<CSourceDialog> m_sourceDialog;
};
