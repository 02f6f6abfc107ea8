// CMainFrameTurn: layer 8 of the game's main frame, the turn layer: carries a Next Phase request
// from the player to the battle and back, with its checks, confirmation, auto save, peer notice,
// report, redraws and phase box, and ends the scenario with the victory screen when the clock runs
// out.
#pragma once

#include <array>
#include <memory>

#include "game/frame/MainFrameInfo.h"

class CPhaseDialog;
class CSoundPictureDialog;

class CMainFrameTurn : public CMainFrameInfo {
public:
    CMainFrameTurn(bool campaign, int campaignSide);
    ~CMainFrameTurn() override;

    // Commands 201 and 202: the checks, then the computer's turn, the Arrived dialog, a ready
    // notice or the advance itself.
    void OnNextPhase();
    // True at once without "Ask Before Advancing"; otherwise whether the person chose OK.
    bool ConfirmAdvance();

    // The frame's own operations. The Modes layer first, the auto save, the peer's notice when
    // `local`, the clock; then the phase's end, or the end of the scenario (false). False when
    // nothing more is to be done.
    bool AdvancePhase(bool local) override;
    // After the clock moved: status, the battle's phase-end checks with their redraws, lists and
    // report, then the phase box.
    bool OnPhaseEnded() override;
    // The layers below, the next music, then the phase box when the local side is in control;
    // false unless that box ended with OK.
    bool OnBattleLoaded() override;

    // Before the clock moves: the auto save (it holds the phase being left), then results, undo,
    // melee marks and tool dialogs cleared.
    void BeforeAdvance();
    // Marks the battle over, both sides Manual, the time-limit box, the victory screen, the
    // Victory dialog, the end of e-mail control; a campaign battle then closes the frame.
    void EndScenario();
    // The two e-mail players agreed to end the battle at `firstSideLevel`: marked over, both
    // sides Manual, the victory screen and the Victory dialog at that level.
    void EndBattleByAgreement(int firstSideLevel) override;
    // In play by e-mail once the local side has lost control: the notice, the save and, in a
    // campaign battle, the close. Nothing otherwise.
    void EndPBEMControl();
    // Sets the move mode for the new phase and shows the phase box when the local side is in
    // control; false when the box ended with anything but OK. A box ended by a newer one answers
    // true without starting the computer's turn again.
    bool ShowPhaseBox();
    // Sets the battle result from the victory level (the agreed one when the players agreed on
    // one), stops the music and opens a new victory screen in place of any old one.
    void ShowVictoryScreen();

    // The battle result for side 0 (0 "Major Defeat" to 4 "Major Victory") from the first
    // side's level at `score` against the thresholds.
    static int GetBattleResult(int score, int firstSide, const std::array<int, 4>& thresholds);
    // The victory screen's picture and wave without their extensions: "avictory" for a victory
    // of side 0, "bvictory" for a defeat, "nvictory" for a draw.
    static const char* GetVictoryFileStem(int result);

    // The victory screen now shown (none before the scenario ends); owned by the frame.
    CSoundPictureDialog* GetVictoryScreen() const { return m_victoryScreen.get(); }
    // The phase box being shown, or none.
    CPhaseDialog* GetPhaseBox() const { return m_phaseBox; }
    // Do phase boxes close themselves after a second? Switched by a right click on a box.
    bool IsPhaseBoxAutoClose() const { return m_phaseBoxAutoClose; }

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;

private:
    // Shows a new phase box modally over the frame, first ending one that is still open.
    // Answers its result; `superseded` tells whether a newer box ended it.
    int RunPhaseBox(bool& superseded);

    std::unique_ptr<CSoundPictureDialog> m_victoryScreen;
    // The box on the screen; each showing makes its own, so a box shown inside another's modal
    // loop never reuses a running dialog.
    CPhaseDialog* m_phaseBox = nullptr;
    // Persists between showings until the program ends.
    bool m_phaseBoxAutoClose = false;
};
