// The scenario editor's frame of ScenarioEditingTest with the demo module's map, order of
// battle and parameter data loaded and shown, and the unit palette's tree at hand.
#pragma once

#include <string>

#include "game/shared/OrgTreeCtrl.h"
#include "scenario_editor/dialogs/UnitDialog.h"
#include "tests/scenario_editor/ScenarioEditingFixture.h"

class DemoEditingTest : public ScenarioEditingTest {
protected:
    void SetUp() override {
        ScenarioEditingTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        CBattle& battle = Battle();
        ASSERT_TRUE(battle.SetDataFileNames("main.map", "main.oob", "main.pdt"));
        ASSERT_TRUE(battle.LoadDataFiles());
        m_frame->RefreshAll();
        m_app.ProcessPending();
        ASSERT_NE(m_frame->GetUnitDialog(), nullptr);
        m_tree = m_frame->GetUnitDialog()->GetTree();
        ASSERT_NE(m_tree, nullptr);
    }

    COobNode* Node(const char* path) { return Battle().m_oob.FindByPath(CText(path)); }
    // The palette offers the unit.
    bool Offered(const char* path) { return m_tree->FindUnit(Node(path)) != nullptr; }
    // The status bar's message pane.
    std::string Status() { return m_frame->GetStatus().GetPaneText(0); }

    COrgTreeCtrl* m_tree = nullptr;
};
