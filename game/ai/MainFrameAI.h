// CMainFrameAI: layer 5 of the game's main frame, the computer opponent's layer: the A/I menu (each
// side's control mode, the advantage, the automatic defensive fire levels), the speed keys, and the
// window side of the computer's turn: the review of planned orders, each step shown on the map and
// in the action dialog, paced by the dialog or by a timer, and sent to the other players.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "ai/AIPresenter.h"
#include "ai/AITurnController.h"
#include "game/modes/MainFrameModes.h"
#include "platform/core/Cursor.h"

class CAIDialog;
class COrderDialog;

// The frame timer that paces the steps when results are shown on the map.
inline constexpr int kAIStepTimer = 1;

class CMainFrameAI : public CMainFrameModes {
public:
    CMainFrameAI(bool campaign, int campaignSide);
    ~CMainFrameAI() override;

    // Automatic defensive fire at the hex with its reports; true when a unit fired. The hexes
    // whose marks a search cleared go to the other copies.
    virtual bool AutomaticFireAt(int column, int row);
    // Begins the computer's turn when the side to move is not Manual.
    void RunAIIfComputerSide();
    // Begins (or resumes) the computer's turn for the side to move.
    void BeginAITurn();
    // The Activate A/I command: a Manual side to move is planned for once.
    void OnActivateAI();
    // A right click gives the order dialog its target; true when the dialog took it.
    virtual bool SetOrderDialogTarget(int column, int row);
    // Chooses the leaders a person commands under Commander Control.
    void AskCommanderLeaders(int side);

    // The kept dialogs; none before the window exists.
    COrderDialog* GetOrderDialog() { return m_orderDialog.get(); }
    CAIDialog* GetAIDialog() { return m_aiDialog.get(); }
    const CAITurnController& GetAITurn() const { return m_controller; }

    // False while the computer's run is under way; else the play mode's answer.
    bool IsLocalControl() const override;

    void HideToolDialogs() override;
    void OnBattleReset() override;
    bool OnBattleLoaded() override;
    void CreateDialogs() override;
    void DestroyDialogs() override;

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;

protected:
    bool OnCreate() override;
    void OnTimer(int id) override;
    void OnKeyDown(const platform::KeyEvent& e) override;

    // May the A/I menu be changed freely (normal play)? A seam for the play modes' tests.
    virtual bool IsAIMenuFree() const { return IsNormalPlay(); }

private:
    // What the turn controller shows and sends, turned into the frame's own operations.
    class CPresenter : public CAIPresenter {
    public:
        explicit CPresenter(CMainFrameAI& frame) : m_frame(frame) {}
        void ShowOrderForReview(const CAIOrder& order, const CAIOrderList& subOrders) override;
        void StepsBegun() override;
        void MovementStepped(const CHexList& path, const CHexList& shown,
                             const CText& narrative) override;
        void FireChosen(CHexLocation firer, CHexLocation target, int firerPosition) override;
        void MeleeChosen(CHexLocation defender) override;
        void ShowNarrative(AIStepKind kind, const CText& narrative, CHexLocation hex) override;
        void FireResolved(CHexLocation firer, CHexLocation target, const CText& report) override;
        void MeleeResolved(CHexLocation hex, const CText& report) override;
        void ShowResult(AIStepKind kind, const CText& report, CHexLocation hex) override;
        void ShowCompleted() override;
        void AutomaticFireChosen(CHexLocation firer, CHexLocation target, bool first) override;
        void AutomaticFireResolved(CHexLocation firer, CHexLocation target, const CText& report,
                                   const CText& ammunition) override;
        void WaitStepDelay() override;
        void AdvancePhase() override;

    private:
        CMainFrameAI& m_frame;
    };

    // A control mode chosen from the menu (entry 0-3 of the side's four).
    void OnControlMode(int side, int entry);
    void OnSetAdvantage();
    void OnAutoDefensiveFire();
    // The speed keys act only while the computer plays the side to move.
    void OnSpeedKey(int id);
    // After a mode change: modified, map redrawn, hex information anew.
    void ControlModeChanged();
    // A text of the run, on the map paced by the frame's timer or in the action dialog.
    void PresentStep(const CText& text, CHexLocation hex);
    // The Step button, the dialog's timer or the frame's timer: the run goes on.
    void OnStepContinue();
    // Esc and the dialog's Cancel: the line of fire and the melee target go; the run stops.
    void OnClearFireMarkers();
    void OnOrderSelected();
    void OnOrderAccepted();
    // Waits the action dialog's step delay on the clock, the main window disabled.
    void WaitStepDelay();
    // Waits as long as an automatic fire report stays on the map before the next one replaces
    // it (CAIStepPacing::GetReportDelay), the main window disabled.
    void WaitReportDelay();
    // Waits `delay` milliseconds on the clock, the main window disabled; nothing for 0.
    void WaitOnClock(int delay);
    void SetWaitCursor();
    void RestoreCursor();
    bool IsSideToMoveManual() const;
    // The battle changed: the run and its waiting step end, the dialogs close, the window is
    // enabled again.
    void AbandonRun();

    std::unique_ptr<CAIDialog> m_aiDialog;
    std::unique_ptr<COrderDialog> m_orderDialog;
    CPresenter m_presenter;
    CAITurnController m_controller;
    // The cursor before the wait cursor of the steps, while that is shown.
    std::optional<platform::Cursor> m_savedCursor;
    // The information area's selection noted before an automatic fire report.
    std::vector<int> m_notedSelection;
};
