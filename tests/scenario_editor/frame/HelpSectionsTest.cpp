#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/HelpFile.h"
#include "platform/ui/Resources.h"
#include "scenario_editor/frame/ScenarioEditorResources.h"
#include "tests/platform/HelpReferences.h"

namespace {

// Every dialog the editor opens from its hex, units, scripts and view menus is registered, and
// the help file has a section under its caption (the Help button and F1 look it up so).
TEST(ScenarioHelpSectionsTest, EveryEditingDialogsCaptionHasASection) {
    RegisterScenarioEditorResources();
    platform::HelpFile help;
    ASSERT_TRUE(help.Load(std::string(SUITE_DATA_DIR) + "/scenedit.hlp"));
    for (const char* name :
         {"SetObjDialog",   "SetSourceDialog", "BreastworksDialog", "BridgeDialog",
          "StrengthDialog", "ObjectiveDialog", "SourceDialog",      "ReinforceDialog",
          "ScheduleDialog", "RelAddDialog",    "ReleaseDialog",     "UnitListDialog",
          "ScriptDialog",   "NameDialog",      "OrderDialog",       "AnimDialog",
          "OrgDialog",      "FindDialog",      "LocationDialog",    "JumpDialog",
          "SelectionDialog"}) {
        const platform::DialogTemplate* t = platform::Resources::Get().FindDialog(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_FALSE(t->caption.empty()) << name;
        EXPECT_NE(help.Find(t->caption), nullptr) << name << ": \"" << t->caption << "\"";
    }
}

// The help names the menus and items as the editor's menu bar shows them.
TEST(ScenarioHelpSectionsTest, TheHelpNamesMenusAsTheMenuBarHasThem) {
    RegisterScenarioEditorResources();
    const platform::MenuTemplate* bar = platform::Resources::Get().FindMenu("MainMenu");
    ASSERT_NE(bar, nullptr);
    std::ifstream in(std::string(SUITE_DATA_DIR) + "/scenedit.hlp");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    EXPECT_EQ(help_references::UnknownMenuReferences(text.str(), bar->items),
              std::vector<std::string>{});
}

}  // namespace
