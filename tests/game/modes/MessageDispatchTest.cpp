#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/Battle.h"
#include "display/MapWindow.h"
#include "game/PhaseDialog.h"
#include "game/ReportDialog.h"
#include "net/MessageBuilder.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/Dialog.h"
#include "tests/game/MainFrameFixture.h"

namespace {

// The frame with its key arrivals counted.
class CKeyCountingFrame : public CCountingMainFrame {
public:
    void OnNewKey() override { ++m_newKeys; }

    int m_newKeys = 0;
};

class MessageDispatchTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // The phase box of a battle taken up is answered as a person would.
        m_driver.OnDialog(CPhaseDialog::kTemplateName,
                          [](platform::Dialog& d) { d.EndDialog(platform::kIdOk); });
        auto frame = std::make_unique<CKeyCountingFrame>();
        m_keyFrame = frame.get();
        m_frame = std::move(frame);
        ASSERT_TRUE(m_frame->CreateFrame("vondra", {0, 0, 1024, 768}));
        App().SetMainWindow(m_frame.get());
        m_frame->Show(true);
        ASSERT_TRUE(StartDemoBattle(m_frame->GetBattle()));
        m_frame->OnBattleLoaded();
        Pump();
    }

    CBattle& Battle() { return Frame().GetBattle(); }

    // The boxes shown that carry the replay's error.
    int ReplayErrors() const {
        int count = 0;
        for (const auto& box : m_driver.GetMessageBoxes()) {
            count += box.text == "Error reading from replay file" && box.caption == "Replay Error";
        }
        return count;
    }

    CKeyCountingFrame* m_keyFrame = nullptr;
    platform::DialogDriver m_driver;
};

// A message that cannot be read ends the replay when it is one of the letters a replay depends
// on; the others, and letters nobody knows, are passed over.
TEST_F(MessageDispatchTest, FailuresOfTheBattleLettersEndTheReplay) {
    struct Case {
        const char* message;
        bool endsReplay;
    };
    const Case cases[] = {
        {"a", true},        {"b1 1", true}, {"f", true},     {"g0 0", true},  {"h-1 -1 x", true},
        {"ix", true},       {"lx", true},   {"o", true},     {"r999", true},  {"s7\n", true},
        {"vx", true},       {"wx", true},   {"x0 0", true},  {"px", false},   {"B", false},
        {"n9 text", false}, {"Q", false},   {"w999", false}, {"i999", false},
    };
    for (const Case& c : cases) {
        const int before = ReplayErrors();
        Frame().DispatchMessage(c.message);
        EXPECT_EQ(ReplayErrors() - before, c.endsReplay ? 1 : 0) << c.message;
    }
}

// A full state whose battle reads but which the frame cannot take up fails like a bad one; a
// good one is taken up, and the receiver off the host's side plays the other side with its own
// units in view.
TEST_F(MessageDispatchTest, FullStateSetsTheSideAndTheFogOfWar) {
    Battle().SetAIFogOfWar(0, true);
    Battle().SetAIFogOfWar(1, true);
    Battle().ClearCurrentScript();
    const std::string state = CMessageBuilder(Battle()).FullState(0);
    ASSERT_EQ(Frame().GetLocalSide(), 0);

    Frame().DispatchMessage(state);

    EXPECT_EQ(ReplayErrors(), 0);
    EXPECT_EQ(Frame().GetLocalSide(), 1);
    EXPECT_FALSE(Battle().IsFogOfWar(1));
    EXPECT_TRUE(Battle().IsFogOfWar(0));

    m_driver.OnceDialog(CPhaseDialog::kTemplateName,
                        [](platform::Dialog& d) { d.EndDialog(platform::kIdCancel); });
    Frame().DispatchMessage(state);
    EXPECT_EQ(ReplayErrors(), 1);
}

// Administration letters belong to the players of a session; a log that holds one (no hook
// writes them) changes nothing, and its key never reaches the file layer.
TEST_F(MessageDispatchTest, AdministrationLettersFromALogArePassedOver) {
    const std::vector<std::string> messages = {"A5",
                                               "ksecret",
                                               "q",
                                               "d1 0 Somebody",
                                               "e2 1 Somebody",
                                               "j2",
                                               "t1 2 1\n1",
                                               "u1 2 Somebody",
                                               "y1 0",
                                               "z",
                                               "c00hello"};
    for (const std::string& message : messages) {
        Frame().DispatchMessage(message);
        EXPECT_EQ(Frame().GetLocalSide(), 0) << message;
    }
    EXPECT_EQ(m_keyFrame->m_newKeys, 0);
    EXPECT_EQ(Frame().GetTurnTimerMinutes(), 0);
    EXPECT_TRUE(Frame().GetPlayers(0).IsEmpty());
    EXPECT_TRUE(Frame().GetPlayers(1).IsEmpty());
    EXPECT_TRUE(m_driver.GetMessageBoxes().empty());
}

// The other side's phase advance leaves an on-map result readable for the report delay first.
TEST_F(MessageDispatchTest, PhaseAdvanceWaitsTheReportDelayOnlyAfterAnOnMapResult) {
    for (const bool result : {false, true}) {
        if (result) {
            Frame().GetMapWindow().ShowOnMapResult("Hit", 2, 2);
        }
        const int phase = Battle().m_clock.m_phase;
        const std::uint64_t before = App().Now();
        Frame().DispatchMessage("p");
        const std::uint64_t waited = App().Now() - before;
        EXPECT_NE(Battle().m_clock.m_phase, phase) << result;
        if (result) {
            EXPECT_GE(waited, static_cast<std::uint64_t>(Frame().GetReportDelay())) << result;
        } else {
            EXPECT_LT(waited, static_cast<std::uint64_t>(Frame().GetReportDelay())) << result;
        }
    }
}

// A report of one line goes onto the map; one of several lines is shown for confirmation, and
// Cancel there stops every later one and the report delay.
TEST_F(MessageDispatchTest, ReplayedReportsUntilCancelled) {
    Frame().DispatchMessage("B2 2 One line");
    EXPECT_EQ(Frame().GetMapWindow().GetResultText(), "One line");

    std::string title;
    m_driver.OnceDialog(CReportDialog::kOkCancelTemplate, [&](platform::Dialog& d) {
        title = static_cast<CReportDialog&>(d).GetTitle();
        d.EndDialog(platform::kIdOk);
    });
    Frame().DispatchMessage("B2 2 First\nSecond\n");
    EXPECT_EQ(title, "Report");
    EXPECT_TRUE(Frame().IsShowingReplayedReports());

    m_driver.OnceDialog(CReportDialog::kOkCancelTemplate,
                        [&](platform::Dialog& d) { d.EndDialog(platform::kIdCancel); });
    Frame().DispatchMessage("B2 2 First\nSecond\n");
    EXPECT_FALSE(Frame().IsShowingReplayedReports());
    EXPECT_EQ(Frame().GetReportDelay(), 0);

    const std::size_t opened = m_driver.GetOpened().size();
    Frame().DispatchMessage("B2 2 Third\nFourth\n");
    EXPECT_EQ(m_driver.GetOpened().size(), opened);
}

}  // namespace
