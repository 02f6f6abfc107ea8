/*
 * Drives the scenario editor's frame through its menu commands and checks the result in up to
 * three places: the frame's options, the state of the map window and the check mark reported for
 * the command. Commands run synchronously, so a test can assert right after ExecuteCommand. A
 * dialog runs inside that call too, which is why its handler must be queued with OnceDialog first.
 * Tests that need units load a small battle, place entries straight on the board and then select
 * or jump to them through the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/OobNode.h"
#include "game/dialogs/FindDialog.h"
#include "game/dialogs/LocationDialog.h"
#include "game/dialogs/OrgDialog.h"
#include "game/shared/OrgTreeCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "scenario_editor/frame/ScenarioFrameSettings.h"
#include "scenario_editor/frame/ScenarioFrameView.h"
#include "tests/engine/BattleFixture.h"
#include "tests/scenario_editor/EditorFixture.h"
#include "tests/scenario_editor/ScenarioEditingFixture.h"

namespace {

// Adds short helpers to the editing fixture, which supplies m_frame, m_app, m_driver and Battle().
// GoogleTest builds a new fixture object for each test, so no test relies on the switches another
// one left in its frame.
class ViewSettingsTest : public ScenarioEditingTest {
protected:
    // The engine tests' small order of battle on a 5 x 5 map of open ground, shown.
    void LoadSmallBattle() {
        // A fatal assertion returns from the function it stands in, so this helper has to return
        // void.
        ASSERT_TRUE(fixture::LoadBattle(Battle(), "view-settings",
                                        {"     ", "     ", "     ", "     ", "     "}, "full.pdt"));
        // The battle is loaded behind the frame's back, not by one of its commands, so the frame
        // is told to refresh and the pending events are worked off before a test goes on.
        m_frame->RefreshAll();
        m_app.ProcessPending();
    }
    // The path is looked up in the loaded order of battle, so LoadSmallBattle must come first.
    // Entries put on the same hex share one stack.
    CStackEntry* Put(const char* path, int column, int row) {
        return Battle().PlaceEntry(fixture::Entry(Battle().m_oob, path), column, row);
    }
    // Tests compare the returned pointer by address: a highlight passes only if it is this very
    // node, not one that looks the same.
    const COobNode* Node(const char* path) { return Battle().m_oob.FindByPath(path); }
    // Asks the frame afresh on each call, the way a menu would before it is drawn, so the answer
    // reflects the last command.
    bool Checked(int id) {
        platform::CommandState state;
        state.id = id;
        m_frame->UpdateCommand(state);
        return state.checked;
    }
    // The modifiers of the events that follow, as the application keeps them.
    void HoldAlt(bool on) {
        // The key state travels with an ordinary mouse move, and it counts only once the event has
        // been processed. It then holds for later commands, so a test that turns Alt on must turn
        // it off before checking the plain behaviour.
        Backend().MouseMove({1, 1},
                            on ? platform::Modifiers{platform::kModAlt} : platform::Modifiers{0});
        m_app.ProcessPending();
    }
    // The cast is unchecked and relies on the fixture running the application on the headless
    // backend.
    platform::HeadlessBackend& Backend() {
        return static_cast<platform::HeadlessBackend&>(m_app.GetBackend());
    }
    CMapWindow& Map() { return m_frame->GetMapWindow(); }
};

TEST_F(ViewSettingsTest, OptionItemsSwitchTheirFlagAndShowIt) {
    const struct {
        int id;
        ScenarioOption option;
    } cases[] = {
        {kCommandPromptForScenario, ScenarioOption::kPrompt},
        {kCommandBeepOnError, ScenarioOption::kBeep},
        {kCommandBlinkHotSpot, ScenarioOption::kBlink},
        {kCommandSmoothScroll, ScenarioOption::kSmooth},
        {kCommandAutoScroll, ScenarioOption::kAuto},
        {kCommandGraphicalUnitIcons, ScenarioOption::kIcons},
        {kCommandLeaderFaces, ScenarioOption::kFaces},
        {kCommandHexOutlines, ScenarioOption::kOutlines},
        {kCommandConfirmRemovals, ScenarioOption::kConfirm},
        {kCommandCompleteToolbar, ScenarioOption::kComplete},
        {kCommandAlternativeHighlighting, ScenarioOption::kHighlight},
    };
    // Each option goes through a full round trip. One that starts at 1 is checked, drops to 0 and
    // unchecked, then returns to 1. As the switch yields just 0 or 1, the last comparison also
    // demands that the starting value was one of these.
    for (const auto& c : cases) {
        const int before = m_frame->GetOption(c.option);
        EXPECT_EQ(Checked(c.id), before != 0) << c.id;
        EXPECT_TRUE(m_frame->ExecuteCommand(c.id));
        EXPECT_EQ(m_frame->GetOption(c.option), before != 0 ? 0 : 1) << c.id;
        EXPECT_EQ(Checked(c.id), before == 0) << c.id;
        m_frame->ExecuteCommand(c.id);
        EXPECT_EQ(m_frame->GetOption(c.option), before) << c.id;
    }
}

TEST_F(ViewSettingsTest, InitialViewItemsTurnLastViewOffAndFollowTheInitialView) {
    m_frame->ExecuteCommand(kCommandInitialLastView);
    EXPECT_TRUE(m_frame->IsLastView());
    EXPECT_TRUE(Checked(kCommandInitialLastView));
    // While "Last View" is on no initial view is checked, not even the stored one.
    for (int id = kCommandInitial2DZoomOutView; id <= kCommandInitial3DZoomOutView; ++id) {
        // The loop counts through the ids from the first item to the last, so it relies on the
        // initial view commands being numbered in one run.
        EXPECT_FALSE(Checked(id)) << id;
    }
    // The view modes don't follow the order of the commands, hence a table instead of arithmetic
    // on the id.
    const struct {
        int id;
        int mode;
    } cases[] = {{kCommandInitial2DZoomOutView, 2},
                 {kCommandInitial2DNormalView, 1},
                 {kCommandInitial3DNormalView, 0},
                 {kCommandInitial3DZoomOutView, 3}};
    for (const auto& c : cases) {
        // Turned on again for each row. Otherwise the first row would leave it off and the later
        // rows would prove nothing about switching it off.
        m_frame->ExecuteCommand(kCommandInitialLastView);
        m_frame->ExecuteCommand(c.id);
        EXPECT_FALSE(m_frame->IsLastView()) << c.id;
        EXPECT_EQ(m_frame->GetInitialView(), c.mode);
        for (const auto& other : cases) {
            EXPECT_EQ(Checked(other.id), other.id == c.id) << c.id << " " << other.id;
        }
        EXPECT_FALSE(Checked(kCommandInitialLastView));
    }
}

TEST_F(ViewSettingsTest, LastViewSavesTheViewShownAndTheNextStartShowsIt) {
    // Stores mode 3 as the initial view, so that the 1 expected below can only come from the view
    // on show at the end.
    m_frame->ExecuteCommand(kCommandInitial3DZoomOutView);
    m_frame->ExecuteCommand(kCommandInitialLastView);
    m_frame->ExecuteCommand(kCommand2DNormalView);
    EXPECT_EQ(Map().GetViewMode(), 1);
    m_frame->Destroy();
    m_frame.reset();
    // The two ones mean different things: "initial" holds view mode 1, the 2D normal view, while
    // "last" is the flag that is on. The default of -1 makes a missing entry fail.
    EXPECT_EQ(platform::Profile::Get().GetInt("Options", "initial", -1), 1);
    EXPECT_EQ(platform::Profile::Get().GetInt("Options", "last", -1), 1);

    // This state belongs to the class and outlives the destroyed frame, so it is reset to let the
    // second frame come up like the first one of a program run.
    CScenarioFrameCore::ResetFirstPaint();
    m_frame = std::make_unique<CScenarioFrame>(m_fileName);
    ASSERT_TRUE(m_frame->CreateFrame("Tessaline Scenario Editor", {0, 0, 800, 600}));
    // The application gets the bare address of the new frame; m_frame keeps the ownership.
    m_app.SetMainWindow(m_frame.get());
    m_app.ProcessPending();
    EXPECT_EQ(Map().GetViewMode(), 1);
    EXPECT_TRUE(Checked(kCommand2DNormalView));
    EXPECT_FALSE(Checked(kCommand3DZoomOutView));
}

TEST_F(ViewSettingsTest, InfoAreaItemsMoveTheArea) {
    for (int id = kCommandInfoAreaLeft; id <= kCommandInfoAreaBottom; ++id) {
        m_frame->ExecuteCommand(id);
        // The option holds the distance of the command from the first of the group, so the second
        // item stores 1. The ids must therefore stay consecutive and in the order of the option's
        // values.
        EXPECT_EQ(m_frame->GetOption(ScenarioOption::kInfo), id - kCommandInfoAreaLeft);
        for (int other = kCommandInfoAreaLeft; other <= kCommandInfoAreaBottom; ++other) {
            EXPECT_EQ(Checked(other), other == id) << id << " " << other;
        }
    }
    // Beside the map, then above it: the area's shape follows.
    m_frame->ExecuteCommand(kCommandInfoAreaRight);
    // Only one dimension is fixed in each place: the width when the area stands beside the map,
    // the height when it lies above.
    const platform::Rect right = m_frame->GetHexInfoArea().GetWindowRect();
    EXPECT_EQ(right.Width(), CScenarioFrameCore::kInfoWidth);
    m_frame->ExecuteCommand(kCommandInfoAreaTop);
    EXPECT_EQ(m_frame->GetHexInfoArea().GetWindowRect().Height(), CScenarioFrameCore::kInfoHeight);
}

TEST_F(ViewSettingsTest, DisplayItemsSwitchAndShowTheirState) {
    // The last column tells which way round the check mark works. The two "Off" items are checked
    // while their display is hidden: with units shown, before is true and the item unchecked;
    // after the command the units are hidden and it is checked.
    const struct {
        int id;
        bool (*shown)(const CMapWindow&);
        bool checkedWhenShown;
    } cases[] = {
        {kCommandUnitsOff, [](const CMapWindow& m) { return m.AreUnitsShown(); }, false},
        {kCommandUnitBasesOff, [](const CMapWindow& m) { return m.AreBasesShown(); }, false},
        {kCommandLeadersOnTop, [](const CMapWindow& m) { return m.AreLeadersOnTop(); }, true},
        {kCommandObjectives, [](const CMapWindow& m) { return m.AreObjectivesShown(); }, true},
        {kCommandSupplySources, [](const CMapWindow& m) { return m.AreSupplySourcesShown(); },
         true},
        {kCommandMapContours, [](const CMapWindow& m) { return m.AreContoursShown(); }, true},
    };
    for (const auto& c : cases) {
        const bool before = c.shown(Map());
        EXPECT_EQ(Checked(c.id), before == c.checkedWhenShown) << c.id;
        m_frame->ExecuteCommand(c.id);
        EXPECT_NE(c.shown(Map()), before) << c.id;
        EXPECT_EQ(Checked(c.id), before != c.checkedWhenShown) << c.id;
        m_frame->ExecuteCommand(c.id);
        EXPECT_EQ(c.shown(Map()), before) << c.id;
    }
    // Full screen hides the information area and gives the map its place.
    m_frame->ExecuteCommand(kCommandFullScreenMap);
    EXPECT_TRUE(m_frame->IsFullScreenMap());
    EXPECT_TRUE(Checked(kCommandFullScreenMap));
    EXPECT_FALSE(m_frame->GetHexInfoArea().IsVisible());
    m_frame->ExecuteCommand(kCommandFullScreenMap);
    EXPECT_TRUE(m_frame->GetHexInfoArea().IsVisible());
}

// The map holds a single range display, so choosing another one replaces it, and only choosing the
// current one again returns to none. The steps here go visible, command, none, visible, none.
TEST_F(ViewSettingsTest, RangeDisplaysSwitchOffWhenChosenAgain) {
    const int visible = CMapWindow::kOverlayVisibleHexes;
    const int command = CMapWindow::kOverlayCommandRange;
    m_frame->ExecuteCommand(kCommandVisibleHexes);
    EXPECT_EQ(Map().GetRangeDisplay(), visible);
    EXPECT_TRUE(Checked(kCommandVisibleHexes));
    EXPECT_FALSE(Checked(kCommandCommandRange));
    m_frame->ExecuteCommand(kCommandCommandRange);
    EXPECT_EQ(Map().GetRangeDisplay(), command);
    EXPECT_TRUE(Checked(kCommandCommandRange));
    m_frame->ExecuteCommand(kCommandCommandRange);
    EXPECT_EQ(Map().GetRangeDisplay(), CMapWindow::kOverlayNone);
    m_frame->ExecuteCommand(kCommandVisibleHexes);
    m_frame->ExecuteCommand(kCommandVisibleHexes);
    EXPECT_EQ(Map().GetRangeDisplay(), CMapWindow::kOverlayNone);
}

TEST_F(ViewSettingsTest, CommandRangeShowsTheFirstSelectedCommandingLeader) {
    LoadSmallBattle();
    Put(fixture::kRifles, 2, 2);
    Put(fixture::kArmyLeader, 2, 2);
    ASSERT_TRUE(Battle().GetStack(2, 2) != nullptr);
    // Both entries of the stack are selected, so the rifles are in the selection as well and the
    // command has to pick out the leader.
    const int positions[] = {0, 1};
    m_frame->SelectUnitsAt(2, 2, positions);
    m_frame->ExecuteCommand(kCommandCommandRange);
    EXPECT_EQ(Map().GetRangeDisplay(), CMapWindow::kOverlayCommandRange);
    EXPECT_EQ(Map().GetCommandRangeHex(), CHexLocation(2, 2));
}

TEST_F(ViewSettingsTest, ViewItemsAndZoomSteps) {
    const struct {
        int id;
        int mode;
    } views[] = {{kCommand2DZoomOutView, 2},
                 {kCommand2DNormalView, 1},
                 {kCommand3DNormalView, 0},
                 {kCommand3DZoomOutView, 3}};
    for (const auto& v : views) {
        m_frame->ExecuteCommand(v.id);
        EXPECT_EQ(Map().GetViewMode(), v.mode);
        for (const auto& other : views) {
            EXPECT_EQ(Checked(other.id), other.id == v.id);
        }
    }
    // From farthest to nearest the modes run 2, 1, 3, 0. Zooming in from 1 gives 3 and zooming out
    // gives 2; at the ends, 0 stays 0 going in and 2 stays 2 going out.
    const struct {
        int from;
        int in;
        int out;
    } zooms[] = {{2, 1, 2}, {1, 3, 2}, {3, 0, 1}, {0, 0, 3}};
    for (const auto& z : zooms) {
        m_frame->SetViewMode(z.from);
        m_frame->ExecuteCommand(kCommandZoomIn);
        EXPECT_EQ(Map().GetViewMode(), z.in) << z.from;
        // The zoom in has moved the view, so the start is set again. From 1 it would now stand at
        // 3, and zooming out would give 1 instead of the expected 2.
        m_frame->SetViewMode(z.from);
        m_frame->ExecuteCommand(kCommandZoomOut);
        EXPECT_EQ(Map().GetViewMode(), z.out) << z.from;
    }
}

TEST_F(ViewSettingsTest, HighlightTypesToggleAndShowTheirCheck) {
    LoadSmallBattle();
    m_frame->ExecuteCommand(1004);
    // The type is the command id less 1001: 1004 gives 3 and 1010 gives 9. A different type
    // replaces the current one, while the same one chosen again clears it.
    EXPECT_EQ(Map().GetHighlightType(), 3);
    EXPECT_TRUE(Checked(1004));
    EXPECT_FALSE(Checked(1010));
    m_frame->ExecuteCommand(1010);
    EXPECT_EQ(Map().GetHighlightType(), 9);
    EXPECT_FALSE(Checked(1004));
    m_frame->ExecuteCommand(1010);
    EXPECT_EQ(Map().GetHighlightType(), kHighlightNone);
    EXPECT_FALSE(Checked(1010));
}

TEST_F(ViewSettingsTest, OrganisationHighlightTakesTheSelectionClimbsWithAltAndClears) {
    LoadSmallBattle();
    Put(fixture::kMilitia, 2, 2);  // of the brigade's regiment 1.2.2
    const int first[] = {0};
    // Nothing selected, nothing highlighted: nothing happens.
    m_frame->ExecuteCommand(kCommandHighlightOrganization);
    EXPECT_EQ(Map().GetHighlightedNode(), nullptr);

    // With a selection and no highlight, the command takes the organisation node that the selected
    // unit belongs to.
    m_frame->SelectUnitsAt(2, 2, first);
    m_frame->ExecuteCommand(kCommandHighlightOrganization);
    EXPECT_EQ(Map().GetHighlightedNode(), Node("1.2.2"));
    EXPECT_TRUE(Checked(kCommandHighlightOrganization));

    HoldAlt(true);
    // With Alt held, each call moves the existing highlight to its parent: from 1.2.2 to 1.2, then
    // to 1.
    m_frame->ExecuteCommand(kCommandHighlightOrganization);
    EXPECT_EQ(Map().GetHighlightedNode(), Node("1.2"));
    m_frame->ExecuteCommand(kCommandHighlightOrganization);
    EXPECT_EQ(Map().GetHighlightedNode(), Node("1"));
    HoldAlt(false);
    // Without Alt, an existing highlight is cleared, even though nothing has deselected the
    // militia.
    m_frame->ExecuteCommand(kCommandHighlightOrganization);
    EXPECT_EQ(Map().GetHighlightedNode(), nullptr);
    EXPECT_FALSE(Checked(kCommandHighlightOrganization));
}

TEST_F(ViewSettingsTest, LeadersOnTopWithAltReordersTheHotSpotsStack) {
    LoadSmallBattle();
    Put(fixture::kRifles, 2, 2);
    Put(fixture::kArmyLeader, 2, 2);
    // The Alt form of the command works on the stack under the hot spot, so the hot spot must be
    // on this hex first.
    m_frame->JumpToHex(2, 2, false);
    const bool setting = Map().AreLeadersOnTop();
    HoldAlt(true);
    m_frame->ExecuteCommand(kCommandLeadersOnTop);
    HoldAlt(false);
    // Alt turns the command into a one-time reordering: the leader comes to the top of this stack
    // and the general setting keeps its value. Without Alt, the same command flips the setting.
    EXPECT_EQ(Map().AreLeadersOnTop(), setting);
    EXPECT_EQ(Battle().GetStack(2, 2)->m_unit, Node(fixture::kArmyLeader));
    m_frame->ExecuteCommand(kCommandLeadersOnTop);
    EXPECT_NE(Map().AreLeadersOnTop(), setting);
}

TEST_F(ViewSettingsTest, ShowOrganizationHighlightsOnOkAndClearsOnCancel) {
    LoadSmallBattle();
    COrgDialog* dialog = m_frame->GetOrgDialog();
    ASSERT_NE(dialog, nullptr);
    const COobNode* brigade = Node("1.2");
    // The handler captures locals by reference, which holds because the dialog opens and closes
    // within the ExecuteCommand call below.
    m_driver.OnceDialog(COrgDialog::kTemplateName, [&](platform::Dialog& d) {
        COrgTreeCtrl* tree = dialog->GetTreeCtrl();
        ASSERT_NE(tree, nullptr);
        // The row's own tree images, in cells of 18 pixels.
        ASSERT_NE(tree->GetImages(), nullptr);
        EXPECT_EQ(tree->GetImages()->GetCellSize(), (platform::Size{18, 18}));
        tree->SelectItem(tree->FindUnit(brigade));
        // Choosing reports to the map at once.
        EXPECT_EQ(Map().GetHighlightedNode(), brigade);
        d.PressButton(platform::kIdOk);
    });
    m_frame->ExecuteCommand(kCommandShowOrganization);
    EXPECT_EQ(Map().GetHighlightedNode(), brigade);

    // This run starts with the brigade still highlighted by the first. Cancelling drops the new
    // choice and doesn't bring the brigade back: no highlight is left at all.
    m_driver.OnceDialog(COrgDialog::kTemplateName, [&](platform::Dialog& d) {
        COrgTreeCtrl* tree = dialog->GetTreeCtrl();
        tree->SelectItem(tree->FindUnit(Node("1")));
        d.PressButton(platform::kIdCancel);
    });
    m_frame->ExecuteCommand(kCommandShowOrganization);
    EXPECT_EQ(Map().GetHighlightedNode(), nullptr);
    EXPECT_EQ(Map().GetHighlightType(), kHighlightNone);
}

// The organisation dialog opens whole inside the editor's window, however low its place.
TEST_F(ViewSettingsTest, TheOrganizationDialogFitsTheWindow) {
    LoadSmallBattle();
    const platform::Rect frame = m_frame->GetWindowRect();
    platform::Rect placed;
    m_driver.OnceDialog(COrgDialog::kTemplateName, [&](platform::Dialog& d) {
        // Copied while the dialog is open, since its window is no longer there to ask once the
        // command returns.
        placed = d.GetWindowRect();
        d.PressButton(platform::kIdCancel);
    });
    m_frame->ExecuteCommand(kCommandShowOrganization);
    // A rectangle that is still empty means the handler never ran, and the edge checks below would
    // then say nothing about the dialog.
    ASSERT_FALSE(placed.IsEmpty());
    EXPECT_GE(placed.left, frame.left);
    EXPECT_GE(placed.top, frame.top);
    EXPECT_LE(placed.right, frame.right);
    EXPECT_LE(placed.bottom, frame.bottom);
}

TEST_F(ViewSettingsTest, FindEndsByWhatItFound) {
    LoadSmallBattle();
    Put(fixture::kRifles, 1, 3);
    Put(fixture::kLineFoot, 1, 3);
    // Queues the answer before issuing the command, because the command returns only when the
    // dialog has closed.
    auto find = [&](const char* text) {
        m_driver.OnceDialog(CFindDialog::kTemplateName, [text](platform::Dialog& d) {
            d.SetControlText(CFindDialog::kText, text);
            d.PressButton(platform::kIdOk);
        });
        m_frame->ExecuteCommand(kCommandFindUnits);
    };
    // A reference to the driver's growing list, so the counts below add up over the whole test: a
    // size that stays the same means that the search raised no message.
    const auto& boxes = m_driver.GetMessageBoxes();

    // A text that matches nothing in the order of battle gives the first kind of error.
    find("Zulu");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.back().text, "Unable to find string in order-of-battle");
    EXPECT_EQ(boxes.back().caption, "Find Error");
    EXPECT_EQ(boxes.back().type & platform::kMessageIconMask, platform::kMessageIconWarning);

    // A match on an organisation is highlighted and needs no place on the map.
    find("First Army");
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Map().GetHighlightedNode(), Node("1"));

    // Find switches the highlight off first.
    find("Battery");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes.back().text, "Unable to find selected unit on map");
    EXPECT_EQ(boxes.back().caption, "Find Error");
    EXPECT_EQ(Map().GetHighlightedNode(), nullptr);

    // A placed unit moves the hot spot to its hex and is selected there. It was put down after the
    // rifles, so it is at position 1 of the stack, counted from 0.
    find("Line Foot");
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Map().GetHotSpot(), CHexLocation(1, 3));
    EXPECT_EQ(m_frame->GetHexInfoArea().GetSelectionList().GetSelectedItems(4),
              std::vector<int>{1});

    // Cancelled: nothing more.
    m_driver.OnceDialog(CFindDialog::kTemplateName,
                        [](platform::Dialog& d) { d.PressButton(platform::kIdCancel); });
    m_frame->ExecuteCommand(kCommandFindUnits);
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(ViewSettingsTest, LocationsShowTheNamesOnlyWhileTheDialogRuns) {
    // Starts as false, so the test also fails if the dialog never opens.
    bool shownInside = false;
    m_driver.OnceDialog(CLocationDialog::kTemplateName, [&](platform::Dialog& d) {
        shownInside = Map().AreLocationsShown();
        d.PressButton(platform::kIdOk);
    });
    m_frame->ExecuteCommand(kCommandLocations);
    EXPECT_TRUE(shownInside);
    EXPECT_FALSE(Map().AreLocationsShown());
}

}  // namespace
