#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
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

// Every dialog the editor opens has its Help button (the jump map, a picture of the map with
// no controls, aside), and the help explains the menu commands
// that open no dialog of their own.
TEST(ScenarioHelpSectionsTest, EveryDialogHasHelpAndEveryCommandASection) {
    RegisterScenarioEditorResources();
    for (const char* name :
         {"HeaderDialog", "DescDialog", "SetObjDialog", "SetSourceDialog", "BreastworksDialog",
          "BridgeDialog", "ReinforceDialog", "ScheduleDialog", "RelAddDialog", "ReleaseDialog",
          "UnitListDialog", "ScriptDialog", "NameDialog", "OrderDialog", "AnimDialog", "OrgDialog",
          "FindDialog", "LocationDialog"}) {
        const platform::DialogTemplate* t = platform::Resources::Get().FindDialog(name);
        ASSERT_NE(t, nullptr) << name;
        bool help = false;
        for (const platform::ControlTemplate& control : t->controls) {
            help = help || (control.id == platform::kIdHelp &&
                            control.kind == platform::ControlKind::kPushButton);
        }
        EXPECT_TRUE(help) << name;
    }
    platform::HelpFile file;
    ASSERT_TRUE(file.Load(std::string(SUITE_DATA_DIR) + "/scenedit.hlp"));
    for (const char* topic : {"Protection", "Restore Units", "Duplicate Leaders",
                              "Write OB Id's to File", "Conditions", "Settings"}) {
        const platform::HelpFile::Section* section = file.Find(topic);
        ASSERT_NE(section, nullptr) << topic;
        EXPECT_FALSE(section->text.empty()) << topic;
        EXPECT_NE(file.GetContents()->text.find(topic), std::string::npos) << topic;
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
