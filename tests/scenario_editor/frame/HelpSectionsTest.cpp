#include <gtest/gtest.h>

#include <string>

#include "platform/ui/HelpFile.h"
#include "platform/ui/Resources.h"
#include "scenario_editor/frame/ScenarioEditorResources.h"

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
          "OrgDialog",      "FindDialog",      "LocationDialog",    "JumpDialog"}) {
        const platform::DialogTemplate* t = platform::Resources::Get().FindDialog(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_FALSE(t->caption.empty()) << name;
        EXPECT_NE(help.Find(t->caption), nullptr) << name << ": \"" << t->caption << "\"";
    }
}

}  // namespace
