// The scenario file through the editor's frame: reading, writing, the failures and New.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/shared/OrgTreeCtrl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Command.h"
#include "platform/ui/Dialog.h"
#include "scenario_editor/dialogs/UnitDialog.h"
#include "scenario_editor/frame/ScenarioEditorResources.h"
#include "tests/platform/MenuKeys.h"
#include "tests/scenario_editor/ScenarioEditingFixture.h"

namespace {

// The parameter is the name of a demo scenario, so each demo runs and fails as a test of its own.
class ScenarioFileTest : public ScenarioEditingTest,
                         public testing::WithParamInterface<const char*> {};

// The demo files are written by hand in another order than the writer's: their first save is
// the writer's form, and from then on a scenario is saved byte for byte as it was read.
TEST_P(ScenarioFileTest, DemoScenarioIsSavedAsItWasRead) {
    const std::string original = ReadAll(GetParam());
    ASSERT_FALSE(original.empty());
    ASSERT_TRUE(Open(GetParam()));
    EXPECT_EQ(m_frame->GetFileName(), GetParam());
    EXPECT_FALSE(m_frame->IsModified());
    EXPECT_EQ(m_frame->GetAuthor(), "Vondra demo module");
    const std::string first = Written();
    // The trailer comes back as it was.
    const std::size_t author = original.find("Vondra demo module\n");
    ASSERT_NE(author, std::string::npos);
    // Everything from the author's line to the end of the file is the trailer, so the description
    // after it is compared too.
    const std::string trailer = original.substr(author);
    // The sizes are unsigned: with a shorter text the subtraction below would wrap to a huge
    // offset and substr would throw.
    ASSERT_GE(first.size(), trailer.size());
    EXPECT_EQ(first.substr(first.size() - trailer.size()), trailer);

    // The scripts come back entry for entry: every entry of a demo names an organisation.
    const auto scripts = [](const std::string& text) {
        // The scripts are taken from the first line that holds just 0 up to the author's line. If
        // either mark is missing or they are in the wrong order the result is empty, and the
        // assertion below refuses that, so two empty texts cannot pass as equal.
        const std::size_t begin = text.find("\n0\n");
        const std::size_t end = text.find("Vondra demo module\n");
        return begin == std::string::npos || end == std::string::npos || end < begin
                   ? std::string()
                   : text.substr(begin, end - begin);
    };
    ASSERT_FALSE(scripts(original).empty());
    EXPECT_EQ(scripts(first), scripts(original));

    // The second round starts from the editor's own output: reading and writing it once more must
    // change nothing. The temporary stream closes at the end of its statement, so the file is
    // complete before Open reads it.
    const std::string path = Scratch(std::string("again-") + GetParam());
    std::ofstream(path, std::ios::binary) << first;
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(Written(), first);
}

INSTANTIATE_TEST_SUITE_P(Demo, ScenarioFileTest,
                         testing::Values("tarrow.scn", "corran.scn", "winter.scn"));

TEST_F(ScenarioEditingTest, FailedReadLeavesAnEmptyScenarioWithoutAName) {
    const std::string original = ReadAll("tarrow.scn");
    const std::string path = Scratch("broken.scn");
    // The body cut off inside its records.
    std::ofstream(path, std::ios::binary) << original.substr(0, original.size() / 2) << "x\n";
    // The answer is queued first because the error box comes up inside Open.
    m_driver.AnswerMessageBox(platform::kIdOk);

    EXPECT_FALSE(Open(path));

    ASSERT_EQ(m_driver.GetMessageBoxes().size(), 1U);
    EXPECT_EQ(m_driver.GetMessageBoxes()[0].text, "Error reading file");
    EXPECT_TRUE(m_frame->GetFileName().empty());
    // The title names no file; Save asks for a name and leaves the file as it was.
    EXPECT_EQ(m_frame->GetText().find("broken.scn"), std::string::npos) << m_frame->GetText();
    const std::string broken = ReadAll(path);
    const int saves = m_frame->GetSaveCount();
    // The frame is marked modified so that there is something to save, and the file dialog is
    // cancelled. Had the frame kept the path, SaveFile would have written an empty scenario over
    // broken.scn and the save count would have risen.
    m_frame->SetModified(true);
    m_driver.CancelFileDialog();
    m_frame->SaveFile();
    EXPECT_EQ(m_frame->GetSaveCount(), saves);
    EXPECT_EQ(ReadAll(path), broken);
    m_frame->SetModified(false);
    EXPECT_FALSE(m_frame->IsModified());
    EXPECT_TRUE(m_frame->GetAuthor().IsEmpty());
    EXPECT_TRUE(m_frame->GetDescription().empty());
    // Records before the cut may have been read already, so the whole map is walked for units they
    // could have left behind.
    for (int column = 0; column < Battle().m_map.GetWidth(); ++column) {
        for (int row = 0; row < Battle().m_map.GetHeight(); ++row) {
            ASSERT_EQ(Battle().GetStack(column, row), nullptr) << column << "," << row;
        }
    }
    EXPECT_TRUE(Battle().m_reinforcements.IsEmpty());
}

// A damaged scenario keeps the box's text; the status bar says which line or data file failed.
TEST_F(ScenarioEditingTest, FailedReadsSayWhereInTheStatusBar) {
    const std::string original = ReadAll("tarrow.scn");
    const auto lineStart = [&](int line) {
        std::size_t at = 0;
        for (int i = 1; i < line; ++i) {
            at = original.find('\n', at) + 1;
        }
        return at;
    };
    // The old newline stays in place, so the lines after the replaced one keep their numbers and
    // the expected status texts hold.
    const auto replaceLine = [&](int line, const std::string& text) {
        const std::size_t at = lineStart(line);
        return original.substr(0, at) + text + original.substr(original.find('\n', at));
    };
    // This folder gets a good map and parameter file beside a broken order of battle, so main.oob
    // is the one data file that can fail in the last case.
    const std::string folder = std::filesystem::path(Scratch("modules")).string();
    std::filesystem::create_directories(folder);
    for (const char* name : {"main.map", "main.pdt"}) {
        std::filesystem::copy_file(name, folder + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::ofstream(folder + "/main.oob", std::ios::binary) << "1 A broken order of battle\nZ\n";
    struct Case {
        const char* name;
        std::string text;
        std::string dataFolder;
        std::string status;
    } cases[] = {
        {"a bad record", replaceLine(20, "1 1.2.3.1 4 4 x 0 0 131072 5 13"), ".",
         "bad.scn: reading stopped at line 20"},
        {"no script section", original.substr(0, lineStart(30)), ".",
         "short.scn: reading stopped at line 30, the end of the file"},
        {"negative ammunition", replaceLine(8, "-7 30"), ".",
         "ammunition.scn: reading stopped at line 8"},
        {"a missing map", replaceLine(9, "nomap.map"), ".",
         "missing.scn: the data file nomap.map is missing"},
        {"a damaged order of battle", original, folder,
         "damaged.scn: the data file main.oob could not be read"},
    };
    // These run parallel to the cases above. The status text begins with the file's name, so a new
    // case needs its name at the same place here.
    const char* files[] = {"bad.scn", "short.scn", "ammunition.scn", "missing.scn", "damaged.scn"};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Scratch(files[index++]);
        std::ofstream(path, std::ios::binary) << c.text;
        // The folder is set before Open, which loads the data files the scenario names.
        Battle().SetDataFolder(c.dataFolder);
        m_driver.AnswerMessageBox(platform::kIdOk);
        // The driver keeps the boxes of the earlier cases, so the count is taken first and must
        // grow by exactly one.
        const std::size_t boxes = m_driver.GetMessageBoxes().size();

        EXPECT_FALSE(Open(path));

        ASSERT_EQ(m_driver.GetMessageBoxes().size(), boxes + 1);
        EXPECT_EQ(m_driver.GetMessageBoxes().back().text, "Error reading file");
        EXPECT_EQ(m_frame->GetStatus().GetPaneText(0), c.status);
    }
    Battle().SetDataFolder(".");
}

TEST_F(ScenarioEditingTest, TrailerOfAReadScenarioIsKeptThroughSave) {
    const std::string path = Scratch("trailer.scn");
    ASSERT_TRUE(Open("tarrow.scn"));
    // An empty author and an empty line in the middle of the description are the values a reader
    // could skip or take for the end. Both must survive, with "third" still at index 2.
    m_frame->SetAuthor(CText(""));
    m_frame->SetDescription({CText("first"), CText(""), CText("third")});
    const std::string written = Written();
    std::ofstream(path, std::ios::binary) << written;

    ASSERT_TRUE(Open(path));
    EXPECT_EQ(m_frame->GetAuthor(), "");
    ASSERT_EQ(m_frame->GetDescription().size(), 3U);
    EXPECT_EQ(m_frame->GetDescription()[2], "third");
    EXPECT_EQ(Written(), written);
}

TEST_F(ScenarioEditingTest, WriteAnswersTheStreamAfterTheTrailer) {
    ASSERT_TRUE(Open("tarrow.scn"));
    std::ostringstream out;
    // With badbit set beforehand every insertion fails without effect, so WriteFile can only
    // notice by asking the stream for its state.
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(m_frame->WriteFile(out));
}

TEST_F(ScenarioEditingTest, ModuleFileFromAnotherFolderStopsNew) {
    // The copy is a good map with the right name, so its folder is all that New can object to.
    const std::string elsewhere = Scratch("main.map");
    std::filesystem::copy_file("main.map", elsewhere,
                               std::filesystem::copy_options::overwrite_existing);
    m_driver.AnswerFileDialog({elsewhere});
    m_driver.AnswerMessageBox(platform::kIdOk);

    m_frame->NewFile();

    ASSERT_EQ(m_driver.GetMessageBoxes().size(), 1U);
    EXPECT_EQ(m_driver.GetMessageBoxes()[0].text, "Module files must be in the game folder");
    EXPECT_EQ(m_driver.GetMessageBoxes()[0].caption, "Startup Error");
    // No further dialog.
    for (const std::string& opened : m_driver.GetOpened()) {
        EXPECT_NE(opened, "HeaderDialog");
    }
}

TEST_F(ScenarioEditingTest, HeaderStoresOnOkOnlyWithTurnOneAndMinutesInFives) {
    ASSERT_TRUE(Open("tarrow.scn"));
    // Minute 7 is no multiple of five and turn 5 is not the first. Both differ from what OK would
    // store, so a Cancel that stores anything shows up.
    Battle().m_clock.m_time.m_minute = 7;
    Battle().m_clock.m_turn = 5;
    const CGameClock before = Battle().m_clock;
    m_frame->SetModified(false);

    std::string shownMinute;
    // Minute 7 is shown as "05", rounded down to the list's step. Cancel must drop the new title
    // and leave the turn at 5.
    m_driver.OnceDialog("HeaderDialog", [&](platform::Dialog& dialog) {
        shownMinute = dialog.GetCombo(106)->GetString(dialog.GetCombo(106)->GetCurSel());
        dialog.SetControlText(101, "New Title");
        dialog.PressButton(platform::kIdCancel);
    });
    m_frame->OnScenarioHeader();
    EXPECT_EQ(shownMinute, "05");
    EXPECT_EQ(Battle().m_clock.m_turn, 5);
    EXPECT_NE(Battle().m_title, "New Title");
    EXPECT_FALSE(m_frame->IsModified());

    // OK takes the leading number of "12 turns", keeps the sign of "-40" and reads "none" as no AI
    // flags. The next three entries are too large for an int, negative where ammunition cannot be,
    // and one below the smallest int: each is stored as 0.
    m_driver.OnceDialog("HeaderDialog", [&](platform::Dialog& dialog) {
        dialog.SetControlText(101, "New Title");
        dialog.SetControlText(109, "12 turns");
        dialog.SetControlText(112, "-40");
        dialog.SetControlText(118, "none");
        // Numbers the battle cannot hold are taken as no number: never clamped.
        dialog.SetControlText(121, "99999999999");
        dialog.SetControlText(110, "-7");
        dialog.SetControlText(111, "-2147483649");
        dialog.PressButton(platform::kIdOk);
    });
    m_frame->OnScenarioHeader();
    EXPECT_EQ(Battle().m_title, "New Title");
    // The minute was not touched in the dialog, but OK stores what the list showed, so 7 becomes
    // 5.
    EXPECT_EQ(Battle().m_clock.m_time.m_minute, 5);
    EXPECT_EQ(Battle().m_clock.m_time.m_hour, before.m_time.m_hour);
    EXPECT_EQ(Battle().m_clock.m_turn, 1);
    EXPECT_EQ(Battle().m_clock.m_lastTurn, 12);
    EXPECT_EQ(Battle().m_victoryLevels[0], -40);
    EXPECT_FALSE(Battle().m_aiFlags);
    // Edit 121 is the third value of its side in the dialog, yet it is kept at index 4 of the
    // battle's array.
    EXPECT_EQ(Battle().m_pointValues[4], 0);
    EXPECT_EQ(Battle().m_artilleryAmmunition, (std::array<int, 2>{0, 0}));
    EXPECT_TRUE(m_frame->IsModified());
}

// The dialog shows and takes each side's infantry, cavalry, artillery and supply values in
// their own fields; the file and the game's points follow what was typed.
TEST_F(ScenarioEditingTest, HeaderPointValuesGoWhereTheyAreShown) {
    ASSERT_TRUE(Open("tarrow.scn"));
    // The demo stores "10 20 20 1" for each side.
    constexpr int kEdits[2][4] = {{119, 120, 121, 1002}, {122, 123, 124, 1003}};
    std::vector<std::string> shown;
    // The old values are read before any are typed, side by side and in the order of kEdits, to
    // match the expected list below.
    m_driver.OnceDialog("HeaderDialog", [&](platform::Dialog& dialog) {
        for (const auto& side : kEdits) {
            for (int id : side) {
                shown.push_back(dialog.GetControlText(id));
            }
        }
        for (int side = 0; side < 2; ++side) {
            for (int arm = 0; arm < 4; ++arm) {
                // This gives 11 to 14 for the first side and 21 to 24 for the second. All eight
                // differ, so a value stored under the wrong arm or side is noticed.
                dialog.SetControlText(kEdits[side][arm], std::to_string(10 * side + 11 + arm));
            }
        }
        dialog.PressButton(platform::kIdOk);
    });
    m_frame->OnScenarioHeader();
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "20", "20", "1", "10", "20", "20", "1"}));

    const std::string written = Written();
    std::istringstream lines(written);
    std::string line;
    std::vector<std::string> header;
    // The two sides' values are the fourth and fifth lines. The size is asserted before they are
    // indexed, as a shorter text would leave fewer than five.
    for (int i = 0; i < 5 && std::getline(lines, line); ++i) {
        header.push_back(line);
    }
    ASSERT_EQ(header.size(), 5U);
    EXPECT_EQ(header[3], "11 12 13 14");
    EXPECT_EQ(header[4], "21 22 23 24");

    // The game's battle reads the file and counts losses with the values typed.
    CBattle game;
    std::istringstream in(written);
    ASSERT_TRUE(game.StartFromScenario(in));
    // The tallies lie in pairs by arm, first side first: 25 and 70 infantry, 50 and 25 cavalry, 2
    // and 1 guns, 1 and 3 wagons.
    game.m_lossTallies = {25, 70, 50, 25, 2, 1, 1, 3};  // men, men, guns, wagons of each side
    const std::array<CSideVictoryPoints, 2> points = game.GetVictoryPoints();
    // Men count per 25, guns singly and wagons per 10, in whole numbers rounded down. The second
    // side's infantry gives 70 * 21 / 25 = 58 rather than 58.8, and its wagons give 3 * 24 / 10 =
    // 7.
    EXPECT_EQ(points[0].m_infantryPoints, 25 * 11 / 25);
    EXPECT_EQ(points[1].m_infantryPoints, 70 * 21 / 25);
    EXPECT_EQ(points[0].m_cavalryPoints, 50 * 12 / 25);
    EXPECT_EQ(points[1].m_cavalryPoints, 25 * 22 / 25);
    EXPECT_EQ(points[0].m_artilleryPoints, 2 * 13);
    EXPECT_EQ(points[1].m_artilleryPoints, 1 * 23);
    EXPECT_EQ(points[0].m_supplyPoints, 1 * 14 / 10);
    EXPECT_EQ(points[1].m_supplyPoints, 3 * 24 / 10);

    // Opened again, the dialog shows what was typed where it was typed.
    shown.clear();
    m_driver.OnceDialog("HeaderDialog", [&](platform::Dialog& dialog) {
        for (const auto& side : kEdits) {
            for (int id : side) {
                shown.push_back(dialog.GetControlText(id));
            }
        }
        dialog.PressButton(platform::kIdCancel);
    });
    m_frame->OnScenarioHeader();
    EXPECT_EQ(shown, (std::vector<std::string>{"11", "12", "13", "14", "21", "22", "23", "24"}));
}

