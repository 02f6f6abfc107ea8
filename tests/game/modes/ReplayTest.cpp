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
#include "tests/game/MainFrameFixture.h"

namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A frame on the demo battle, a scratch folder for the replay files and a driver that answers
// every box and file dialog.
class ReplayTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        CMainFrameCore::SetBattleFactory([] {
            auto battle = std::make_unique<CBattle>();
            battle->SetDataFolder(SUITE_DATA_DIR);
            return battle;
        });
        m_folder = fs::path(SUITE_SCRATCH_DIR) /
                   ("replay-" +
                    std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        GetGameContext().firstPaint = false;
        m_driver.OnDialog(CPhaseDialog::kTemplateName,
                          [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
    }
    void TearDown() override {
        App().SetMainWindow(nullptr);
        m_frame.reset();
        MainFrameTest::TearDown();
        fs::remove_all(m_folder);
    }

    std::string Path(const std::string& name) const { return (m_folder / name).string(); }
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

    platform::DialogDriver m_driver;
    fs::path m_folder;
};

}  // namespace

// The recording file: Cancel asks nothing more; OK creates the file, or empties one that is
// there once its overwrite is confirmed; a file that cannot be made says so.
TEST_F(ReplayTest, RecordFileIsChosenCreatedAndEmptied) {
    MakeFrame();
    CMainFrameModes& frame = Frame();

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
    MakeFrame();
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
    MakeFrame();
    CMainFrameModes& frame = Frame();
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
    MakeFrame();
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
