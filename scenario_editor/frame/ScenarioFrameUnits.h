// CScenarioFrameUnits: layer 5 of the scenario editor's main frame, reinforcements and releases:
// groups made of units on the map, listed, changed and deleted; releases added, listed and deleted.
#pragma once

#include <memory>

#include "scenario_editor/frame/ScenarioFrameScripts.h"

class COobNode;
class CEditReleaseDialog;
class CEditScheduleDialog;
class CReinforcementGroup;
class CRelAddDialog;

class CScenarioFrameUnits : public CScenarioFrameScripts {
public:
    CScenarioFrameUnits();
    ~CScenarioFrameUnits() override;

    void CreateDialogs() override;
    void DeleteDialogs() override;

    // A copy of the group in the battle's list at its place.
    void InsertReinforcement(const CReinforcementGroup& group);
    // Every group inserted again, in the previous order.
    void SortReinforcements();

    // Scheduled: the schedule dialog, then the re-sort after a change or a deletion.
    void OnScheduled();
    // Add Reinforcement: the selected units of the hot-spot hex become a group.
    void OnAddReinforcement();
    // Add Release: a node chosen in the tree.
    void OnAddRelease();
    // View/Delete Releases.
    void OnViewReleases();

    // None outside the dialogs' lifetime.
    CEditScheduleDialog* GetScheduleDialog() { return m_scheduleDialog.get(); }
    CEditReleaseDialog* GetReleaseDialog() { return m_releaseDialog.get(); }

    bool OnUpdateCommand(platform::CommandState& state) override;

protected:
    bool OnCommand(int id, int code) override;

private:
    void OnGroupSelected();
    void OnReleaseSelected();
    void OnReleaseTreeSelected();
    // The node highlighted and the centre of its units in view (nothing without units).
    void ShowNode(const COobNode* node);

    std::unique_ptr<CEditScheduleDialog> m_scheduleDialog;
    std::unique_ptr<CEditReleaseDialog> m_releaseDialog;
    std::unique_ptr<CRelAddDialog> m_relAddDialog;
};
