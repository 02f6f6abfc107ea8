// Termination bids of e-mail play: the level texts, the bid and respond dialogs, the refusals of
// commands 1009 and 1010, and an accepted bid ending the battle at its last phase.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "engine/GameClock.h"
#include "game/app/GameContext.h"
#include "game/app/VictoryLevel.h"
#include "game/dialogs/VictoryDialog.h"
#include "game/frame/GameStatusBar.h"
#include "game/modes/BidDialog.h"
#include "game/modes/MainFrameModes.h"
#include "game/modes/ModesDialogTemplates.h"
#include "game/modes/RespondDialog.h"
#include "game/modes/VictoryLevelText.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/EditBox.h"
#include "tests/game/modes/ModesFixture.h"

namespace {

using platform::DialogDriver;

// The draw rows give the same text for either side, so a caller cannot tell from a draw whose
// level was meant. Levels just outside the scale, -1 below and 5 above, must give an empty text
// rather than a stray name.
TEST(FormatVictoryLevel, ASideAndItsLevelButDrawStandsAlone) {
    const std::string side0 = GetSideName(0);
    const std::string side1 = GetSideName(1);
    struct Case {
        int side;
        int level;
        std::string text;
    };
    // The expected names come from GetSideName, so the table does not depend on what the sides are
    // called. Level -1 matters in play too, as it is the value that stands for no bid.
    const Case cases[] = {
        {0, kMajorDefeat, side0 + " Major Defeat"},
        {0, kMinorDefeat, side0 + " Minor Defeat"},
        {0, kDraw, "Draw"},
        {1, kDraw, "Draw"},
        {1, kMinorVictory, side1 + " Minor Victory"},
        {1, kMajorVictory, side1 + " Major Victory"},
        {0, -1, ""},
        {1, 5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatVictoryLevel(c.side, c.level).str(), c.text) << c.side << " " << c.level;
    }
}

// A frame whose saves are counted, with the clock each save saw: the real e-mail writer is not
// what these tests look at.
class CBidsFrame : public CModesFrame {
public:
    explicit CBidsFrame(bool campaign) : CModesFrame(campaign) {}

    // The clock is copied into the list before the battle is written, so later changes to the live
    // clock do not reach it. The battle is still written to the stream, which lets a test look for
    // the saved file on disk.
    bool WriteFile(std::ostream& out) override {
        m_writtenClocks.push_back(GetBattle().m_clock);
        return GetBattle().WriteBattle(out);
    }

    std::vector<CGameClock> m_writtenClocks;
};

class BidsTest : public ModesTest {
protected:
    // The steps depend on each other: the templates are registered before a command can open a
    // dialog, and the demo battle is started before OnBattleLoaded tells the frame about it. The
    // frame goes into m_frame instead of being returned, because the ASSERT macros need a function
    // returning void.
    void MakeBidsFrame(bool campaign = false) {
        RegisterModesDialogTemplates();
        m_frame = std::make_unique<CBidsFrame>(campaign);
        ASSERT_TRUE(m_frame->CreateFrame("vondra", {0, 0, 1024, 768}));
        App().SetMainWindow(m_frame.get());
        m_frame->Show(true);
        ASSERT_TRUE(StartDemoBattle(m_frame->GetBattle()));
        m_frame->OnBattleLoaded();
        Pump();
    }

    // The cast is unchecked and holds because MakeBidsFrame put a CBidsFrame into m_frame. A test
    // must call that first.
    CBidsFrame& Bids() { return static_cast<CBidsFrame&>(*m_frame); }
    std::string StatusText() { return Frame().GetGameStatusBar()->GetPaneText(0); }

    // The demo's parameter data with `side` moving first.
    void SetFirstSide(int side) {
        // The text is read afresh from disk on each call, so the search for a first side of 0
        // matches even after an earlier call chose side 1. For side 1 the battle then reads
        // "Parameters\n1\n" in its place.
        std::ifstream in(std::string(SUITE_DATA_DIR) + "/main.pdt");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string from = "Parameters\n0\n";
        const std::size_t at = text.find(from);
        // Checked before the replace, which would throw if handed npos as its position.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, from.size(), "Parameters\n" + std::to_string(side) + "\n");
        std::istringstream data(text);
        ASSERT_TRUE(Frame().GetBattle().m_parameters.Read(data));
        ASSERT_EQ(Frame().GetBattle().m_parameters.GetFirstSide(), side);
    }