// Scenario > Header, chosen from the keyboard, shows the header's turns in the status bar at once.
TEST_F(ScenarioEditingTest, TheStatusBarShowsTheHeadersTurnsAtOnce) {
    ASSERT_TRUE(m_frame->OpenScenario("tarrow.scn"));
    const std::string before = m_frame->GetStatus().GetPaneText(0);
    ASSERT_NE(before.find("Turn 1 of 16"), std::string::npos) << before;
    // The demo has 16 turns, so 12 makes a difference that the status bar has to show.
    m_driver.OnceDialog("HeaderDialog", [&](platform::Dialog& dialog) {
        dialog.SetControlText(109, "12");
        dialog.PressButton(platform::kIdOk);
    });
    // The command goes through the menu by keys instead of a direct call to OnScenarioHeader, and
    // nothing here asks for a refresh before the text is read.
    ASSERT_TRUE(
        menu_keys::ChooseMenuItem(static_cast<platform::HeadlessBackend&>(m_app.GetBackend()),
                                  m_app, *m_frame, "Scenario", 201));
    ASSERT_EQ(Battle().m_clock.m_lastTurn, 12);
    const std::string after = m_frame->GetStatus().GetPaneText(0);
    EXPECT_NE(after.find("Turn 1 of 12"), std::string::npos) << after;
}

