#include "game/modes/MainFrameModes.h"

#include <array>

#include "ai/Battle.h"
#include "engine/GameClock.h"
#include "game/app/GameContext.h"
#include "game/app/VictoryLevel.h"
#include "game/dialogs/VictoryDialog.h"
#include "game/modes/BidDialog.h"
#include "game/modes/NewModemDialog.h"
#include "game/modes/RespondDialog.h"

namespace {

constexpr const char* kBidNeedsPbem = "Termination bid may only be placed during PBEM";
constexpr const char* kResponseNeedsPbem = "Bids may only be responded to during PBEM";
constexpr const char* kNoBidToRespondTo = "There is no bid from your opponent to respond to";

}  // namespace

void CMainFrameModes::GetCurrentVictoryLevel(int& firstSide, int& level) const {
    const CBattle& battle = GetBattle();
    firstSide = battle.m_parameters.GetFirstSide() == 1 ? 1 : 0;
    const int score = CVictoryDialog::GetTotalPoints(battle, firstSide);
    const std::array<int, 4>& thresholds = battle.m_victoryLevels;
    level = GetVictoryLevel(score, thresholds[0], thresholds[1], thresholds[2], thresholds[3]);
}

void CMainFrameModes::OnPlaceBid() {
    if (GetPlayMode() != kPlayByEmail) {
        ShowError(kBidNeedsPbem);
        return;
    }
    int firstSide = 0;
    int level = kDraw;
    GetCurrentVictoryLevel(firstSide, level);
    CBidDialog dialog(firstSide, level, GetOwnBid());
    if (dialog.DoModal(this) == platform::kIdOk) {
        m_exchange->SetOwnBid(dialog.GetBid());
    }
    UpdateNow();
}

void CMainFrameModes::OnRespondToBid() {
    if (GetPlayMode() != kPlayByEmail) {
        ShowError(kResponseNeedsPbem);
        return;
    }
    const int bid = GetOpponentBid();
    if (bid < kMajorDefeat || bid > kMajorVictory) {
        ShowError(kNoBidToRespondTo);
        return;
    }
    int firstSide = 0;
    int level = kDraw;
    GetCurrentVictoryLevel(firstSide, level);
    CRespondDialog dialog(firstSide, level, bid);
    const bool accepted = dialog.DoModal(this) == platform::kIdOk;
    UpdateNow();
    if (!accepted) {
        return;
    }
    // The bid is the first side's level; the campaign reads every result for side 0.
    const int bidLevel = GetOpponentBid();
    GetGameContext().campaignResult = firstSide == 0 ? bidLevel : kMajorVictory - bidLevel;
    // The battle stands at its very last phase: the last side's Melee Phase of turn 1 of 1.
    CBattle& battle = GetBattle();
    CGameClock last;
    last.Init(battle.m_clock.m_time, OtherSide(firstSide), kMeleePhase);
    battle.m_clock.Assign(last);
    // The battle ends here at the agreed level, and the file takes the agreement to the
    // bidder, whose copy ends it too.
    m_exchange->SetAgreedLevel(bidLevel);
    EndBattleByAgreement(bidLevel);
    // The file goes to the opponent; a campaign battle hands its result to the launcher.
    UpdateTurnTimer();
    SaveFile();
    if (IsCampaign()) {
        Post(platform::Message{platform::kMessageClose, 0, 0});
    }
}

int CMainFrameModes::GetAgreedLevel() const {
    return GetPlayMode() == kPlayByEmail ? m_exchange->GetAgreedLevel() : -1;
}

void CMainFrameModes::EndBattleByAgreement(int /*firstSideLevel*/) {
    SetCompleted(true);
    UpdateTurnTimer();
    SetStatusText();
}

bool CMainFrameModes::AskModemSettings(int& localSide, bool& otherFog, int& advantage, int& rules) {
    CNewModemDialog dialog(this, static_cast<std::uint32_t>(rules));
    const bool confirmed = dialog.DoModal(this) == platform::kIdOk;
    // The settings are taken whatever ended the dialog: a new battle needs them all.
    localSide = dialog.GetLocalSide();
    otherFog = dialog.GetFogOfWar();
    advantage = dialog.GetAdvantage();
    rules = static_cast<int>(dialog.GetRules());
    return confirmed;
}