    // Thresholds around the first side's score, so that the battle stands at `level` now.
    void StandAt(int level) {
        CBattle& battle = Frame().GetBattle();
        // Any first side other than 1 counts as side 0. The score is taken for that side, so
        // SetFirstSide has to run before StandAt.
        const int first = battle.m_parameters.GetFirstSide() == 1 ? 1 : 0;
        const int score = CVictoryDialog::GetTotalPoints(battle, first);
        // Major defeat at or below t1, minor at or below t2, draw below t3, minor victory
        // below t4.
        const std::array<std::array<int, 4>, 5> around = {{
            {score, score + 1, score + 2, score + 3},
            {score - 1, score, score + 1, score + 2},
            {score - 2, score - 1, score + 1, score + 2},
            {score - 3, score - 2, score, score + 1},
            {score - 4, score - 3, score - 2, score},
        }};
        // The level is the row index and must lie in 0 to 4. With a score of 10, kMinorDefeat
        // picks {9, 10, 11, 12}: 10 is above t1 and at t2. kMinorVictory picks {7, 8, 10, 11}: 10
        // is no longer below t3 but still below t4.
        battle.m_victoryLevels = around[static_cast<std::size_t>(level)];
        // Both start at -1, which is neither a side nor a level, so a call that left them unset
        // would fail the checks below.
        int side = -1;
        int measured = -1;
        Frame().GetCurrentVictoryLevel(side, measured);
        ASSERT_EQ(side, first);
        ASSERT_EQ(measured, level);
    }
};

TEST_F(BidsTest, BidsAreRefusedOutsideEmailPlayAndWithoutAnOpponentsBid) {
    MakeBidsFrame();
    struct Case {
        int mode;
        int command;
        const char* error;
    };
    // Placing a bid in e-mail play is left out, since that opens the dialog. Responding in e-mail
    // play is here because it is still refused while the opponent's bid is -1.
    const Case cases[] = {
        {kNormalPlay, kCommandPlaceBid, "Termination bid may only be placed during PBEM"},
        {kHotSeat, kCommandPlaceBid, "Termination bid may only be placed during PBEM"},
        {kNetworkHost, kCommandPlaceBid, "Termination bid may only be placed during PBEM"},
        {kNormalPlay, kCommandRespondToBid, "Bids may only be responded to during PBEM"},
        {kHotSeat, kCommandRespondToBid, "Bids may only be responded to during PBEM"},
        {kPlayByEmail, kCommandRespondToBid, "There is no bid from your opponent to respond to"},
    };
    DialogDriver driver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Modes().SetMode(c.mode);
        // The own bid never counts as the opponent's.
        Frame().SetBidsForTest(3, -1);
        // Neighbouring cases expect the same message, so the pane is emptied first. Otherwise the
        // text left by the case before would pass for this one.
        Frame().GetGameStatusBar()->SetPaneText(0, "");
        Frame().OnCommand(c.command, 0);
        EXPECT_EQ(StatusText(), c.error);
    }
    // The driver outlives the loop, so this covers all six cases at once.
    EXPECT_TRUE(driver.GetOpened().empty());
    EXPECT_TRUE(Bids().m_writtenClocks.empty());
    EXPECT_EQ(GetGameContext().campaignResult, -1);
}

