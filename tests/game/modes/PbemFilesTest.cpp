#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "engine/GameClock.h"
#include "engine/Random.h"
#include "game/app/GameContext.h"
#include "game/app/GameOptions.h"
#include "game/dialogs/PhaseDialog.h"
#include "game/modes/KeyDialog.h"
#include "game/modes/MainFrameModes.h"
#include "game/modes/ModesDialogTemplates.h"
#include "net/PbemFile.h"
#include "platform/core/Application.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHooks.h"
#include "tests/game/modes/ModesFixture.h"

namespace {

constexpr const char* kReady = "Battle file is ready to be E-Mailed to your opponent";
constexpr const char* kBidWarning = "Your opponent has placed a PBEM termination bid";
constexpr const char* kReadError = "Error reading battle file";

// A frame in play by e-mail on the demo battle, its move log starting with the whole battle,
// and a driver that answers every box and dialog.
class PbemFilesTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        RegisterModesDialogTemplates();
        UseDataFolderBattles();
        GetGameContext().firstPaint = false;
        m_driver.OnDialog(CPhaseDialog::kTemplateName,
                          [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
        NewFrame();
    }
    void NewFrame() {
        App().SetMainWindow(nullptr);
        m_frame.reset();
        MakeModesFrame();
        ASSERT_TRUE(Modes().StartPlayByEmail());
        Modes().SendFullState();
    }
    void TearDown() override {
        App().SetMainWindow(nullptr);
        m_frame.reset();
        ModesTest::TearDown();
    }

    void Encipher(bool on) { Modes().SetOption(GameOption::kEncrypt, on ? 1 : 0); }
    // The player's turn is over: the next file is for the opponent.
    void EndControl() { Modes().SetCompleted(true); }

    std::string BattleText() {
        std::ostringstream out;
        EXPECT_TRUE(Modes().GetBattle().WriteBattle(out));
        return out.str();
    }
    std::string Save() {
        std::ostringstream out;
        EXPECT_TRUE(Modes().WritePbemBattle(out));
        return out.str();
    }
    // The same through the document, into a file of the working folder: its notice comes once
    // the file is written.
    std::string SaveFile(const std::string& name) {
        const std::filesystem::path path = Folder() / name;
        Modes().SetFileName(path.string());
        EXPECT_TRUE(Modes().WriteCurrentFile());
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Load(const std::string& text) {
        std::istringstream in(text);
        return Modes().ReadPbemBattle(in);
    }
    CPbemFile Parse(const std::string& text) {
        std::istringstream in(text);
        CPbemFile file;
        EXPECT_EQ(ReadPbemFile(in, file), PbemReadResult::kRead);
        return file;
    }
    // The next key dialog gets `key` and OK; its prompt is kept.
    void TypeKey(const std::string& key) {
        m_driver.OnceDialog(CKeyDialog::kTemplate, [this, key](platform::Dialog& d) {
            m_prompts.push_back(d.GetControlText(CKeyDialog::kPrompt));
            d.SetControlText(CKeyDialog::kKey, key);
            d.PressButton(platform::kIdOk);
        });
    }
    std::size_t CountBoxes(const std::string& text) const {
        return static_cast<std::size_t>(
            std::count_if(m_driver.GetMessageBoxes().begin(), m_driver.GetMessageBoxes().end(),
                          [&](const auto& box) { return box.text == text; }));
    }
    std::size_t KeyDialogs() const {
        return static_cast<std::size_t>(std::count(
            m_driver.GetOpened().begin(), m_driver.GetOpened().end(), CKeyDialog::kTemplate));
    }
    std::string MoveLog() {
        std::ifstream in(Folder() / kMoveLogName, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void RunReplay() {
        Backend().SetAutoAdvance(true);
        const std::uint64_t limit = App().Now() + 600000;
        while (App().GetTimers().Has(Frame().GetHandle(), kReplayTimer) && App().Now() < limit) {
            const std::optional<std::uint64_t> due = App().GetTimers().NextDue();
            ASSERT_TRUE(due.has_value());
            Backend().SetTime(std::max(*due, App().Now()));
            Pump();
        }
    }

    platform::DialogDriver m_driver;
    std::vector<std::string> m_prompts;
};

// A file written in the middle of one's turn (flag 0) reopens as it was, the log going on; one
// written after the turn (flag 1) makes the reader the other side, with a fresh log that
// starts with the whole battle. Plain and enciphered alike.
TEST_F(PbemFilesTest, SavedMidTurnOrAfterItReadsBackAsTheBodySays) {
    for (const bool enciphered : {false, true}) {
        for (const int flag : {0, 1}) {
            SCOPED_TRACE(std::to_string(flag) + (enciphered ? " enciphered" : " plain"));
            NewFrame();
            Modes().LogMessage("x");
            Encipher(enciphered);
            if (enciphered) {
                TypeKey("secret zero");
            }
            if (flag == 1) {
                EndControl();
            }
            const std::string written = BattleText();
            const std::string file = Save();
            EXPECT_EQ(file.starts_with(kPbemEncipheredHeader), enciphered);
            const CPbemFile parsed = Parse(file);
            EXPECT_EQ(parsed.m_body, (CPbemBody{flag, flag, -1, -1}));
            EXPECT_EQ(parsed.m_battle, written);
            // The log goes on after the copy.
            Modes().LogMessage("y");
            EXPECT_EQ(MessageLetters(ReadLogMessages(Folder() / kMoveLogName)), "sxy");

            Modes().GetBattle().m_advantage = 37;
            if (enciphered && flag == 0) {
                TypeKey("secret zero");  // the writer's own side, protected by his key
            }
            m_driver.AnswerMessageBox(platform::kIdNo);  // no replay
            ASSERT_TRUE(Load(file));
            EXPECT_EQ(Modes().GetLocalSide(), flag);
            EXPECT_NE(Modes().GetBattle().m_advantage, 37);
            EXPECT_EQ(MessageLetters(ReadLogMessages(Folder() / kMoveLogName)),
                      flag == 0 ? "sx" : "s");
            // Side 1 reopening side 0's finished turn: nothing to play until side 0 answers.
            EXPECT_EQ(Modes().IsCompleted(), flag == 1);
            EXPECT_EQ(Modes().WasEnciphered(), enciphered);
        }
    }
    // A copy into a stream is no file to mail: only a save of the file announces it.
    EXPECT_EQ(CountBoxes(kReady), 0u);
    const auto& boxes = m_driver.GetMessageBoxes();
    EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                            [](const auto& box) {
                                return box.text.starts_with("Do you want to see the ") &&
                                       box.caption == "Replay Message";
                            }),
              2);
}

// Keys: one's own outgoing file makes the reader the other side; his empty key asks nothing;
// his own next file asks his key; reading that file as side 0 needs side 0's key exactly.
TEST_F(PbemFilesTest, KeysAreAskedForTheSideTheFileMakesThePlayer) {
    Encipher(true);
    TypeKey("key of side zero");
    EndControl();
    const std::string first = Save();
    EXPECT_EQ(KeyDialogs(), 1u);

    m_driver.AnswerMessageBox(platform::kIdNo);
    ASSERT_TRUE(Load(first));
    EXPECT_EQ(Modes().GetLocalSide(), 1);
    EXPECT_EQ(KeyDialogs(), 1u) << "an empty stored key asks nothing";
    ASSERT_TRUE(Modes().IsCompleted());

    TypeKey("key of side one");
    const std::string second = SaveFile("second.bte");
    EXPECT_EQ(KeyDialogs(), 2u);
    EXPECT_EQ(CountBoxes("End of Play-by-Email game"), 1u);
    EXPECT_EQ(Parse(second).m_body, (CPbemBody{1, 0, -1, -1}));

    // The wrong key, then Cancel: nothing changes but completed.
    const std::string before = BattleText();
    for (const bool cancel : {false, true}) {
        Modes().SetCompleted(false);
        if (cancel) {
            m_driver.OnceDialog(CKeyDialog::kTemplate,
                                [](platform::Dialog& d) { d.PressButton(platform::kIdCancel); });
        } else {
            TypeKey("key of side zerO");
        }
        EXPECT_FALSE(Load(second));
        EXPECT_TRUE(Modes().IsCompleted());
        EXPECT_EQ(Modes().GetLocalSide(), 1);
        EXPECT_EQ(BattleText(), before);
    }
    TypeKey("key of side zero");
    m_driver.AnswerMessageBox(platform::kIdNo);
    ASSERT_TRUE(Load(second));
    EXPECT_EQ(Modes().GetLocalSide(), 0);
    ASSERT_EQ(m_prompts.size(), 4u);
    EXPECT_EQ(m_prompts[1], std::string(GetSideName(1)) + " encryption key:");
    EXPECT_EQ(m_prompts[3], std::string(GetSideName(0)) + " encryption key:");
    // Both keys travel on in the next file, the reader's own not asked again.
    EndControl();
    const CPbemFile third = Parse(Save());
    EXPECT_EQ(KeyDialogs(), 5u);
    EXPECT_TRUE(third.m_keys[0] == "key of side zero");
    EXPECT_TRUE(third.m_keys[1] == "key of side one");
}

// A termination bid travels in the body: the opponent's bid warns the reader, and a file saved
// mid-turn carries it on in the opponent's place.
TEST_F(PbemFilesTest, AnOpponentsBidWarnsAndTravelsOn) {
    CPbemFile file;
    file.m_body = {1, 0, 3, -1};
    file.m_battle = BattleText();
    file.m_moveLog = "s 0\n|\n";
    std::ostringstream out;
    ASSERT_TRUE(WritePbemFile(out, file));
    m_driver.AnswerMessageBox(platform::kIdNo);
    ASSERT_TRUE(Load(out.str()));
    EXPECT_EQ(CountBoxes(kBidWarning), 1u);
    const auto& boxes = m_driver.GetMessageBoxes();
    const auto warning = std::find_if(boxes.begin(), boxes.end(),
                                      [](const auto& box) { return box.text == kBidWarning; });
    EXPECT_EQ(warning->caption, "PBEM Message");
    EXPECT_NE(warning->type & platform::kMessageIconWarning, 0u);
    EXPECT_EQ(Parse(Save()).m_body, (CPbemBody{0, 0, 3, -1}));
    EndControl();
    EXPECT_EQ(Parse(Save()).m_body, (CPbemBody{1, 1, -1, -1}));
}

// Every refused file leaves the battle, the side and the keys as they were.
TEST_F(PbemFilesTest, ARefusedFileChangesNothing) {
    EndControl();
    const std::string good = Save();
    const std::string battle = BattleText();
    const auto replaced = [&](const std::string& what, const std::string& with) {
        std::string text = good;
        text.replace(text.find(what), what.size(), with);
        return text;
    };
    const struct {
        const char* why;
        std::string text;
    } rows[] = {
        {"no middle marker", replaced(std::string(kPbemMiddle) + "\n", "")},
        {"no trailer", replaced(std::string(kPbemTrailer) + "\n", "")},
        {"side 2", replaced("1 1 -1 -1", "1 2 -1 -1")},
        {"bid 7", replaced("1 1 -1 -1", "1 1 7 -1")},
        {"a battle that does not read", replaced(battle.substr(0, 40), "garbage\n")},
    };
    Modes().GetBattle().m_advantage = 11;
    const std::string before = BattleText();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_FALSE(Load(row.text));
        EXPECT_EQ(BattleText(), before);
        EXPECT_EQ(Modes().GetLocalSide(), 0);
    }
    EXPECT_EQ(KeyDialogs(), 0u);
}

// The battle of a file that no longer reads at a replay's end: the previous battle stays and
// the player is told.
TEST_F(PbemFilesTest, AnUnreadableBattleAtTheReplaysEndKeepsThePreviousOne) {
    const std::string before = BattleText();
    Modes().SetPbemBattleForTest("not a battle\n");
    EXPECT_FALSE(Modes().LoadPbemBattleState(true, false));
    EXPECT_EQ(BattleText(), before);
    EXPECT_TRUE(Modes().IsCompleted());
    ASSERT_EQ(CountBoxes(kReadError), 1u);
    EXPECT_EQ(m_driver.GetMessageBoxes().back().caption, "File Read Error");
}

// Yes: the opponent's turn replays from the extracted log, then the file's battle is loaded;
// Cancel: the old battle stays, so the file is no longer the document, and nothing may be
// played.
TEST_F(PbemFilesTest, TheReplayQuestion) {
    EndControl();
    Modes().GetBattle().m_advantage = 21;
    const std::string file = Save();
    Modes().GetBattle().m_advantage = 5;
    m_driver.AnswerMessageBox(platform::kIdYes);
    ASSERT_TRUE(Load(file));
    EXPECT_TRUE(Modes().IsReplaying());
    RunReplay();
    EXPECT_EQ(CountBoxes("End of Battle Replay"), 1u);
    EXPECT_EQ(Modes().GetBattle().m_advantage, 21);
    EXPECT_EQ(MessageLetters(ReadLogMessages(Folder() / kMoveLogName)), "s");

    Modes().SetFileName((Folder() / "battle.bte").string());
    Modes().GetBattle().m_advantage = 5;
    const std::string before = BattleText();
    m_driver.AnswerMessageBox(platform::kIdCancel);
    ASSERT_TRUE(Load(file));
    EXPECT_FALSE(Modes().IsReplaying());
    EXPECT_EQ(BattleText(), before);
    EXPECT_TRUE(Modes().GetFileName().empty());
    EXPECT_TRUE(Modes().IsCompleted());
    EXPECT_TRUE(MoveLog().empty());
}

// Two openings of one file roll the same dice.
TEST_F(PbemFilesTest, EveryOpeningOfAFileGivesTheSameRolls) {
    EndControl();
    const std::string file = Save();
    std::vector<int> rolls;
    for (int opening = 0; opening < 2; ++opening) {
        SetRandomSeed(opening * 7919 + 1);
        Modes().SetCompleted(false);
        m_driver.AnswerMessageBox(platform::kIdNo);
        ASSERT_TRUE(Load(file));
        rolls.push_back(RandomInt(1000000));
    }
    EXPECT_EQ(rolls[0], rolls[1]);
}

// Hot seat: never enciphered, and the next player is called to the chair.
TEST_F(PbemFilesTest, HotSeatFilesAreNeverEnciphered) {
    ASSERT_TRUE(Modes().StartHotSeat());
    Modes().SendFullState();
    Encipher(true);
    EndControl();
    Modes().GetBattle().m_clock.m_side = 1;
    const std::string file = Save();
    EXPECT_TRUE(file.starts_with(kPbemPlainHeader));
    EXPECT_EQ(KeyDialogs(), 0u);
    m_driver.AnswerMessageBox(platform::kIdOk);
    m_driver.AnswerMessageBox(platform::kIdNo);
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(Modes().GetLocalSide(), 1);
    EXPECT_EQ(CountBoxes(std::string("Ready for ") + GetSideName(1) + " player"), 1u);
    EXPECT_EQ(CountBoxes(kReady), 0u);
}

// A save whose move log is gone fails, and the document's file keeps its last contents.
TEST_F(PbemFilesTest, AFailedStepFailsTheSaveAndKeepsTheOldFile) {
    const std::filesystem::path target = Folder() / "battle.bte";
    std::ofstream(target) << "the old file\n";
    Modes().SetFileName(target.string());
    std::filesystem::remove(Folder() / kMoveLogName);
    std::ostringstream out;
    EXPECT_FALSE(Modes().WritePbemBattle(out));
    EXPECT_FALSE(Modes().WriteCurrentFile());
    std::ifstream in(target);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "the old file");
    EXPECT_EQ(CountBoxes(kReady), 0u);
}

