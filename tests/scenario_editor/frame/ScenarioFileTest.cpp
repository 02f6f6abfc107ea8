// The scenario file through the editor's frame: reading, writing, the failures and New.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

#include "game/shared/OrgTreeCtrl.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Command.h"
#include "platform/ui/Dialog.h"
#include "scenario_editor/dialogs/UnitDialog.h"
#include "scenario_editor/frame/ScenarioEditorResources.h"
#include "tests/platform/MenuKeys.h"
#include "tests/scenario_editor/ScenarioEditingFixture.h"

namespace {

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
    const std::string trailer = original.substr(author);
    ASSERT_GE(first.size(), trailer.size());
    EXPECT_EQ(first.substr(first.size() - trailer.size()), trailer);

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
    m_driver.AnswerMessageBox(platform::kIdOk);

    EXPECT_FALSE(Open(path));

    ASSERT_EQ(m_driver.GetMessageBoxes().size(), 1U);
    EXPECT_EQ(m_driver.GetMessageBoxes()[0].text, "Error reading file");
    EXPECT_TRUE(m_frame->GetFileName().empty());
    EXPECT_FALSE(m_frame->IsModified());
    EXPECT_TRUE(m_frame->GetAuthor().IsEmpty());
    EXPECT_TRUE(m_frame->GetDescription().empty());
    for (int column = 0; column < Battle().m_map.GetWidth(); ++column) {
        for (int row = 0; row < Battle().m_map.GetHeight(); ++row) {
            ASSERT_EQ(Battle().GetStack(column, row), nullptr) << column << "," << row;
        }
    }
    EXPECT_TRUE(Battle().m_reinforcements.IsEmpty());
}

TEST_F(ScenarioEditingTest, TrailerOfAReadScenarioIsKeptThroughSave) {
    const std::string path = Scratch("trailer.scn");
    ASSERT_TRUE(Open("tarrow.scn"));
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
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(m_frame->WriteFile(out));
}

TEST_F(ScenarioEditingTest, ModuleFileFromAnotherFolderStopsNew) {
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
    Battle().m_clock.m_time.m_minute = 7;
    Battle().m_clock.m_turn = 5;
    const CGameClock before = Battle().m_clock;
    m_frame->SetModified(false);

    std::string shownMinute;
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

    m_driver.OnceDialog("HeaderDialog", [&](platform::Dialog& dialog) {
        dialog.SetControlText(101, "New Title");
        dialog.SetControlText(109, "12 turns");
        dialog.SetControlText(112, "-40");
        dialog.SetControlText(118, "none");
        dialog.SetControlText(121, "99999999999");
        dialog.PressButton(platform::kIdOk);
    });
    m_frame->OnScenarioHeader();
    EXPECT_EQ(Battle().m_title, "New Title");
    EXPECT_EQ(Battle().m_clock.m_time.m_minute, 5);
    EXPECT_EQ(Battle().m_clock.m_time.m_hour, before.m_time.m_hour);
    EXPECT_EQ(Battle().m_clock.m_turn, 1);
    EXPECT_EQ(Battle().m_clock.m_lastTurn, 12);
    EXPECT_EQ(Battle().m_victoryLevels[0], -40);
    EXPECT_FALSE(Battle().m_aiFlags);
    EXPECT_EQ(Battle().m_pointValues[2], 2147483647);
    EXPECT_TRUE(m_frame->IsModified());
}

// Scenario > Header, chosen from the keyboard, shows the header's turns in the status bar at once.
TEST_F(ScenarioEditingTest, TheStatusBarShowsTheHeadersTurnsAtOnce) {
    ASSERT_TRUE(m_frame->OpenScenario("tarrow.scn"));
    const std::string before = m_frame->GetStatus().GetPaneText(0);
    ASSERT_NE(before.find("Turn 1 of 16"), std::string::npos) << before;
    m_driver.OnceDialog("HeaderDialog", [&](platform::Dialog& dialog) {
        dialog.SetControlText(109, "12");
        dialog.PressButton(platform::kIdOk);
    });
    ASSERT_TRUE(
        menu_keys::ChooseMenuItem(static_cast<platform::HeadlessBackend&>(m_app.GetBackend()),
                                  m_app, *m_frame, "Scenario", 201));
    ASSERT_EQ(Battle().m_clock.m_lastTurn, 12);
    const std::string after = m_frame->GetStatus().GetPaneText(0);
    EXPECT_NE(after.find("Turn 1 of 12"), std::string::npos) << after;
}

TEST_F(ScenarioEditingTest, DescriptionDialogCutsWhatIsTyped) {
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
    ASSERT_EQ(boxes.size(), 3U);
    EXPECT_EQ(boxes[2].text, "*** No duplicate leaders ***");
    EXPECT_EQ(boxes[2].caption, "Duplicate Leader Check");
}

class CommandLineTest : public ScenarioEditingTest {
protected:
    void SetUp() override {
        m_fileName = CText("tarrow.scn");
        ScenarioEditingTest::SetUp();
    }
};

TEST_F(CommandLineTest, NamedScenarioIsReadAsOpenReadsItButSaveAsksForAName) {
    ASSERT_TRUE(CScenarioFrameCore::IsFirstPaintDone());
    EXPECT_TRUE(m_frame->GetFileName().empty());
    EXPECT_TRUE(m_frame->IsModified());
    EXPECT_EQ(m_frame->GetAuthor(), "Vondra demo module");
    EXPECT_FALSE(m_frame->GetDescription().empty());
    // Save asks for a name and keeps the author and the description; the demo file stays.
    const std::string demo = ReadAll("tarrow.scn");
    const std::string path = Scratch("named.scn");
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
    EXPECT_EQ(m_frame->GetUnitDialog()->GetTree()->FindUnit(placed->m_unit), nullptr);
}

TEST_F(ScenarioEditingTest, ACommandLineScenarioThatCannotBeReadHasItsOwnBoxes) {
    const std::string broken = Scratch("cut.scn");
    const std::string original = ReadAll("tarrow.scn");
    std::ofstream(broken, std::ios::binary) << original.substr(0, original.size() / 2) << "x\n";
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
    EXPECT_EQ(m_driver.GetMessageBoxes().size(), 2U);
}

}  // namespace