TEST_F(BidsTest, TheBidListRunsFromNoBidThroughTheFiveLevels) {
    MakeBidsFrame();
    Modes().SetMode(kPlayByEmail);
    SetFirstSide(1);
    StandAt(kMinorDefeat);
    const std::string first = GetSideName(1);
    // Each bid opens with its own line selected; choosing line n bids n - 1.
    for (int bid = -1; bid <= kMajorVictory; ++bid) {
        SCOPED_TRACE(bid);
        Frame().SetBidsForTest(bid, -1);
        const int chosen = (bid + 3) % 6;  // another line each time
        // A new driver for each pass keeps GetOpened down to the one dialog of that pass.
        DialogDriver driver;
        driver.OnceDialog(CBidDialog::kTemplate, [&](platform::Dialog& d) {
            EXPECT_EQ(d.GetText(), "PBEM Termination Bid Dialog");
            EXPECT_EQ(d.GetControlText(CBidDialog::kCurrentLevel), first + " Minor Defeat");
            EXPECT_TRUE(d.GetEdit(CBidDialog::kCurrentLevel)->IsReadOnly());
            platform::ComboBox* list = d.GetCombo(CBidDialog::kProposedLevel);
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->GetCount(), 6);
            EXPECT_EQ(list->GetString(0), "No Bid");
            for (int level = kMajorDefeat; level <= kMajorVictory; ++level) {
                EXPECT_EQ(list->GetString(level + 1), FormatVictoryLevel(1, level).str());
            }
            EXPECT_EQ(list->GetCurSel(), bid + 1);
            list->SetCurSel(chosen);
            d.PressButton(platform::kIdOk);
        });
        Frame().OnCommand(kCommandPlaceBid, 0);
        EXPECT_EQ(driver.GetOpened(), std::vector<std::string>{CBidDialog::kTemplate});
        EXPECT_EQ(Frame().GetOwnBid(), chosen - 1);
    }
    // Cancel keeps the bid placed before; the opponent's is never touched.
    Frame().SetBidsForTest(2, 4);
    DialogDriver driver;
    driver.OnceDialog(CBidDialog::kTemplate, [](platform::Dialog& d) {
        d.GetCombo(CBidDialog::kProposedLevel)->SetCurSel(0);
        d.PressButton(platform::kIdCancel);
    });
    Frame().OnCommand(kCommandPlaceBid, 0);
    EXPECT_EQ(Frame().GetOwnBid(), 2);
    EXPECT_EQ(Frame().GetOpponentBid(), 4);
    EXPECT_TRUE(Bids().m_writtenClocks.empty());
}