// The file for the opponent is announced once it is whole under its own name, never while it is
// still the temporary file beside it: a player who copies it at the notice mails the whole turn.
// A save in the middle of one's turn announces nothing.
TEST_F(PbemFilesTest, TheFileIsWholeUnderItsOwnNameWhenItIsAnnounced) {
    const std::filesystem::path target = Folder() / "battle.bte";
    Modes().SetFileName(target.string());
    std::vector<std::string> atNotice;
    auto boxes = platform::GetUiHooks().messageBox;
    platform::GetUiHooks().messageBox = [&](const std::string& text, const std::string& caption,
                                            unsigned type) {
        if (text == kReady) {
            std::ifstream in(target, std::ios::binary);
            CPbemFile file;
            atNotice.push_back(in.is_open() && ReadPbemFile(in, file) == PbemReadResult::kRead
                                   ? "whole"
                                   : "missing or not whole");
            for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
                if (entry.path().extension() == ".tmp") {
                    atNotice.push_back("temporary " + entry.path().filename().string());
                }
            }
        }
        return boxes(text, caption, type);
    };
    EXPECT_TRUE(Modes().WriteCurrentFile());
    EXPECT_EQ(CountBoxes(kReady), 0u);
    EndControl();
    EXPECT_TRUE(Modes().WriteCurrentFile());
    platform::GetUiHooks().messageBox = boxes;
    EXPECT_EQ(CountBoxes(kReady), 1u);
    EXPECT_EQ(atNotice, std::vector<std::string>{"whole"});
}

