#include "game/frame/MainFrameTurn.h"

#include <string>

#include "ai/Battle.h"
#include "display/surfaces/BusyCursor.h"
#include "display/windows/MapWindow.h"
#include "engine/GameClock.h"
#include "game/app/GameContext.h"
#include "game/app/VictoryLevel.h"
#include "game/dialogs/PhaseDialog.h"
#include "game/dialogs/VictoryDialog.h"
#include "game/media/SoundPictureDialog.h"
#include "platform/core/Event.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr int kVictoryScreenMs = 2000;

// A file of the sounds folder; folders are joined with one "/".
std::string InSoundsFolder(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

}  // namespace

CMainFrameTurn::CMainFrameTurn(bool campaign, int campaignSide)
    : CMainFrameInfo(campaign, campaignSide) {}

CMainFrameTurn::~CMainFrameTurn() = default;

void CMainFrameTurn::OnNextPhase() {
    CBattle& battle = GetBattle();
    // Only the player in control advances, unless this computer fires for the other side.
    if (!IsLocalControl() && !CanRunAutoDefensiveFire()) {
        ShowError("Cannot advance phase while under Remote Control");
        return;
    }
    // A computer side, or the other side's automatic defensive fire, is the computer's turn.
    if (battle.GetControlMode(battle.m_clock.m_side) != kManualControl ||
        CanRunAutoDefensiveFire()) {
        BeginAITurn();
        return;
    }
    // Reinforcements first: placed ones are looked at before the phase ends.
    if (battle.HasArrivedUnits() && ShowArrived()) {
        return;
    }
    // Another commander decides when the phase ends; this player is only done.
    if (!IsLocalCommanderInControl()) {
        SendPlayerReady();
        return;
    }
    // The most derived layer's advance.
    if (ConfirmAdvance()) {
        AdvancePhase(true);
    }
}

bool CMainFrameTurn::ConfirmAdvance() {
    if (!IsAskBeforeAdvancing()) {
        return true;
    }
    return platform::ShowMessageBox(
               this, "OK to advance to next turn/phase?", "Ask Before Advancing",
               platform::kMessageOkCancel | platform::kMessageIconQuestion) == platform::kIdOk;
}

bool CMainFrameTurn::AdvancePhase(bool local) {
    // The Modes layer clears the ready flags of the side to move.
    if (!CMainFrameInfo::AdvancePhase(local)) {
        return false;
    }
    // The save holds the phase being left; then the peer or the recording learns of it.
    BeforeAdvance();
    if (local) {
        NotifyPhaseAdvance();
    }
    // The clock; past the last turn the scenario ends.
    if (GetBattle().AdvanceClock()) {
        return OnPhaseEnded();
    }
    EndScenario();
    return false;
}

void CMainFrameTurn::BeforeAdvance() {
    const CBattle& battle = GetBattle();
    // The auto save: never for the computer's own side, a caller's copy or a replay. Nor when
    // the advance ends an e-mail turn: the file saved here would say that its writer is still to
    // play, and it would lie under the name that is mailed until the hand-over's save replaces
    // it, or for good when that save does not go through; the opponent opening it would take
    // the writer's side.
    if (IsAutoSaveOn() && battle.GetControlMode(battle.m_clock.m_side) != kAutomaticControl &&
        GetPlayMode() != kNetworkCaller && !IsReplaying() && !WillAdvanceEndPbemTurn()) {
        SaveFile();
    }
    // What belonged to the phase being left goes from the map.
    ClearResults();
    ClearMoveUndo();
    ClearMeleeTarget();
    HideToolDialogs();
}