TEST_F(BidsTest, DecliningChangesNothingAndAcceptingEndsTheBattleAtTheBid) {
    struct Case {
        int firstSide;
        int bid;
        int result;  // read for side 0
    };
    // The result always reads for side 0: a first side of 1 turns the bid round.
    const Case cases[] = {{1, kMinorVictory, kMinorDefeat},
                          {0, kMinorVictory, kMinorVictory},
                          {1, kMajorDefeat, kMajorVictory}};
    MakeBidsFrame();
    CBattle& battle = Frame().GetBattle();
    // A copy, not a reference: accepting a bid changes the battle's clock, and each pass starts
    // again from this one.
    const CGameClock before = battle.m_clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstSide * 10 + c.bid);
        // The passes share one frame, and the accept of the pass before left the battle completed,
        // its clock at the last phase, a campaign result set and a file on disk. All of these are
        // put back so that the checks below see this pass alone.
        battle.m_clock.Assign(before);
        Frame().SetCompleted(false);
        Bids().m_writtenClocks.clear();
        ResetGameContext();
        std::filesystem::remove(Folder() / "battle.bte");
        // The local player takes the side that moves second, so the bid, which is worded for the
        // first side, comes from the opponent.
        Modes().SetMode(kPlayByEmail, 1 - c.firstSide);
        SetFirstSide(c.firstSide);
        // None of the bids is a draw, so an outcome worked out from the points would differ from
        // the agreed one.
        StandAt(kDraw);
        Frame().SetFileName((Folder() / "battle.bte").string());
        Frame().SetBidsForTest(-1, c.bid);
        // The accept must bring the last turn down to 1, which would prove nothing if the battle
        // had one turn to begin with.
        ASSERT_GT(before.m_lastTurn, 1);

        DialogDriver driver;
        driver.OnceDialog(CRespondDialog::kTemplate, [&](platform::Dialog& d) {
            EXPECT_EQ(d.GetText(), "Bid Response Dialog");
            EXPECT_EQ(d.GetControlText(CRespondDialog::kCurrentLevel), "Draw");
            EXPECT_EQ(d.GetControlText(CRespondDialog::kProposedLevel),
                      FormatVictoryLevel(c.firstSide, c.bid).str());
            EXPECT_EQ(d.GetControlText(CRespondDialog::kAccept), "Accept");
            EXPECT_EQ(d.GetControlText(CRespondDialog::kDecline), "Decline");
            d.PressButton(CRespondDialog::kDecline);
        });
        Frame().OnCommand(kCommandRespondToBid, 0);
        EXPECT_EQ(driver.GetOpened(), std::vector<std::string>{CRespondDialog::kTemplate});
        EXPECT_EQ(GetGameContext().campaignResult, -1);
        EXPECT_EQ(battle.m_clock.m_turn, before.m_turn);
        EXPECT_EQ(battle.m_clock.m_lastTurn, before.m_lastTurn);
        EXPECT_TRUE(Bids().m_writtenClocks.empty());

        // The first handler was used up by the decline, so the same template needs a new one. The
        // opponent's bid is not set again: declining has left it open to be answered.
        driver.OnceDialog(CRespondDialog::kTemplate,
                          [](platform::Dialog& d) { d.PressButton(CRespondDialog::kAccept); });
        // The battle ends at once at the bid, whatever its points say.
        std::string outcome;
        driver.OnceDialog(CVictoryDialog::kTemplateName, [&](platform::Dialog& d) {
            outcome = d.GetControlText(CVictoryDialog::kOutcome);
            d.PressButton(platform::kIdOk);
        });
        driver.AnswerMessageBox(platform::kIdOk);  // the file for the bidder
        Frame().OnCommand(kCommandRespondToBid, 0);
        ASSERT_FALSE(driver.GetMessageBoxes().empty());
        EXPECT_EQ(driver.GetMessageBoxes().back().text,
                  "Battle file is ready to be E-Mailed to your opponent");
        // The outcome is worded for the first side with the bid as it was made, while
        // campaignResult below is turned to side 0. A minor victory for side 1 shows as such here
        // and is stored as kMinorDefeat.
        EXPECT_EQ(outcome, CVictoryDialog::GetOutcomeText(GetSideName(c.firstSide), c.bid));
        EXPECT_NE(Frame().GetVictoryScreen(), nullptr);
        EXPECT_TRUE(Frame().IsCompleted());
        EXPECT_EQ(Frame().GetAgreedLevel(), c.bid);
        EXPECT_EQ(GetGameContext().campaignResult, c.result);
        // The last side's Melee Phase of turn 1 of 1, at the same moment, was what was saved.
        ASSERT_EQ(Bids().m_writtenClocks.size(), 1u);
        // Comparing the live clock and the saved one against the same values shows that the clock
        // was moved to the end before the file was written, so the bidder receives the finished
        // battle.
        for (const CGameClock& clock : {battle.m_clock, Bids().m_writtenClocks[0]}) {
            EXPECT_EQ(clock.m_side, 1 - c.firstSide);
            EXPECT_EQ(clock.m_phase, kMeleePhase);
            EXPECT_EQ(clock.m_turn, 1);
            EXPECT_EQ(clock.m_lastTurn, 1);
            EXPECT_EQ(clock.m_time, before.m_time);
            EXPECT_TRUE(clock.IsLastTurnEnding(c.firstSide, true));
        }
        EXPECT_TRUE(std::filesystem::exists(Folder() / "battle.bte"));
        EXPECT_TRUE(driver.GetUnhandled().empty()) << testing::PrintToString(driver.GetUnhandled());
        // Not a campaign battle: the frame stays.
        Pump();
        EXPECT_TRUE(Frame().IsCreated());
    }
}

TEST_F(BidsTest, AnAcceptedBidInACampaignBattleHandsTheResultToTheLauncher) {
    MakeBidsFrame(true);
    Modes().SetMode(kPlayByEmail, 0);
    // Side 1 moves first and the bid is a minor victory for it, so the result for side 0 is a
    // minor defeat. StandAt is not needed, as the points have no say in an agreed end.
    SetFirstSide(1);
    Frame().SetFileName((Folder() / "battle.bte").string());
    Frame().SetBidsForTest(-1, kMinorVictory);
    DialogDriver driver;
    driver.OnceDialog(CRespondDialog::kTemplate,
                      [](platform::Dialog& d) { d.PressButton(CRespondDialog::kAccept); });
    driver.OnceDialog(CVictoryDialog::kTemplateName,
                      [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
    Frame().OnCommand(kCommandRespondToBid, 0);
    EXPECT_EQ(GetGameContext().campaignResult, kMinorDefeat);
    EXPECT_EQ(Bids().m_writtenClocks.size(), 1u);
    // The frame outlives the command itself and goes away when the waiting messages are pumped, so
    // the command handler can finish on a window that still exists.
    EXPECT_TRUE(Frame().IsCreated());
    Pump();
    EXPECT_FALSE(Frame().IsCreated());
    EXPECT_TRUE(driver.GetUnhandled().empty());
}

}  // namespace