// A stream that takes everything into its buffer and fails when the buffer goes out, as a
// full disk does.
class CFullDiskBuffer : public std::streambuf {
public:
    CFullDiskBuffer() { setp(m_bytes.data(), m_bytes.data() + m_bytes.size()); }

protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    int sync() override { return -1; }

private:
    std::vector<char> m_bytes = std::vector<char>(1 << 20);
};

// The file for the opponent is announced only once it went out: a write that fails when the
// stream is flushed fails the save without the notice.
TEST_F(PbemFilesTest, AFileThatCouldNotBeWrittenIsNotAnnouncedAsReady) {
    EndControl();
    CFullDiskBuffer full;
    std::ostream out(&full);
    EXPECT_FALSE(Modes().WritePbemBattle(out));
    EXPECT_EQ(CountBoxes(kReady), 0u);
}

// A folder that takes no new file: the save fails before anything is written.
TEST_F(PbemFilesTest, AnUnwritableFolderKeepsTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into any folder";
    }
    std::string line;
    const std::filesystem::path locked = Folder() / "locked";
    std::filesystem::create_directory(locked);
    std::ofstream(locked / "battle.bte") << "the old file\n";
    ::chmod(locked.c_str(), 0500);
    Modes().SetFileName((locked / "battle.bte").string());
    EXPECT_FALSE(Modes().WriteCurrentFile());
    ::chmod(locked.c_str(), 0700);
    std::ifstream kept(locked / "battle.bte");
    std::getline(kept, line);
    EXPECT_EQ(line, "the old file");
}

}  // namespace