TEST_F(ScenarioEditingTest, DescriptionDialogCutsWhatIsTyped) {
    // The typed break ends the first entry, and neither half of "\r\n" may reach the second, which
    // must be exactly "rest". The 64 characters before it must not spill into an entry of their
    // own, so two entries are expected.
    m_driver.OnceDialog("DescDialog", [&](platform::Dialog& dialog) {
        dialog.SetControlText(102, "Ann");
        dialog.SetControlText(101, std::string(64, 'd') + "\r\nrest");
        dialog.PressButton(platform::kIdOk);
    });
    m_frame->OnScenarioDescription();
    EXPECT_EQ(m_frame->GetAuthor(), "Ann");
    ASSERT_EQ(m_frame->GetDescription().size(), 2U);
    EXPECT_EQ(m_frame->GetDescription()[1], "rest");
    EXPECT_TRUE(m_frame->IsModified());
}

}  // namespace

namespace {

TEST_F(ScenarioEditingTest, ScenarioMenuCommands) {
    ASSERT_TRUE(Open("tarrow.scn"));
    // Conditions: Snow then Normal leaves summer, the document modified, the checks following.
    ASSERT_TRUE(m_frame->ExecuteCommand(302));
    EXPECT_TRUE(Battle().m_winter);
    ASSERT_TRUE(m_frame->ExecuteCommand(301));
    EXPECT_FALSE(Battle().m_winter);
    EXPECT_TRUE(m_frame->IsModified());
    // UpdateCommand fills in a state by its id, which is how the menu learns what to check. The
    // two conditions exclude each other.
    platform::CommandState normal;
    normal.id = 301;
    platform::CommandState snow;
    snow.id = 302;
    m_frame->UpdateCommand(normal);
    m_frame->UpdateCommand(snow);
    EXPECT_TRUE(normal.checked);
    EXPECT_FALSE(snow.checked);

    // Restore Units asks first, and reaches the reinforcements.
    ASSERT_FALSE(Battle().m_reinforcements.IsEmpty());
    CStackEntry& waiting = *Battle().m_reinforcements.GetFirst()->m_entries.GetFirst();
    // Strength 1 stands for a worn unit. It stays after No and goes back to the unit's own
    // strength after Yes, which also shows that units still waiting off the map are restored.
    waiting.m_strength = 1;
    m_driver.AnswerMessageBox(platform::kIdNo);
    m_frame->ExecuteCommand(204);
    EXPECT_EQ(waiting.m_strength, 1);
    m_driver.AnswerMessageBox(platform::kIdYes);
    m_frame->ExecuteCommand(204);
    EXPECT_EQ(waiting.m_strength, waiting.m_unit->GetStrength());

    // Duplicate Leaders always answers.
    m_driver.AnswerMessageBox(platform::kIdOk);
    m_frame->ExecuteCommand(205);
    const auto& boxes = m_driver.GetMessageBoxes();
    // Restore Units asked twice, so the leader check's box is the third, at index 2.
    ASSERT_EQ(boxes.size(), 3U);
    EXPECT_EQ(boxes[2].text, "*** No duplicate leaders ***");
    EXPECT_EQ(boxes[2].caption, "Duplicate Leader Check");
}

class CommandLineTest : public ScenarioEditingTest {
protected:
    void SetUp() override {
        // The name has to be set before the base class's SetUp, which makes the frame that reads
        // it.
        m_fileName = CText("tarrow.scn");
        ScenarioEditingTest::SetUp();
    }
};

TEST_F(CommandLineTest, NamedScenarioIsReadAsOpenReadsItButSaveAsksForAName) {
    // The named scenario is read at the frame's first paint, so the checks below mean nothing
    // until that is done.
    ASSERT_TRUE(CScenarioFrameCore::IsFirstPaintDone());
    EXPECT_TRUE(m_frame->GetFileName().empty());
    EXPECT_TRUE(m_frame->IsModified());
    EXPECT_EQ(m_frame->GetAuthor(), "Vondra demo module");
    EXPECT_FALSE(m_frame->GetDescription().empty());
    // Save asks for a name and keeps the author and the description; the demo file stays.
    const std::string demo = ReadAll("tarrow.scn");
    const std::string path = Scratch("named.scn");
    // The frame has no file name although a scenario is loaded, so plain Save goes through the
    // file dialog and needs this answer. Only after it does the document have a name and count as
    // unmodified.
    m_driver.AnswerFileDialog({path});
    ASSERT_TRUE(m_frame->ExecuteCommand(kCommandSave));
    EXPECT_EQ(m_frame->GetFileName(), path);
    EXPECT_FALSE(m_frame->IsModified());
    EXPECT_NE(ReadAll(path).find("Vondra demo module\n"), std::string::npos);
    EXPECT_EQ(ReadAll("tarrow.scn"), demo);
    // The palette no longer offers the placed units.
    const CStackEntry* placed = nullptr;
    for (int column = 0; column < Battle().m_map.GetWidth() && !placed; ++column) {
        for (int row = 0; row < Battle().m_map.GetHeight() && !placed; ++row) {
            for (const CStackEntry* entry = Battle().GetStack(column, row); entry && !placed;
                 entry = entry->m_next) {
                placed =
                    entry->IsSupplyWagon() || entry->HasFlags(kAnonymousFlag) ? nullptr : entry;
            }
        }
    }
    ASSERT_NE(placed, nullptr);
    // The unit is on the map already, and the tree must not offer it for placing a second time.
    EXPECT_EQ(m_frame->GetUnitDialog()->GetTree()->FindUnit(placed->m_unit), nullptr);
}

TEST_F(ScenarioEditingTest, ACommandLineScenarioThatCannotBeReadHasItsOwnBoxes) {
    const std::string broken = Scratch("cut.scn");
    const std::string original = ReadAll("tarrow.scn");
    std::ofstream(broken, std::ios::binary) << original.substr(0, original.size() / 2) << "x\n";
    // The two files fail at different steps: absent.scn cannot be opened, while cut.scn opens and
    // breaks off within its records. OpenScenario words each in its own way, unlike the "Error
    // reading file" that Open shows.
    for (const auto& [path, text] : {std::pair<std::string, std::string>{
                                         Scratch("absent.scn"), "Unable to open scenario file"},
                                     {broken, "Error reading scenario file"}}) {
        SCOPED_TRACE(path);
        m_driver.AnswerMessageBox(platform::kIdOk);
        EXPECT_FALSE(m_frame->OpenScenario(path));
        ASSERT_FALSE(m_driver.GetMessageBoxes().empty());
        EXPECT_EQ(m_driver.GetMessageBoxes().back().text, text);
        EXPECT_EQ(m_driver.GetMessageBoxes().back().caption, "File Read Error");
        EXPECT_TRUE(m_frame->GetFileName().empty());
    }
    // One box for each file: a failed read must not be followed by a second, general message.
    EXPECT_EQ(m_driver.GetMessageBoxes().size(), 2U);
}

}  // namespace
