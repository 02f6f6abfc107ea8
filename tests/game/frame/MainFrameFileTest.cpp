/*
 * Drives a real main frame against files in a scratch folder and checks which dialogs open, what
 * the status bar says and what ends up on disk. A test queues its dialog, file and message box
 * answers in the shared driver first, then creates a frame, lets it start up or sends it a
 * command, and finally compares the driver's record with the frame's state. Frames share one
 * application, one profile and one game context, so a test that makes several drops each frame
 * before the next and puts back what it changed. Battles are compared by their written form, which
 * covers whatever the battle file holds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "display/windows/MapWindow.h"
#include "game/app/GameContext.h"
#include "game/app/GameLog.h"
#include "game/dialogs/CampaignDialog.h"
#include "game/dialogs/ChooseDialog.h"
#include "game/dialogs/FileSelDialog.h"
#include "game/dialogs/PhaseDialog.h"
#include "game/frame/GameStatusBar.h"
#include "game/frame/MainFrame.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Slider.h"
#include "tests/game/MainFrameFixture.h"

namespace {

// The frame with the start-up left to the test, the play-mode commands of the Modes layer
// recorded instead of run, its loads counted and its local control settable.
class CFileFrame : public CMainFrame {
public:
    CFileFrame(const std::string& name, int mode, bool open, bool campaign, int side)
        : CMainFrame(name, mode, open, campaign, side) {}

    // Ids from kCommandNetworkHost to kCommandHotSeat are only noted and reported as handled, so a
    // start-up in those modes can be checked without a partner. Other ids take the frame's real
    // path, which the New, Open and Save tests depend on.
    bool OnCommand(int id, int code) override {
        if (id >= kCommandNetworkHost && id <= kCommandHotSeat) {
            m_modeCommands.push_back(id);
            return true;
        }
        return CMainFrame::OnCommand(id, code);
    }
    // Counts the call before passing it on, so m_loads tells how often the frame treated something
    // as loaded, whatever the base class then returns.
    bool OnBattleLoaded() override {
        ++m_loads;
        return CMainFrame::OnBattleLoaded();
    }
    // Tests flip m_local to put the frame under remote control without a connection.
    bool IsLocalControl() const override { return m_local; }

    std::vector<int> m_modeCommands;
    int m_loads = 0;
    bool m_local = true;
};

// Reads in binary, so the result can be compared byte for byte with what was written. A file that
// cannot be opened gives an empty string rather than an error, so a comparison with expected
// content is what reveals a missing file.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scratch folder with a scenario, a saved battle and a damaged copy of it; the frame's
// battle reads its map and order of battle from the data folder.
class MainFrameFileTest : public MainFrameTest {
protected:
    // The base fixture comes first because the demo battle and the frames need what it sets up.
    // The folder carries the test's name, so tests do not touch each other's files.
    void SetUp() override {
        MainFrameTest::SetUp();
        UseDataFolderBattles();
        m_folder =
            std::filesystem::path(SUITE_SCRATCH_DIR) /
            ("file-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers of a run that never reached TearDown must go: copy_file below throws when its
        // target already exists.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        std::filesystem::copy_file(std::filesystem::path(SUITE_DATA_DIR) / "tarrow.scn",
                                   Path("tarrow.scn"));
        // This battle exists only to produce the bytes of a good save. They stay in m_saved so
        // that tests can write further copies or cut them short themselves.
        CBattle battle;
        ASSERT_TRUE(StartDemoBattle(battle));
        std::ostringstream saved;
        ASSERT_TRUE(battle.WriteBattle(saved));
        m_saved = saved.str();
        std::ofstream(Path("saved.btl"), std::ios::binary) << m_saved;
        std::ofstream(Path("broken.btl"), std::ios::binary)
            << m_saved.substr(0, m_saved.size() / 2);
        // The first 200 bytes are still taken for a scenario, so reading it fails as "is damaged
        // or incomplete", while a plain text file with the same extension fails as "is not a
        // scenario".
        std::ofstream(Path("worn.scn"), std::ios::binary)
            << ReadWhole(Path("tarrow.scn")).substr(0, 200);
        // Every dialog of a new battle ends with OK unless a test says otherwise.
        m_driver.OnDialog(CChooseDialog::kTemplateName,
                          [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
        m_driver.OnDialog(CCampaignDialog::kTemplateName,
                          [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
        m_driver.OnDialog(CPhaseDialog::kTemplateName,
                          [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
        GetGameContext().firstPaint = false;
    }
    // The frame goes first, while the application that the base fixture looks after is still
    // there; the folder goes last, when no frame can use its files any more. Tests that already
    // dropped their frame lose nothing, since Drop accepts an empty m_file.
    void TearDown() override {
        Drop();
        MainFrameTest::TearDown();
        std::filesystem::remove_all(m_folder);
    }

    // Destroys the frame without ending the application (a destroyed main window quits it).
    void Drop() {
        App().SetMainWindow(nullptr);
        m_file.reset();
    }

    // An empty name gives the folder itself with a trailing separator, which the "folder as
    // scenario" case uses.
    std::string Path(const std::string& name) const { return (m_folder / name).string(); }

    // Creates and shows the frame but does not call StartUp, so a test can look at it or set it up
    // before that. Call Drop before making a second frame: the assignment to m_file destroys the
    // old one while it is still the application's main window, and that would quit the
    // application.
    CFileFrame& Make(const std::string& name = "", int mode = 0, bool open = false,
                     bool campaign = false, int side = 0) {
        m_file = std::make_unique<CFileFrame>(name, mode, open, campaign, side);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and this method
        // has to return a reference.
        EXPECT_TRUE(m_file->CreateFrame("vondra", {0, 0, 1024, 768}));
        App().SetMainWindow(m_file.get());
        m_file->Show(true);
        Pump();
        return *m_file;
    }
    std::string Status() { return m_file->GetGameStatusBar()->GetPaneText(0); }
    // The dialogs opened since the `from`-th, phase boxes left out.
    std::vector<std::string> OpenedSince(size_t from) const {
        // The index counts in the driver's full list, phase boxes included, so take `from` from
        // GetOpened().size() and not from an earlier result of this method.
        std::vector<std::string> opened;
        for (size_t i = from; i < m_driver.GetOpened().size(); ++i) {
            if (m_driver.GetOpened()[i] != CPhaseDialog::kTemplateName) {
                opened.push_back(m_driver.GetOpened()[i]);
            }
        }
        return opened;
    }
    // Holds the texts of the whole test so far; callers note the number of boxes beforehand and
    // skip that many.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : m_driver.GetMessageBoxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    // Declared before m_file, so the driver outlives a frame that is still there when the members
    // are destroyed.
    platform::DialogDriver m_driver;
    std::filesystem::path m_folder;
    std::string m_saved;
    std::unique_ptr<CFileFrame> m_file;
};

}  // namespace

// The filter, the extension and the binary flag depend on the play mode alone, while the proposed
// name and the flags depend on whether the dialog opens or saves. Mode 3, for example, proposes
// "battle.bte" when saving and nothing when opening, with "bte" as the extension both times. Modes
// 0 and 4 share one type, as do 1 and 2, the only binary ones.
TEST(BattleFileParams, TypesByPlayMode) {
    struct Case {
        int mode;
        const char* filter;
        const char* extension;
        bool binary;
    };
    const Case cases[] = {
        {0, "Battle Files (*.btl)|*.btl|", "btl", false},
        {4, "Battle Files (*.btl)|*.btl|", "btl", false},
        {3, "PBEM Battle Files (*.bte)|*.bte|", "bte", false},
        {5, "Hot Seat Battle Files (*.btt)|*.btt|", "btt", false},
        {1, "Encrypted Battle Files (*.btx)|*.btx|", "btx", true},
        {2, "Encrypted Battle Files (*.btx)|*.btx|", "btx", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const CFileDialogParams open = GetBattleFileParams(c.mode, false);
        const CFileDialogParams save = GetBattleFileParams(c.mode, true);
        for (const CFileDialogParams* params : {&open, &save}) {
            EXPECT_EQ(params->filter, c.filter);
            EXPECT_EQ(params->defaultExt, c.extension);
            EXPECT_EQ(params->binary, c.binary);
        }
        EXPECT_EQ(open.fileName, "");
        EXPECT_EQ(save.fileName, std::string("battle.") + c.extension);
        EXPECT_EQ(open.flags, platform::kFileMustExist | platform::kFileHideReadOnly |
                                  platform::kFileNoChangeDir);
        EXPECT_EQ(save.flags, platform::kFileOverwritePrompt | platform::kFileHideReadOnly |
                                  platform::kFileNoChangeDir);
    }
}

// Start mode x open flag x file name x campaign: which play-mode command starts, which dialogs
// open, and what the document holds afterwards.
TEST_F(MainFrameFileTest, StartUpMatrix) {
    // Fields down to `prompt` are the input, the rest is what must hold right after StartUp.
    struct Case {
        const char* what;
        int mode;
        bool open;
        const char* name;  // in the scratch folder; empty for none
        bool campaign;
        bool prompt;
        std::vector<int> modeCommands;
        std::vector<std::string> dialogs;
        int loads;
        const char* fileName;  // the document's afterwards, in the scratch folder
        bool modified;
        bool waiting;
    };
    const std::string open = platform::FileDialog::kOpenName;
    const std::string choose = CChooseDialog::kTemplateName;
    const std::string campaign = CCampaignDialog::kTemplateName;
    const std::string select = CFileSelDialog::kTemplateName;
    // Host and caller leave the named file alone at start-up: only their command is recorded and
    // nothing loads. Hot seat records its command and still loads, because its scenario is played
    // at once. A scenario ends up modified and nameless, whereas a battle opened with the flag
    // keeps its file name and is unmodified.
    const Case cases[] = {
        {"nothing asked", 0, false, "", false, true, {}, {select}, 0, "", false, false},
        {"no prompt", 0, false, "", false, false, {}, {}, 0, "", false, false},
        {"o alone", 0, true, "", false, true, {}, {select, open}, 0, "", false, false},
        {"scenario", 0, false, "tarrow.scn", false, true, {}, {choose}, 1, "", true, false},
        {"o battle", 0, true, "saved.btl", false, true, {}, {}, 1, "saved.btl", false, false},
        {"host waits", 1, false, "tarrow.scn", false, true, {1001}, {}, 0, "", false, true},
        {"caller", 2, true, "saved.btl", false, true, {1002}, {}, 0, "", false, false},
        {"hot seat", 5, false, "tarrow.scn", false, true, {1004}, {choose}, 1, "", true, false},
        // Saved at once; the computer's side to move has taken its first step since.
        {"campaign", 0, false, "camp", true, true, {}, {campaign}, 1, "camp.btc", true, false},
        {"campaign with o", 0, true, "camp", true, true, {}, {}, 1, "camp.btc", false, false},
        // The campaign's e-mail battle is saved at once, in the middle of the player's turn.
        {"mail camp", 3, false, "camp", true, true, {}, {campaign}, 1, "camp.btc", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Profile::Get().WriteInt("Options", "prompt", c.prompt ? 1 : 0);
        // The previous campaign case wrote its battle into this file, and copy_file does not
        // overwrite.
        std::filesystem::remove(Path("camp.btc"));
        if (c.campaign) {
            // The name passed to the frame is "camp" without an extension, yet the file is
            // camp.btc. Its content decides what the open flag may do: a scenario when a new
            // campaign battle starts, a saved battle when one is continued.
            std::filesystem::copy_file(Path(c.open ? "saved.btl" : "tarrow.scn"), Path("camp.btc"));
        }
        m_driver.CancelFileDialog();
        // Replaces the file selection's answer with Cancel, which leaves the frame without a
        // battle, as the "nothing asked" row expects.
        m_driver.OnceDialog(select,
                            [](platform::Dialog& d) { d.PressButton(platform::kIdCancel); });
        const size_t before = m_driver.GetOpened().size();
        const std::string name = *c.name ? Path(c.name) : std::string();
        CFileFrame& frame = Make(name, c.mode, c.open, c.campaign, 1);
        // The host waits from construction on, before StartUp has run; the other modes do not.
        EXPECT_EQ(frame.IsWaitingForKey(), c.mode == 1);
        EXPECT_TRUE(frame.StartUp());
        EXPECT_EQ(frame.m_modeCommands, c.modeCommands);
        EXPECT_EQ(OpenedSince(before), c.dialogs);
        EXPECT_EQ(frame.m_loads, c.loads);
        EXPECT_EQ(frame.GetFileName(), *c.fileName ? Path(c.fileName) : std::string());
        EXPECT_EQ(frame.IsModified(), c.modified);
        EXPECT_EQ(frame.IsWaitingForKey(), c.waiting);
        // Only the campaign battle by e-mail sets the state to 1. The context outlives the frame,
        // so it is cleared here or the next row would start with it.
        EXPECT_EQ(GetGameContext().campaignState, c.mode == 3 && c.campaign ? 1 : 0);
        GetGameContext().campaignState = 0;
        if (c.loads > 0) {
            EXPECT_GT(CountStackEntries(frame.GetBattle()), 0);
        }
        // The host's battle starts once its caller's key has come.
        if (c.mode == 1) {
            // The key releases the host: the load count goes from 0 to 1 and the choose dialog
            // appears, the very steps StartUp held back.
            frame.OnNewKey();
            EXPECT_FALSE(frame.IsWaitingForKey());
            EXPECT_EQ(frame.m_loads, 1);
            EXPECT_EQ(OpenedSince(before).back(), choose);
        }
        Drop();
    }
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}

TEST_F(MainFrameFileTest, CampaignBattleSavesAtOnceAndRefusesSaveAsAndNew) {
    std::filesystem::copy_file(Path("tarrow.scn"), Path("camp.btc"));
    // Takes the place of the plain OK from SetUp for one dialog. The button has to be pressed
    // before OK, since OK ends the dialog with the settings it then has.
    m_driver.OnceDialog(CCampaignDialog::kTemplateName, [](platform::Dialog& d) {
        d.PressButton(CCampaignDialog::kManual + 2);  // automatic for the player's side too
        d.PressButton(platform::kIdOk);
    });
    CFileFrame& frame = Make(Path("camp"), 0, false, true, 1);
    // The extension is already added when the frame is made, before StartUp.
    EXPECT_EQ(frame.GetStartFile(), Path("camp.btc"));
    frame.StartUp();
    // The scenario became a battle file in place of the .btc, written at once; then the
    // computer began its side's turn, which is not saved yet.
    EXPECT_TRUE(frame.GetAITurn().IsRunning());
    EXPECT_TRUE(frame.IsModified());
    // Reads the file back into a separate battle, because the frame's own battle has moved on
    // since the save and would not prove what was written. The new battle needs the data folder to
    // find its map and order of battle.
    std::istringstream written(ReadWhole(Path("camp.btc")));
    CBattle reread;
    reread.SetDataFolder(SUITE_DATA_DIR);
    ASSERT_TRUE(reread.ReadBattle(written));
    // The player's side 1 as the dialog said, without fog; the computer plays side 0 unseen.
    EXPECT_EQ(reread.GetControlMode(1), kAutomaticControl);
    EXPECT_EQ(reread.GetControlMode(0), kAutomaticControl);
    // Fog is asked of the live battle here, the control modes above of the saved one.
    EXPECT_TRUE(frame.GetBattle().IsFogOfWar(0));
    EXPECT_FALSE(frame.GetBattle().IsFogOfWar(1));

    // The status texts alone would not show that a refusal came too late, after a dialog. The
    // count must therefore be the same after the three commands.
    const size_t dialogs = m_driver.GetOpened().size();
    frame.OnCommand(kCommandSaveAs, 0);
    EXPECT_EQ(Status(), "Battle cannot be saved during campaign battle");
    frame.OnCommand(kCommandNew, 0);
    EXPECT_EQ(Status(), "New battle cannot be started during campaign battle");
    frame.OnCommand(kCommandOpen, 0);
    EXPECT_EQ(Status(), "New battle cannot be opened during campaign battle");
    EXPECT_EQ(m_driver.GetOpened().size(), dialogs);

    // Save is not refused; closing saves without asking.
    frame.SetModified(true);
    frame.OnCommand(kCommandSave, 0);
    EXPECT_FALSE(frame.IsModified());
    // Set again because the Save above cleared it; without a modified battle SaveModified would
    // have nothing to prove.
    frame.SetModified(true);
    EXPECT_TRUE(frame.SaveModified());
    EXPECT_FALSE(frame.IsModified());
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}

// StartUp is not called: the demo battle is put straight into the frame, which was made as a
// campaign frame so that SaveModified takes the campaign's path.
TEST_F(MainFrameFileTest, CampaignBattleThatCannotBeSavedIsNotLeftSilently) {
    CFileFrame& frame = Make(Path("camp"), 0, false, true, 0);
    ASSERT_TRUE(StartDemoBattle(frame.GetBattle()));
    // The folder "missing" does not exist, so the write fails each time.
    frame.SetFileName(Path("missing/camp.btc"));
    // The result of SaveModified says whether the battle may go: No keeps the player in it and
    // gives false, Yes gives it up and gives true.
    for (const int answer : {platform::kIdNo, platform::kIdYes}) {
        frame.SetModified(true);
        // Answers are used in the order they are queued: first the box for the failed write, then
        // the question checked below.
        m_driver.AnswerMessageBox(platform::kIdOk);  // the write error
        m_driver.AnswerMessageBox(answer);
        EXPECT_EQ(frame.SaveModified(), answer == platform::kIdYes);
        const auto& box = m_driver.GetMessageBoxes().back();
        EXPECT_EQ(box.text, "The campaign battle could not be saved. Exit anyway?");
        EXPECT_EQ(box.caption, "File Write Error");
        EXPECT_EQ(box.type & platform::kMessageButtonsMask, platform::kMessageYesNo);
    }
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}

// A file that fails to read, however it was opened, leaves the battle on screen as it was: the
// same battle, its own file's name, its modified flag, nothing treated as loaded and no start
// dialog asked; the box keeps its text, the status bar and the log say which file and why, and
// a later Save writes the battle's own file, never the one that failed.
TEST_F(MainFrameFileTest, AFileThatFailsToReadLeavesTheBattleAsItWas) {
    std::ofstream(Path("text.scn")) << "Dear diary,\nthe battle was lost.\n";
    std::ofstream(Path("empty.scn")).close();
    // Each row opens one unreadable file over a good, modified battle. The `texts` are the boxes
    // in order, and `answers` has one entry for each of them.
    struct Case {
        const char* what;
        std::function<void(CFileFrame&)> open;
        const char* file;  // in the scratch folder
        std::vector<std::string> texts;
        std::vector<int> answers;
        const char* reason;
        bool modified;  // afterwards; the battle was modified before
    };
    const int ok = platform::kIdOk;
    const auto battle = [&](const char* name) {
        // The name is captured by value because it is a parameter of the outer lambda, which has
        // returned by the time the row runs. The pointer stays good since it points to a string
        // literal. The inner check covers the return value, which the loop below never sees.
        return [this, name](CFileFrame& f) { EXPECT_FALSE(f.OpenBattleFile(Path(name))); };
    };
    const auto scenario = [&](const char* name) {
        return [this, name](CFileFrame& f) { EXPECT_FALSE(f.OpenScenarioToPlay(Path(name))); };
    };
    // Only the Open command ends unmodified. It asks about saving first, and the No given there
    // drops the flag before the read fails; the direct calls ask nothing and leave the flag set.
    const Case cases[] = {
        {"damaged battle file",
         battle("broken.btl"),
         "broken.btl",
         {"Error reading battle file"},
         {ok},
         "is damaged or incomplete",
         true},
        {"missing battle file",
         battle("none.btl"),
         "none.btl",
         {"Unable to open battle file"},
         {ok},
         "no such file",
         true},
        {"scenario as battle",
         battle("tarrow.scn"),
         "tarrow.scn",
         {"Error reading battle file"},
         {ok},
         "is a scenario, not a saved battle: File > New starts it",
         true},
        {"Open command",
         [&](CFileFrame& f) {
             // Queued inside the row's own function, so the other rows do not leave an unused file
             // answer behind.
             m_driver.AnswerFileDialog({Path("broken.btl")});
             f.OnCommand(kCommandOpen, 0);
         },
         "broken.btl",
         {"Do you want to save the current file?", "Error reading file"},
         {platform::kIdNo, ok},
         "is damaged or incomplete",
         false},
        {"worn scenario",
         scenario("worn.scn"),
         "worn.scn",
         {"Error reading scenario file"},
         {ok},
         "is damaged or incomplete",
         true},
        {"text named .scn",
         scenario("text.scn"),
         "text.scn",
         {"Error reading scenario file"},
         {ok},
         "is not a scenario",
         true},
        {"empty .scn",
         scenario("empty.scn"),
         "empty.scn",
         {"Error reading scenario file"},
         {ok},
         "is empty",
         true},
        {"missing scenario",
         scenario("none.scn"),
         "none.scn",
         {"Unable to open scenario file"},
         {ok},
         "no such file",
         true},
        {"folder as scenario",
         scenario(""),
         "",
         {"Error reading scenario file"},
         {ok},
         "is a folder",
         true},
    };
    std::vector<std::string> logged;
    SetGameLogSink([&](std::string_view line) { logged.emplace_back(line); });
    // The sink refers to the local `logged`. Being declared after it, this object is destroyed
    // first and takes the sink away even when an ASSERT leaves the test early, so no later log
    // line reaches a dead vector.
    struct SinkReset {
        ~SinkReset() { SetGameLogSink({}); }
    } sinkReset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFileFrame& frame = Make();
        ASSERT_TRUE(frame.OpenBattleFile(Path("saved.btl")));
        frame.SetModified(true);
        // The written form taken before the failure is the measure for both the battle in memory
        // and the file Save writes later.
        std::ostringstream before;
        ASSERT_TRUE(frame.GetBattle().WriteBattle(before));
        const size_t boxes = m_driver.GetMessageBoxes().size();
        const size_t dialogs = m_driver.GetOpened().size();
        // Opening saved.btl counted as a load, so the counter restarts here and any load seen
        // later belongs to the failed file.
        frame.m_loads = 0;
        logged.clear();
        for (const int answer : c.answers) {
            m_driver.AnswerMessageBox(answer);
        }
        c.open(frame);
        const std::vector<std::string> texts = Texts();
        // Skips the boxes of earlier rows, as the driver keeps them for the whole test.
        EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<long>(boxes), texts.end()),
                  c.texts);
        // The same line must appear in the status bar and exactly once in the log. For the first
        // row it is "Cannot read ", the full path of broken.btl, and ": is damaged or incomplete".
        const std::string line = "Cannot read " + Path(c.file) + ": " + c.reason;
        EXPECT_EQ(Status(), line);
        EXPECT_EQ(logged, std::vector<std::string>{line});
        EXPECT_EQ(frame.m_loads, 0);
        EXPECT_EQ(frame.GetFileName(), Path("saved.btl"));
        EXPECT_EQ(frame.IsModified(), c.modified);
        std::ostringstream after;
        ASSERT_TRUE(frame.GetBattle().WriteBattle(after));
        // Equal text means that nothing of the failed file got into the battle, even when the
        // reader failed halfway through.
        EXPECT_EQ(after.str(), before.str());
        // No settings are asked for a scenario that is not one.
        for (size_t i = dialogs; i < m_driver.GetOpened().size(); ++i) {
            EXPECT_NE(m_driver.GetOpened()[i], CChooseDialog::kTemplateName);
        }
        // Save writes the battle's own file.
        frame.SetModified(true);
        // Had the failed file's name been taken over, this Save would write there. Saved.btl must
        // hold the battle again, which the next row also needs when it opens it.
        frame.OnCommand(kCommandSave, 0);
        EXPECT_FALSE(frame.IsModified());
        EXPECT_EQ(ReadWhole(Path("saved.btl")), before.str());
        Drop();
    }
    // The damaged file was named in two rows and must still be the same half of the save.
    EXPECT_EQ(ReadWhole(Path("broken.btl")), m_saved.substr(0, m_saved.size() / 2));
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}

// The battle's own file, damaged since it was read, fails to read again: the battle stays, but
// Save asks for a name rather than write over the file.
TEST_F(MainFrameFileTest, ABattleWhoseOwnFileNoLongerReadsKeepsNoNameForASave) {
    CFileFrame& frame = Make();
    const std::string own = Path("own.btl");
    std::ofstream(own, std::ios::binary) << m_saved;
    ASSERT_TRUE(frame.OpenBattleFile(own));
    std::ostringstream before;
    ASSERT_TRUE(frame.GetBattle().WriteBattle(before));
    // A third of the save is enough to be known as a battle file but not to be read whole.
    const std::string damaged = m_saved.substr(0, m_saved.size() / 3);
    std::ofstream(own, std::ios::binary | std::ios::trunc) << damaged;
    m_driver.AnswerMessageBox(platform::kIdOk);
    EXPECT_FALSE(frame.OpenBattleFile(own));
    EXPECT_EQ(Status(), "Cannot read " + own + ": is damaged or incomplete");
    // This differs from a failure of some other file, where the name stays. Here the failed file
    // is the battle's own, so keeping the name would let Save replace it without asking.
    EXPECT_EQ(frame.GetFileName(), "");
    std::ostringstream after;
    ASSERT_TRUE(frame.GetBattle().WriteBattle(after));
    EXPECT_EQ(after.str(), before.str());
    // Cancelling the save dialog proves both points: Save had to ask for a name, and the damaged
    // file is left untouched.
    m_driver.CancelFileDialog();
    frame.SetModified(true);
    frame.OnCommand(kCommandSave, 0);
    EXPECT_EQ(m_driver.GetOpened().back(), platform::FileDialog::kSaveName);
    EXPECT_EQ(ReadWhole(own), damaged);
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}

// The share of the map window's pixels on screen that are not black.
static double LitMapShare(CFileFrame& frame) {
    const platform::Surface map = platform::Application::Current()->GetScreen().Crop(
        frame.GetMapWindow().GetClientScreenRect());
    int lit = 0;
    for (int y = 0; y < map.Height(); ++y) {
        for (int x = 0; x < map.Width(); ++x) {
            lit += (map.GetPixel(x, y) & platform::kRgbMask) != 0;
        }
    }
    return map.Width() * map.Height() == 0 ? 0.0 : double(lit) / (map.Width() * map.Height());
}

// At start-up there is no battle to go on with: a file named on the command line that fails
// brings the file selection back on it, nothing is drawn on the map behind it, and no name is
// kept for a Save to write over.
TEST_F(MainFrameFileTest, AStartFileThatFailsBringsTheFileSelectionBackOnIt) {
    // File Selection lists the working directory and the names below are relative, so the test
    // moves into its folder and goes back at the end.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
    std::ofstream("text.scn") << "not a scenario\n";
    struct Case {
        const char* what;
        const char* name;
        bool open;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"missing scenario", "missing.scn", false, {"Unable to open scenario file"}},
        {"text as scenario", "text.scn", false, {"Error reading scenario file"}},
        {"o with a scenario", "tarrow.scn", true, {"Error reading battle file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool newChecked = false;
        bool oldChecked = false;
        std::string selected;
        // Runs inside StartUp, so the locals it writes to are still alive. It has to read the
        // buttons and the list before Cancel ends the dialog.
        m_driver.OnceDialog(CFileSelDialog::kTemplateName, [&](platform::Dialog& d) {
            newChecked = d.IsButtonChecked(CFileSelDialog::kNew);
            oldChecked = d.IsButtonChecked(CFileSelDialog::kOld);
            const platform::ListBox* list = d.GetList(CFileSelDialog::kFiles);
            // A negative index means that no line is selected and is turned into an empty string.
            selected = list->GetCurSel() >= 0 ? list->GetString(list->GetCurSel()) : "";
            d.PressButton(platform::kIdCancel);
        });
        const size_t boxes = m_driver.GetMessageBoxes().size();
        const size_t before = m_driver.GetOpened().size();
        m_driver.AnswerMessageBox(platform::kIdOk);
        CFileFrame& frame = Make(c.name, 0, c.open);
        frame.StartUp();
        const std::vector<std::string> texts = Texts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<long>(boxes), texts.end()),
                  c.texts);
        EXPECT_EQ(OpenedSince(before), std::vector<std::string>{CFileSelDialog::kTemplateName});
        // The dialog comes back on the kind of file that was asked for: new without the open flag,
        // old with it.
        EXPECT_EQ(newChecked, !c.open);
        EXPECT_EQ(oldChecked, c.open);
        // The folder lists the failed file unless it is missing, or not of the kind chosen.
        EXPECT_EQ(selected, std::string(c.what) == "text as scenario" ? "text.scn"
                            : c.open                                  ? "broken.btl"
                                                                      : "tarrow.scn");
        EXPECT_EQ(frame.m_loads, 0);
        EXPECT_FALSE(frame.HasBattle());
        EXPECT_EQ(frame.GetFileName(), "");
        EXPECT_FALSE(frame.IsModified());
        // Searching backwards from position 0 finds the text only at the very start, so this tests
        // the prefix; the reason after the colon is left open.
        EXPECT_EQ(Status().rfind(std::string("Cannot read ") + c.name + ": ", 0), 0u) << Status();
        // Behind the dialogs the map is black: no hex of a battle that is not there.
        EXPECT_EQ(LitMapShare(frame), 0.0);
        Drop();
    }
    // Chosen again, a scenario that reads starts the battle, which the map then shows.
    m_driver.OnceDialog(CFileSelDialog::kTemplateName, [](platform::Dialog& d) {
        d.GetList(CFileSelDialog::kFiles)->SetCurSel(0);  // tarrow.scn, before text.scn
        d.PressButton(platform::kIdOk);
    });
    m_driver.AnswerMessageBox(platform::kIdOk);
    CFileFrame& frame = Make("missing.scn");
    frame.StartUp();
    EXPECT_EQ(frame.m_loads, 1);
    EXPECT_TRUE(frame.HasBattle());
    EXPECT_FALSE(frame.GetMapWindow().IsAwaitingScenario());
    // Drawn anew first, so that the pixels counted next are those of the battle just loaded.
    frame.GetMapWindow().RedrawMap(true);
    EXPECT_GT(LitMapShare(frame), 0.5);
    Drop();
    std::filesystem::current_path(previous);
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}

TEST_F(MainFrameFileTest, MissingFilesAreReportedAndKeepTheBattle) {
    CFileFrame& frame = Make();
    ASSERT_TRUE(frame.OpenBattleFile(Path("saved.btl")));
    // The number of stack entries stands for the battle's content: it must be the same after both
    // failures. The load count of 1 at the end is from the good file alone.
    const int entries = CountStackEntries(frame.GetBattle());
    EXPECT_FALSE(frame.OpenScenarioToPlay(Path("none.scn")));
    EXPECT_EQ(m_driver.GetMessageBoxes().back().text, "Unable to open scenario file");
    EXPECT_EQ(m_driver.GetMessageBoxes().back().caption, "File Read Error");
    EXPECT_FALSE(frame.OpenBattleFile(Path("none.btl")));
    EXPECT_EQ(m_driver.GetMessageBoxes().back().text, "Unable to open battle file");
    EXPECT_EQ(m_driver.GetMessageBoxes().back().caption, "File Open Error");
    EXPECT_EQ(CountStackEntries(frame.GetBattle()), entries);
    EXPECT_EQ(frame.m_loads, 1);
}

// The first row is both waiting and without local control and must report the waiting, so that
// check comes first. The second row clears the waiting and the refusal for remote control shows.
TEST_F(MainFrameFileTest, NewAndOpenRefusalsInOrder) {
    struct Case {
        bool waiting;
        bool local;
        const char* newText;
        const char* openText;
    };
    const Case cases[] = {
        {true, false, "Waiting for connection from Modem Caller",
         "Waiting for connection from Modem Caller"},
        {false, false, "Cannot start new scenario while under Remote Control",
         "Cannot read battle file while under Remote Control"},
    };
    CFileFrame& frame = Make();
    for (const Case& c : cases) {
        frame.SetWaitingForKey(c.waiting);
        frame.m_local = c.local;
        frame.OnCommand(kCommandNew, 0);
        EXPECT_EQ(Status(), c.newText);
        frame.OnCommand(kCommandOpen, 0);
        EXPECT_EQ(Status(), c.openText);
    }
    // None of the four refused commands may have got as far as a dialog.
    EXPECT_TRUE(m_driver.GetOpened().empty());
    // In control, New asks for a scenario and starts it; its file has no name yet.
    frame.SetWaitingForKey(false);
    frame.m_local = true;
    m_driver.AnswerFileDialog({Path("tarrow.scn")});
    frame.OnCommand(kCommandNew, 0);
    EXPECT_EQ(OpenedSince(0), (std::vector<std::string>{platform::FileDialog::kOpenName,
                                                        CChooseDialog::kTemplateName}));
    EXPECT_EQ(frame.m_loads, 1);
    EXPECT_TRUE(frame.IsModified());
    EXPECT_EQ(frame.GetFileName(), "");
}

// Follows the settings from the dialog into the battle. The optional rules take another way: they
// are read from the profile and must also be there afterwards.
TEST_F(MainFrameFileTest, ChooseDialogSettingsGoIntoTheBattleAndTheRulesIntoTheProfile) {
    CFileFrame& frame = Make();
    m_driver.OnceDialog(CChooseDialog::kTemplateName, [](platform::Dialog& d) {
        d.PressButton(CChooseDialog::kSide0Manual + 3);  // "Automatic with FOW"
        // The battle does not store the slider's position as it is: 130 has to arrive as -30.
        d.GetSlider(CChooseDialog::kAdvantage)->SetPos(130);
        d.PressButton(platform::kIdOk);
    });
    platform::Profile::Get().WriteInt("Options", "rules", 0x8004);
    ASSERT_TRUE(frame.OpenScenarioToPlay(Path("tarrow.scn")));
    const CBattle& battle = frame.GetBattle();
    EXPECT_EQ(battle.GetControlMode(0), kAutomaticControl);
    EXPECT_TRUE(battle.IsFogOfWar(0));
    EXPECT_EQ(battle.GetControlMode(1), kManualControl);
    EXPECT_EQ(battle.m_advantage, -30);
    EXPECT_EQ(battle.m_optionalRules, 0x8004);
    // Side 0 hidden from the player: he plays side 1.
    EXPECT_EQ(frame.GetLocalSide(), 1);
    EXPECT_EQ(platform::Profile::Get().GetInt("Options", "rules", 0), 0x8004);

    // Whatever the choose dialog ends with, its word is written for the next game.
    m_driver.OnceDialog(CChooseDialog::kTemplateName,
                        [](platform::Dialog& d) { d.PressButton(platform::kIdCancel); });
    // A different word from the first game's 0x8004 shows that the rules are read afresh for each
    // scenario. Cancel does not stop the scenario: it starts with the battle's own settings, and
    // the player is on side 0 again.
    platform::Profile::Get().WriteInt("Options", "rules", 0x0104);
    ASSERT_TRUE(frame.OpenScenarioToPlay(Path("tarrow.scn")));
    EXPECT_EQ(frame.GetBattle().m_optionalRules, 0x0104);
    EXPECT_EQ(frame.GetLocalSide(), 0);
}

TEST_F(MainFrameFileTest, SnapshotWritesTheMapOrSaysItCannot) {
    CFileFrame& frame = Make();
    ASSERT_TRUE(frame.OpenBattleFile(Path("saved.btl")));
    m_driver.AnswerFileDialog({Path("map.bmp")});
    frame.OnCommand(kCommandSnapshot, 0);
    // "BM" are the two bytes that open a Windows bitmap file, so the snapshot was really written
    // in that format.
    EXPECT_EQ(ReadWhole(Path("map.bmp")).substr(0, 2), "BM");
    // The folder in this path does not exist, so the file cannot be created and the error box must
    // come.
    m_driver.AnswerFileDialog({Path("missing/map.bmp")});
    frame.OnCommand(kCommandSnapshot, 0);
    ASSERT_FALSE(m_driver.GetMessageBoxes().empty());
    EXPECT_EQ(m_driver.GetMessageBoxes().back().text, "Error writing snapshot file");
    EXPECT_EQ(m_driver.GetMessageBoxes().back().caption, "Snapshot Error");
}

// File Selection lists the game folder: its choice replaces the battle once the old one may go.
TEST_F(MainFrameFileTest, FileSelectionStartsTheChosenScenarioOnceTheOldBattleMayGo) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
    CFileFrame& frame = Make();
    ASSERT_TRUE(frame.OpenBattleFile("saved.btl"));
    // Stays in place for both passes. OK is pressed without choosing a line, so the dialog's own
    // selection, tarrow.scn, is what gets started.
    m_driver.OnDialog(CFileSelDialog::kTemplateName,
                      [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
    // Cancel has to come first: it keeps saved.btl on hand, while No replaces the battle and
    // leaves it without a name.
    for (const int answer : {platform::kIdCancel, platform::kIdNo}) {
        SCOPED_TRACE(answer);
        frame.SetModified(true);
        frame.m_loads = 0;
        const size_t before = m_driver.GetOpened().size();
        m_driver.AnswerMessageBox(answer);  // "Do you want to save the current file?"
        frame.OnCommand(kCommandFileSelection, 0);
        // The choice is kept as the start file in both passes, even when the old battle then
        // stays.
        EXPECT_EQ(frame.GetStartFile(), "tarrow.scn");
        if (answer == platform::kIdCancel) {
            // The battle on hand stays as it was.
            EXPECT_EQ(OpenedSince(before), std::vector<std::string>{CFileSelDialog::kTemplateName});
            EXPECT_EQ(frame.GetFileName(), "saved.btl");
            EXPECT_TRUE(frame.IsModified());
        } else {
            EXPECT_EQ(OpenedSince(before),
                      (std::vector<std::string>{CFileSelDialog::kTemplateName,
                                                CChooseDialog::kTemplateName}));
            EXPECT_EQ(frame.m_loads, 1);
            EXPECT_EQ(frame.GetFileName(), "");
        }
    }
    // The frame worked with relative names, so it goes before the working directory changes back.
    Drop();
    std::filesystem::current_path(previous);
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}

TEST_F(MainFrameFileTest, ReplayAsksToSaveFirst) {
    CFileFrame& frame = Make();
    ASSERT_TRUE(frame.OpenBattleFile(Path("saved.btl")));
    frame.SetModified(true);
    const size_t before = m_driver.GetOpened().size();
    m_driver.AnswerMessageBox(platform::kIdCancel);
    frame.OnCommand(kCommandReplay, 0);
    // Cancel at the question ends the command before the file dialog. Message boxes are not part
    // of this list, so it is empty.
    EXPECT_EQ(OpenedSince(before), std::vector<std::string>());
    m_driver.AnswerMessageBox(platform::kIdNo);
    m_driver.CancelFileDialog();
    frame.OnCommand(kCommandReplay, 0);
    // `before` still fits, as the cancelled attempt opened nothing. After No the replay goes on to
    // ask for its file, and that dialog is cancelled.
    EXPECT_EQ(OpenedSince(before), std::vector<std::string>{platform::FileDialog::kOpenName});
    EXPECT_EQ(m_driver.GetUnhandled(), std::vector<std::string>());
}
