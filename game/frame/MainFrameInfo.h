// CMainFrameInfo: the information layer: the Info menu's result and list dialogs.
#pragma once

#include <memory>

#include "game/frame/MainFrameUnits.h"

class CCasualtyDialog;
class CObjectiveDialog;
class CSourceDialog;

// The objective, supply-source and casualty dialogs are kept for the frame's life; choosing a
// line in one moves the map to its hex while the dialog stays open. The other three are built
// for each command.
class CMainFrameInfo : public CMainFrameUnits {
public:
    static constexpr int kStrengthCommand = 601;
    static constexpr int kObjectivesCommand = 602;
    static constexpr int kSupplySourcesCommand = 603;
    static constexpr int kLeaderCasualtiesCommand = 604;
    static constexpr int kRemovedUnitsCommand = 605;
    static constexpr int kVictoryCommand = 606;

    CMainFrameInfo(bool campaign, int campaignSide);
    ~CMainFrameInfo() override;

    // Registers the templates of the information dialogs, then builds the kept ones on the
    // battle after the layers below have built theirs.
    void CreateDialogs() override;
    // Deletes the kept dialogs, then the layers below delete theirs.
    void DestroyDialogs() override;

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;

    // The kept dialogs; none before CreateDialogs and after DestroyDialogs.
    CObjectiveDialog* GetObjectiveDialog() const { return m_objectiveDialog.get(); }
    CSourceDialog* GetSourceDialog() const { return m_sourceDialog.get(); }
    CCasualtyDialog* GetCasualtyDialog() const { return m_casualtyDialog.get(); }

    // The commands; none checks local control, they only show the battle's state.
    void OnStrength();
    void OnObjectives();
    void OnSupplySources();
    void OnLeaderCasualties();
    void OnRemovedUnits();
    void OnVictory();

private:
    // The kept dialogs' jumps to the chosen line's hex (not centred).
    void JumpToObjective();
    void JumpToSource();
    void JumpToCasualty();

    std::unique_ptr<CObjectiveDialog> m_objectiveDialog;
    std::unique_ptr<CCasualtyDialog> m_casualtyDialog;
    std::unique_ptr<CSourceDialog> m_sourceDialog;
};
