// A whole editing run through the editor's windows: a new scenario on the demo module, its
// header and description, units of both sides placed, saved, played by the game's reader, and
// saved again unchanged.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/shared/OrgTreeCtrl.h"
#include "platform/ui/TreeControl.h"
#include "scenario_editor/dialogs/UnitDialog.h"
#include "scenario_editor/frame/ScenarioEditorResources.h"
#include "tests/scenario_editor/ScenarioEditingFixture.h"

namespace {

TEST_F(ScenarioEditingTest, NewScenarioMadePlacedSavedAndPlayed) {
    // New: the module's three files, then the header and the description.
    m_driver.AnswerFileDialog({"main.map"});
    m_driver.AnswerFileDialog({"main.oob"});
    m_driver.AnswerFileDialog({"main.pdt"});
    m_driver.OnceDialog("HeaderDialog", [](platform::Dialog& dialog) {
        dialog.SetControlText(101, "Editing Run");
        dialog.SetControlText(109, "10");
        dialog.PressButton(platform::kIdOk);
    });
    m_driver.OnceDialog("DescDialog", [](platform::Dialog& dialog) {
        dialog.SetControlText(102, "Test Author");
        dialog.SetControlText(101, "Two battalions hold the crossing.");
        dialog.PressButton(platform::kIdOk);
    });
    ASSERT_TRUE(m_frame->ExecuteCommand(kCommandNew));
    EXPECT_TRUE(m_driver.GetMessageBoxes().empty());
    ASSERT_GT(Battle().m_map.GetWidth(), 20);
    EXPECT_EQ(Battle().m_title, "Editing Run");
    EXPECT_EQ(m_frame->GetAuthor(), "Test Author");

    // Units of both sides, through the palette; both refusals met.
    COrgTreeCtrl& tree = *m_frame->GetUnitDialog()->GetTree();
    const auto place = [&](const char* path, int column, int row) {
        platform::TreeItem* item = tree.FindUnit(Battle().m_oob.FindByPath(CText(path)));
        EXPECT_NE(item, nullptr) << path;
        if (item) {
            tree.SelectItem(item);
            m_frame->PlaceSelectedUnit(column, row);
        }
        return m_frame->GetStatus().GetPaneText(0);
    };
    place("1.2.2.2.2", 10, 10);
    place("1.2.2.2.3", 10, 10);
    EXPECT_EQ(place("1.2.3.2", 10, 10), "Placement exceeds maximum stack limitation");
    EXPECT_EQ(place("3.1", 10, 10), "Cannot mix units from different sides in same hex");
    place("3.1", 20, 10);
    place("1.2.3.2", 11, 10);
    EXPECT_EQ(Battle().GetStackList(10, 10)->GetCount(), 2U);

    // Save asks for a name.
    const std::string path = Scratch("editing-run.scn");
    std::filesystem::remove(path);
    m_driver.AnswerFileDialog({path});
    ASSERT_TRUE(m_frame->ExecuteCommand(kCommandSave));
    EXPECT_FALSE(m_frame->IsModified());
    const std::string saved = ReadAll(path);
    ASSERT_FALSE(saved.empty());
    EXPECT_NE(saved.find("Test Author\nTwo battalions hold the crossing.\n"), std::string::npos);

    // The game starts a battle from it.
    CBattle game;
    game.SetDataFolder(SUITE_DATA_DIR);
    std::ifstream in(path);
    ASSERT_TRUE(game.StartBattle(in));
    EXPECT_EQ(game.m_title, "Editing Run");
    EXPECT_EQ(game.m_clock.m_lastTurn, 10);
    EXPECT_EQ(game.GetStackList(10, 10)->GetCount(), 2U);
    EXPECT_EQ(game.GetOccupyingSide(20, 10), 1);

    // Reopened and saved: the same bytes.
    ASSERT_TRUE(Open(path));
    ASSERT_TRUE(m_frame->ExecuteCommand(kCommandSave));
    EXPECT_EQ(ReadAll(path), saved);
    EXPECT_TRUE(m_driver.GetUnhandled().empty());
}

}  // namespace
