// CMainFrameInfo: layer 7 of the game's main frame, the information layer: the Info menu's result
// and list dialogs.
#pragma once

#include "game/frame/MainFrameUnits.h"
#include "game/shared/KeptHexList.h"

class CCasualtyDialog;
class CObjectiveDialog;
class CSourceDialog;

// The objective, supply-source and casualty dialogs are kept for the frame's life; choosing a
// line in one moves the map to its hex while the dialog stays open. The other three are built
// for each command.
class CMainFrameInfo : public CMainFrameUnits {
public:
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
    CObjectiveDialog* GetObjectiveDialog() const { return m_objectives.Get(); }
    CSourceDialog* GetSourceDialog() const { return m_sources.Get(); }

    // The commands; none checks local control, they only show the battle's state.
    void OnStrength();
    void OnObjectives();
    void OnSupplySources();
    void OnLeaderCasualties();
    void OnRemovedUnits();
    void OnVictory();

private:
    // The kept dialogs jump to the chosen line's hex (not centred).
    CKeptHexList<CObjectiveDialog> m_objectives;
    CKeptHexList<CCasualtyDialog> m_casualties;
    CKeptHexList<CSourceDialog> m_sources;
};