bool CMainFrameTurn::OnPhaseEnded() {
    CBattle& battle = GetBattle();
    // The new phase in the status bar, the document changed.
    UpdateTurnTimer();
    SetStatusText();
    RefreshHotSpot();
    SetModified(true);
    // The phase-end checks run on the copy whose commander decides them.
    if (IsLocalCommanderInControl() || CanRunAutoDefensiveFire()) {
        UpdateNow();
        CBusyCursor busy;
        CHexList redraw;
        CHexList retreatRedraw;
        CPositionList arrivals;
        CPositionList releases;
        const CText report = battle.AdvancePhase(redraw, retreatRedraw, arrivals, releases);
        // Under fog of war the new side must not see the old trail, nor where routed units ran.
        // The information area follows once, after the map.
        CMapWindow& map = GetMapWindow();
        if (battle.IsFogOfWar(battle.m_clock.m_side)) {
            ClearMoveUndo();
        } else {
            for (const CHexListNode* node = retreatRedraw.GetFirst(); node != nullptr;
                 node = CHexList::GetNext(node)) {
                map.RedrawHex(node->m_hex.m_column, node->m_hex.m_row);
            }
        }
        for (const CHexListNode* node = redraw.GetFirst(); node != nullptr;
             node = CHexList::GetNext(node)) {
            map.RedrawHex(node->m_hex.m_column, node->m_hex.m_row);
        }
        map.RefreshHighlight();
        UpdateHexInfo();
        NotifyHexes(redraw);
        // The checks' own losses (morale, routs) count in the totals the peer keeps.
        NotifyLosses();
        NotifyReinforcements(arrivals);
        NotifyReleases(releases);
        busy.Restore();
        if (!report.IsEmpty()) {
            SendCommandReport(report.c_str());
            ShowCommandReport(report.c_str(), battle.m_clock.m_side);
        }
        if (CanRunAutoDefensiveFire() &&
            battle.GetControlMode(battle.m_clock.m_side) == kManualControl) {
            OnActivateAI();
        }
    }
    // The new phase announced.
    return ShowPhaseBox();
}

bool CMainFrameTurn::ShowPhaseBox() {
    const CBattle& battle = GetBattle();
    // A box still open gives way to this one.
    if (m_phaseBox != nullptr) {
        m_phaseBox->CloseForNewer();
        m_phaseBox = nullptr;
    }
    // A right click moves in the Movement and Melee phases and fires in the two fire phases.
    const int phase = battle.m_clock.m_phase;
    SetMoveMode(phase == kMovementPhase || phase == kMeleePhase);
    // The e-mail turn is over: nothing to announce here.
    if (!IsLocalControl() && GetPlayMode() == kPlayByEmail && !CanRunAutoDefensiveFire()) {
        return true;
    }
    // The box; a newer box that ended this one has already done what follows.
    if (IsLocalControl()) {
        bool superseded = false;
        const int result = RunPhaseBox(superseded);
        if (superseded) {
            return true;
        }
        if (result != platform::kIdOk) {
            return false;
        }
    }
    // A computer side to move begins its turn.
    RunAIIfComputerSide();
    return true;
}

bool CMainFrameTurn::OnBattleLoaded() {
    // The Modes layer's assignments and the core's pictures, title and view.
    if (!CMainFrameInfo::OnBattleLoaded()) {
        return false;
    }
    // The next piece of music.
    {
        CBusyCursor busy;
        PlayNextMusic();
    }
    // The first phase announced.
    if (m_phaseBox != nullptr) {
        m_phaseBox->CloseForNewer();
        m_phaseBox = nullptr;
    }
    if (IsLocalControl()) {
        bool superseded = false;
        if (RunPhaseBox(superseded) != platform::kIdOk && !superseded) {
            return false;
        }
    }
    return true;
}

int CMainFrameTurn::RunPhaseBox(bool& superseded) {
    CPhaseDialog box(GetBattle(), m_phaseBoxAutoClose);
    m_phaseBox = &box;
    const int result = box.DoModal(this);
    if (m_phaseBox == &box) {
        m_phaseBox = nullptr;
    }
    superseded = box.WasSuperseded();
    return result;
}

