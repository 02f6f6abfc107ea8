// CMainFrameUnits: layer 6 of the game's main frame, the units layer: the Units menu's schedule of
// reinforcements, the arrived groups waiting to be placed and the releases of fixed units.
#pragma once

#include <memory>

#include "game/ai/MainFrameAI.h"

class CArrivedDialog;
class CReleaseDialog;
class CScheduleDialog;

// The three dialogs are kept for the frame's life and build their lines afresh at each opening.
class CMainFrameUnits : public CMainFrameAI {
public:
    CMainFrameUnits(bool campaign, int campaignSide);
    ~CMainFrameUnits() override;

    // Builds the three dialogs on the battle after the layers below have built theirs.
    void CreateDialogs() override;
    // Deletes them, then the layers below delete theirs.
    void DestroyDialogs() override;

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;

    // The kept dialogs; none before CreateDialogs and after DestroyDialogs.
    CScheduleDialog* GetScheduleDialog() const { return m_scheduleDialog.get(); }
    CReleaseDialog* GetReleaseDialog() const { return m_releaseDialog.get(); }

    // The schedule, in any play situation.
    void OnScheduled();
    void OnArrived();
    // The releases, only with local control; closing them with Cancel clears the unit
    // highlight.
    void OnReleases();
    // The Arrived dialog, only for the commander in control; after OK the chosen group is
    // placed. True when the dialog ended with OK; false when refused or cancelled.
    bool ShowArrived();
    // Places the group chosen in the Arrived dialog at its entry hex; a refusal goes to the
    // status bar and changes nothing. The last group placed closes the dialog.
    void PlaceArrivedUnits();

private:
    // The dialogs' callbacks: the schedule's line shows its entry hex, the release's its unit.
    void JumpToScheduledHex();
    void ShowReleasedUnit();

    std::unique_ptr<CScheduleDialog> m_scheduleDialog;
    std::unique_ptr<CArrivedDialog> m_arrivedDialog;
    std::unique_ptr<CReleaseDialog> m_releaseDialog;
};
