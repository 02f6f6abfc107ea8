#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "game/GameContext.h"
#include "game/GameStatusBar.h"
#include "game/MainFrame.h"
#include "game/PhaseDialog.h"
#include "game/modes/MainFrameModes.h"
#include "platform/core/Application.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "tests/game/modes/ModesFixture.h"

namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The frame with the ticks of the replay timer written down and its key handler at hand.
class CReplayFrame : public CModesFrame {
public:
    void Press(platform::Key key, bool repeat) { OnKeyDown({key, repeat, 0}); }

    std::vector<std::uint64_t> m_ticks;

protected:
    void OnTimer(int id) override {
        if (id == kReplayTimer) {
            m_ticks.push_back(platform::Application::Current()->Now());
        }
        CModesFrame::OnTimer(id);
    }
};

// A frame on a demo battle in a working folder of its own, and a driver that answers every box
// and file dialog.
class ReplayTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        CMainFrameCore::SetBattleFactory([] {
            auto battle = std::make_unique<CBattle>();
            battle->SetDataFolder(SUITE_DATA_DIR);
            return battle;
        });
        GetGameContext().firstPaint = false;
        m_driver.OnDialog(CPhaseDialog::kTemplateName,
                          [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
    }
    void TearDown() override {
        App().SetMainWindow(nullptr);
        m_frame.reset();
        ModesTest::TearDown();
    }

    // A new frame in place of the last one; on the named demo scenario, or with no battle.
    CReplayFrame& MakeReplayFrame(const std::string& scenario = "tarrow") {
        App().SetMainWindow(nullptr);
        m_frame.reset();
        auto frame = std::make_unique<CReplayFrame>();
        CReplayFrame& made = *frame;
        m_frame = std::move(frame);
        EXPECT_TRUE(m_frame->CreateFrame("vondra", {0, 0, 1024, 768}));
        App().SetMainWindow(m_frame.get());
        m_frame->Show(true);
        if (!scenario.empty()) {
            CBattle& battle = m_frame->GetBattle();
            std::ifstream in(std::string(SUITE_DATA_DIR) + "/" + scenario + ".scn");
            CText report;
            CPositionList arrivals;
            CPositionList releases;
            CHexList hexes;
            EXPECT_TRUE(battle.StartFromScenario(in, {0, 0}, {false, false}, report, arrivals,
                                                 releases, hexes));
            m_frame->OnBattleLoaded();
        }
        Pump();
        return made;
    }
    CReplayFrame& Replayer() { return static_cast<CReplayFrame&>(*m_frame); }

    std::string Path(const std::string& name) const { return (Folder() / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : m_driver.GetMessageBoxes()) {
            texts.push_back(box.text + " / " + box.caption);
        }
        return texts;
    }
    std::string Status() { return Frame().GetGameStatusBar()->GetPaneText(0); }
    bool ReplayTimerSet() { return App().GetTimers().Has(Frame().GetHandle(), kReplayTimer); }
    // One tick of the replay timer, as the frame's timer handler runs it.
    void Tick() {
        Frame().KillTimer(kReplayTimer);
        Frame().OnReplayTimer();
    }

    // Starts recording into `name` through "Record Battle" and its file dialog.
    void StartRecording(const std::string& name) {
        m_driver.AnswerFileDialog({Path(name)});
        Frame().OnCommand(kCommandRecordBattle, 0);
        ASSERT_EQ(Frame().GetPlayMode(), kRecordBattle);
    }
    void StopRecordingByCommand() {
        Frame().OnCommand(kCommandRecordBattle, 0);
        ASSERT_EQ(Frame().GetPlayMode(), kNormalPlay);
    }

    platform::DialogDriver m_driver;
};

}  // namespace

// The recording file: Cancel asks nothing more; OK creates the file, or empties one that is
// there once its overwrite is confirmed; a file that cannot be made says so.
TEST_F(ReplayTest, RecordFileIsChosenCreatedAndEmptied) {
    CMainFrameModes& frame = MakeReplayFrame();

    m_driver.CancelFileDialog();
    EXPECT_FALSE(frame.AskRecordFile());
    EXPECT_EQ(m_driver.GetOpened().back(), platform::FileDialog::kSaveName);

    EXPECT_TRUE(m_driver.GetMessageBoxes().empty());
    m_driver.AnswerFileDialog({Path("fresh.btr")});
    EXPECT_TRUE(frame.AskRecordFile());
    frame.StopRecording();
    EXPECT_TRUE(fs::exists(Path("fresh.btr")));

    Write("old.btr", "s0\nstale|\n");
    m_driver.AnswerFileDialog({Path("old.btr")});
    m_driver.AnswerMessageBox(platform::kIdYes);  // replace it
    EXPECT_TRUE(frame.AskRecordFile());
    frame.StopRecording();
    EXPECT_EQ(ReadWhole(Path("old.btr")), "");

    m_driver.AnswerFileDialog({Path("missing/new.btr")});
    m_driver.AnswerMessageBox(platform::kIdOk);
    EXPECT_FALSE(frame.AskRecordFile());
    EXPECT_EQ(Texts().back(), "Error opening replay file / Replay Error");
    EXPECT_EQ(frame.GetPlayMode(), kNormalPlay);
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}