void CMainFrameTurn::EndScenario() {
    CBattle& battle = GetBattle();
    // The battle is over: nobody plays a side any longer.
    SetCompleted(true);
    battle.SetManualControl(0);
    battle.SetManualControl(1);
    // The map without computer marks.
    GetMapWindow().RedrawMap(false);
    UpdateHexInfo();
    // The notice, the victory screen and the Victory dialog.
    platform::ShowMessageBox(this, "Time limit reached in scenario", "Command Report",
                             platform::kMessageOk);
    ShowVictoryScreen();
    OnVictory();
    // An e-mail player's end of control; a campaign battle goes back to the launcher.
    EndPBEMControl();
    if (IsCampaign()) {
        Post(platform::Message{platform::kMessageClose, 0, 0});
    }
}

void CMainFrameTurn::EndBattleByAgreement(int firstSideLevel) {
    CMainFrameInfo::EndBattleByAgreement(firstSideLevel);
    CBattle& battle = GetBattle();
    battle.SetManualControl(0);
    battle.SetManualControl(1);
    GetMapWindow().RedrawMap(false);
    UpdateHexInfo();
    ShowVictoryScreen();
    OnVictory();
}

void CMainFrameTurn::EndPBEMControl() {
    if (GetPlayMode() != kPlayByEmail || IsLocalControl() || IsReplaying() ||
        CanRunAutoDefensiveFire()) {
        return;
    }
    platform::ShowMessageBox(this, "End of Play-By-E-Mail local control", "Play by E-Mail",
                             platform::kMessageOk);
    SaveFile();
    if (IsCampaign()) {
        Post(platform::Message{platform::kMessageClose, 0, 0});
    }
}

int CMainFrameTurn::GetBattleResult(int score, int firstSide,
                                    const std::array<int, 4>& thresholds) {
    const int level =
        GetVictoryLevel(score, thresholds[0], thresholds[1], thresholds[2], thresholds[3]);
    // The result always reads for side 0.
    return firstSide == 1 ? kMajorVictory - level : level;
}

const char* CMainFrameTurn::GetVictoryFileStem(int result) {
    if (result >= kMinorVictory) {
        return "avictory";
    }
    if (result <= kMinorDefeat) {
        return "bvictory";
    }
    return "nvictory";
}

void CMainFrameTurn::ShowVictoryScreen() {
    const CBattle& battle = GetBattle();
    CGameContext& context = GetGameContext();
    // The first side's level, read for side 0.
    context.campaignResult = kDraw;
    const int firstSide = battle.m_parameters.GetFirstSide() == 1 ? 1 : 0;
    const int score = CVictoryDialog::GetTotalPoints(battle, firstSide);
    const int agreed = GetAgreedLevel();
    context.campaignResult = agreed < 0 ? GetBattleResult(score, firstSide, battle.m_victoryLevels)
                             : firstSide == 1 ? kMajorVictory - agreed
                                              : agreed;
    // The picture by its bare name, the wave from the sounds folder.
    const std::string stem = GetVictoryFileStem(context.campaignResult);
    const std::string wave = IsSoundOn() || IsMusicOn()
                                 ? InSoundsFolder(GetSoundsFolder(), stem + ".wav")
                                 : std::string();
    // The music gives way to the new screen, which replaces any old one.
    StopMusic();
    m_victoryScreen.reset();
    m_victoryScreen = std::make_unique<CSoundPictureDialog>(wave, stem + ".bmp", &GetSoundPlayer(),
                                                            kVictoryScreenMs);
    m_victoryScreen->Create(this);
}

bool CMainFrameTurn::OnCommand(int id, int code) {
    if (id == kCommandNextPhase || id == kCommandNextTurn) {
        OnNextPhase();
        return true;
    }
    return CMainFrameInfo::OnCommand(id, code);
}

bool CMainFrameTurn::OnUpdateCommand(platform::CommandState& state) {
    // A refused advance says why, so the turn command stays available in both wordings.
    if (state.id == kCommandNextPhase || state.id == kCommandNextTurn) {
        state.enabled = true;
        return true;
    }
    return CMainFrameInfo::OnUpdateCommand(state);
}