TEST_F(ReplayTest, ReplayOfAMissingFileSaysSoAndStartsNothing) {
    MakeReplayFrame();
    m_driver.AnswerMessageBox(platform::kIdOk);
    Frame().StartReplay(Path("absent.btr"));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Error opening replay file / Replay Error"});
    EXPECT_FALSE(Frame().IsReplaying());
    EXPECT_FALSE(ReplayTimerSet());
}

// A log ends at its end, at a message without its "|", or at an empty message; each way the
// replay closes with its one box and "Restart Replay" is then refused.
TEST_F(ReplayTest, LogEndsTheReplayWithOneBox) {
    struct Case {
        const char* what;
        const char* log;
        int messages;  // read before the end
    };
    const Case cases[] = {
        {"empty file", "", 0},
        {"end of the log", "z|\nz|\n", 2},
        {"no closing bar", "z|\nz", 1},
        {"empty message", "z|\n|\nz|\n", 1},
        {"bar then the end of the stream", "z|", 1},
    };
    CMainFrameModes& frame = MakeReplayFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("log.btr", c.log);
        frame.StartReplay(Path("log.btr"));
        ASSERT_TRUE(frame.IsReplaying());
        EXPECT_TRUE(ReplayTimerSet());
        const std::size_t boxes = m_driver.GetMessageBoxes().size();
        int steps = 0;
        m_driver.AnswerMessageBox(platform::kIdOk);
        while (frame.IsReplaying() && steps < 10) {
            Tick();
            ++steps;
        }
        EXPECT_EQ(steps, c.messages + 1);
        ASSERT_EQ(m_driver.GetMessageBoxes().size(), boxes + 1);
        EXPECT_EQ(Texts().back(), "End of Battle Replay / Replay Message");

        frame.OnRestartReplay();
        EXPECT_EQ(Status(), "No replay file is currently open");
        EXPECT_FALSE(ReplayTimerSet());
    }
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}

// A second replay started over an open one reads its own file from the start.
TEST_F(ReplayTest, StartingAgainReopensFromTheStart) {
    MakeReplayFrame();
    Write("one.btr", "z|\nz|\nz|\n");
    Write("two.btr", "z|\n");
    m_driver.AnswerMessageBox(platform::kIdOk);
    Frame().StartReplay(Path("one.btr"));
    Tick();
    Frame().StartReplay(Path("two.btr"));
    Tick();
    EXPECT_TRUE(Frame().IsReplaying());
    Tick();
    EXPECT_FALSE(Frame().IsReplaying());
    EXPECT_EQ(Texts(), std::vector<std::string>{"End of Battle Replay / Replay Message"});
}

// Special modes refuse first, whether or not a log is open; then a missing log refuses.
TEST_F(ReplayTest, RestartRefusesInASpecialModeThenWithoutALog) {
    struct Case {
        int mode;
        bool replay;
        const char* status;
    };
    const char* special = "Restart cannot be used when special mode is on";
    const Case cases[] = {
        {kRecordBattle, false, special},
        {kPlayByEmail, true, special},
        {kNormalPlay, false, "No replay file is currently open"},
    };
    Write("log.btr", "z|\n");
    CReplayFrame& frame = MakeReplayFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        frame.SetMode(c.mode);
        ASSERT_TRUE(frame.OpenReplay(c.replay ? Path("log.btr") : ""));
        frame.OnCommand(kCommandRestartReplay, 0);
        EXPECT_EQ(Status(), c.status);
        EXPECT_FALSE(ReplayTimerSet());
    }
}

// A recording whose writes failed is reported when it stops, and play goes back to normal.
TEST_F(ReplayTest, ARecordingThatCouldNotBeWrittenIsReportedWhenItStops) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    MakeReplayFrame();
    fs::create_symlink("/dev/full", Path("full.btr"));
    m_driver.AnswerFileDialog({Path("full.btr")});
    m_driver.AnswerMessageBox(platform::kIdYes);  // replace it
    Frame().OnCommand(kCommandRecordBattle, 0);
    ASSERT_EQ(Frame().GetPlayMode(), kRecordBattle);
    m_driver.AnswerMessageBox(platform::kIdOk);
    StopRecordingByCommand();
    EXPECT_EQ(Texts().back(), "Error closing replay file / Modem Error");
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}
