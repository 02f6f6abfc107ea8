// The view layer of the game's frame and the view rules it shares with the scenario editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/sheets/ViewModes.h"
#include "display/windows/HighlightWindow.h"
#include "engine/HexMath.h"
#include "engine/OobNode.h"
#include "engine/Organisation.h"
#include "game/app/ViewRules.h"
#include "game/dialogs/FindDialog.h"
#include "game/dialogs/OrgDialog.h"
#include "game/frame/MainFrameView.h"
#include "game/shared/OrgTreeCtrl.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "tests/engine/RulesFixture.h"
#include "tests/game/OrderFrameFixture.h"

using platform::DialogDriver;

// Each row holds a mode and its neighbour on either side, running from 2D zoomed out through 2D
// normal and 3D zoomed out to 3D normal. At an end the step returns the mode itself, so zooming in
// from kView3DNormal gives kView3DNormal. A value outside these four, here 7, must come back
// unchanged both ways.
TEST(ViewRulesTest, ZoomStepsStopAtBothEnds) {
    const struct {
        int mode;
        int in;
        int out;
    } cases[] = {
        {kView2DZoomOut, kView2DNormal, kView2DZoomOut},
        {kView2DNormal, kView3DZoomOut, kView2DZoomOut},
        {kView3DZoomOut, kView3DNormal, kView2DNormal},
        {kView3DNormal, kView3DNormal, kView3DZoomOut},
        {7, 7, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZoomInViewMode(c.mode), c.in) << c.mode;
        EXPECT_EQ(ZoomOutViewMode(c.mode), c.out) << c.mode;
    }
}

// Length decides the result, not the presence of a dot. The five characters of "a.wav" leave "a",
// while ".wav" with four and "wav" with three stay whole. An empty name selects the other sentence
// altogether.
TEST(ViewRulesTest, TheMusicNameLosesItsExtensionOnlyWhenItHasRoomForOne) {
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"", "No background music is playing"},
        {"march.wav", "Background music playing is: march"},
        // A name no longer than an extension is shown whole instead of cut past its start.
        {"wav", "Background music playing is: wav"},
        {".wav", "Background music playing is: .wav"},
        {"a.wav", "Background music playing is: a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetMusicNameText(c.file), c.text) << c.file;
    }
}

namespace {

// Drives the view commands through the frame as a menu would and reads the outcome from the map
// window, the command checks and the message boxes. A test makes its frame with MakeFrameOn before
// it calls the helpers.
class ViewFrameTest : public OrderFrameTest {
protected:
    int HighlightType() { return Frame().GetMapWindow().GetHighlightType(); }
    // Asks the frame the way a menu does before it is shown: the state carries the command's id
    // in, and UpdateCommand sets the check on it.
    bool Checked(int command) {
        platform::CommandState state;
        state.id = command;
        Frame().UpdateCommand(state);
        return state.checked;
    }
    // Alt travels as real key events through the headless backend, and the pump delivers them
    // before the next command runs. A test that presses it must release it too, or later commands
    // would run with Alt still down.
    void HoldAlt(bool held) {
        if (held) {
            Backend().KeyDown(platform::Key::kAlt, platform::kModAlt);
        } else {
            Backend().KeyUp(platform::Key::kAlt);
        }
        Pump();
    }
    // Runs Find on the text, pressing OK.
    void Find(const std::string& text) {
        // The driver lives for this one search, so its message boxes are copied to m_boxes before
        // it goes out of scope. The handler has to be set before the command, because the dialog
        // opens and closes inside ExecuteCommand.
        DialogDriver driver;
        driver.OnceDialog(CFindDialog::kTemplateName, [&](platform::Dialog& d) {
            d.SetControlText(CFindDialog::kText, text);
            d.PressButton(platform::kIdOk);
        });
        Frame().ExecuteCommand(kCommandFindUnits);
        m_boxes = driver.GetMessageBoxes();
    }
    // The first placed unit of the side on the map, with its hex.
    const COobNode* FirstUnitOf(int side, CHexLocation& hex) {
        hex = FirstHexOf(side);
        for (const CStackEntry* e = Battle().GetStack(hex.m_column, hex.m_row); e; e = e->m_next) {
            if (!e->IsLeader()) {
                return e->m_unit;
            }
        }
        return nullptr;
    }

    // The boxes of the latest Find. Each call replaces them, so an empty list means that the last
    // search raised none.
    std::vector<DialogDriver::MessageBoxRecord> m_boxes;
};

// The battle of the frames made from now on plays both sides under fog of war when asked.
using CFogGameBattle = fixture::CFogBattle<CBattle>;
// Borrowed, not owned: the unique_ptr the factory returns carries the ownership. It points to the
// battle made last and may be used just as long as that battle lives.
CFogGameBattle* g_fogBattle = nullptr;
// Call this before MakeFrameOn, since a frame that already exists keeps the battle it was built
// with. The factory captures nothing and hands the battle to the test through g_fogBattle.
void UseFogBattle() {
    CMainFrameCore::SetBattleFactory([] {
        auto battle = std::make_unique<CFogGameBattle>();
        g_fogBattle = battle.get();
        return battle;
    });
}

}  // namespace

// One highlight type is shown at a time, so 814 takes over from 801 in a single step and the check
// on 801 goes with it. Repeating 814 is what returns the map to no highlight.
TEST_F(ViewFrameTest, ChoosingTheShownHighlightSwitchesItOffAndAnotherReplacesIt) {
    MakeFrameOn(kUnphased);
    EXPECT_EQ(HighlightType(), kHighlightNone);
    Frame().ExecuteCommand(801);
    EXPECT_EQ(HighlightType(), kHighlightSpotted);
    EXPECT_TRUE(Checked(801));
    Frame().ExecuteCommand(814);
    EXPECT_EQ(HighlightType(), kHighlightHasBoats);
    EXPECT_FALSE(Checked(801));
    EXPECT_TRUE(Checked(814));
    Frame().ExecuteCommand(814);
    EXPECT_EQ(HighlightType(), kHighlightNone);
    EXPECT_FALSE(Checked(814));
}

TEST_F(ViewFrameTest, OrganizationHighlightsTheSelectionAndAltClimbsOneLevel) {
    MakeFrameOn(kUnphased);
    CHexLocation hex;
    const COobNode* unit = FirstUnitOf(0, hex);
    ASSERT_NE(unit, nullptr);
    int position = 0;
    // Counts the entries ahead of the unit, so a unit standing third in the stack gets position 2.
    // The loop needs no test for the end of the stack, because FirstUnitOf found the unit in this
    // very stack.
    for (const CStackEntry* e = Battle().GetStack(hex.m_column, hex.m_row); e->m_unit != unit;
         e = e->m_next) {
        ++position;
    }
    Select(hex, {position});
    const CMapWindow& map = Frame().GetMapWindow();
    Frame().ExecuteCommand(kCommandHighlightOrganization);
    EXPECT_EQ(HighlightType(), kHighlightOrganisation);
    EXPECT_EQ(map.GetHighlightedNode(), unit);
    // Alt is down for this one command. With the unit already highlighted, the command moves the
    // highlight to the parent instead of switching it off.
    HoldAlt(true);
    Frame().ExecuteCommand(kCommandHighlightOrganization);
    HoldAlt(false);
    EXPECT_EQ(map.GetHighlightedNode(), static_cast<const COobNode*>(unit->m_parent));
    // Without Alt the repeated command switches the highlight off, even though the node shown is
    // now the parent and not the selected unit.
    Frame().ExecuteCommand(kCommandHighlightOrganization);
    EXPECT_EQ(HighlightType(), kHighlightNone);
}

TEST_F(ViewFrameTest, ZoomStopsAtBothEndsAndTheViewCommandsCheckTheMode) {
    // Has to be written before the frame is made, because the map window takes its first view mode
    // from the profile.
    platform::Profile::Get().WriteInt("Options", "initial", kView2DNormal);
    MakeFrameOn(kUnphased);
    const CMapWindow& map = Frame().GetMapWindow();
    // The window comes up in the profile's view.
    EXPECT_EQ(map.GetViewMode(), kView2DNormal);
    EXPECT_TRUE(Checked(kCommand2DNormalView));
    Frame().ExecuteCommand(kCommand3DNormalView);
    // The map is already at the closest view, so this zoom must leave both the mode and its check
    // alone.
    Frame().ExecuteCommand(kCommandZoomIn);
    EXPECT_EQ(map.GetViewMode(), kView3DNormal);
    EXPECT_TRUE(Checked(kCommand3DNormalView));
    EXPECT_FALSE(Checked(kCommand2DNormalView));
    Frame().ExecuteCommand(kCommandZoomOut);
    EXPECT_EQ(map.GetViewMode(), kView3DZoomOut);
    EXPECT_TRUE(Checked(kCommand3DZoomOutView));
    Frame().ExecuteCommand(kCommand2DZoomOutView);
    Frame().ExecuteCommand(kCommandZoomOut);
    EXPECT_EQ(map.GetViewMode(), kView2DZoomOut);
    Frame().ExecuteCommand(kCommandZoomIn);
    EXPECT_EQ(map.GetViewMode(), kView2DNormal);
}

TEST_F(ViewFrameTest, AViewChangeWithAltKeepsTheViewsCentreInsteadOfTheHotSpot) {
    MakeFrameOn(kUnphased);
    CMapWindow& map = Frame().GetMapWindow();
    const CHexLocation corner(0, 0);
    // The scroll position plus half the visible hexes, rounded down: scrolled to column 10 with 7
    // columns visible, the centre column is 13. It is worked out afresh at each call, since a view
    // change alters both the scroll position and the visible count.
    auto centre = [&] {
        const platform::Size visible = map.GetVisibleCount();
        return CHexLocation(map.GetScrollX() + visible.width / 2,
                            map.GetScrollY() + visible.height / 2);
    };
    for (const bool alt : {true, false}) {
        // Each pass starts again from the zoomed-out view. Otherwise the second pass would already
        // be in the normal 3D view and the command below would change nothing.
        SCOPED_TRACE(alt);
        // The hot spot in a corner, the wide view on the far side of the map.
        Frame().ExecuteCommand(kCommand3DZoomOutView);
        Frame().MoveHotSpot(corner.m_column, corner.m_row);
        // Scrolling comes after the hot spot is moved, so the view ends on the far side whatever
        // that move did to it.
        map.ScrollTo(map.GetHorzMax(), map.GetVertMax());
        const CHexLocation before = centre();
        // Guards the checks below. On a map so small that the two places nearly met, keeping the
        // centre and returning to the hot spot would look the same.
        ASSERT_GT(HexDistance(before, corner), 2);
        HoldAlt(alt);
        Frame().ExecuteCommand(kCommand3DNormalView);
        HoldAlt(false);
        ASSERT_EQ(map.GetViewMode(), kView3DNormal);
        if (alt) {
            // One hex of slack allows for the rounding in centre(), as the two views show
            // different numbers of hexes.
            EXPECT_LE(HexDistance(centre(), before), 1);
        } else {
            EXPECT_GT(HexDistance(centre(), before), 1);
            // Following the hot spot at (0, 0) brings the view back to the very start of the map,
            // so both scroll positions are zero.
            EXPECT_EQ(map.GetScrollX(), 0);
            EXPECT_EQ(map.GetScrollY(), 0);
        }
        EXPECT_EQ(map.GetHotSpot(), corner);
    }
}

TEST_F(ViewFrameTest, ShowOrganizationTalliesFirstAndHighlightsTheChoiceOnlyOnOk) {
    MakeFrameOn(kUnphased);
    CHexLocation hex;
    const COobNode* unit = FirstUnitOf(0, hex);
    ASSERT_NE(unit, nullptr);
    const COobNode* brigade = unit->m_parent;
    // Cancel has to come first: it is checked by the absence of a highlight, and the OK pass
    // leaves one behind.
    for (const int button : {platform::kIdCancel, platform::kIdOk}) {
        // Emptied on each pass, so that a tally found inside the dialog proves the command made it
        // before the dialog opened.
        Battle().m_strengthTallies.RemoveAll();
        DialogDriver driver;
        driver.OnceDialog(COrgDialog::kTemplateName, [&](platform::Dialog& d) {
            EXPECT_NE(Battle().m_strengthTallies.GetFirst(), nullptr);
            COrgTreeCtrl* tree = Frame().GetOrgDialog()->GetTreeCtrl();
            ASSERT_NE(tree, nullptr);
            tree->SelectItem(tree->FindUnit(brigade));
            d.PressButton(button);
        });
        Frame().ExecuteCommand(kCommandShowOrganization);
        EXPECT_EQ(driver.GetOpened(), std::vector<std::string>{COrgDialog::kTemplateName});
        if (button == platform::kIdOk) {
            EXPECT_EQ(HighlightType(), kHighlightOrganisation);
            EXPECT_EQ(Frame().GetMapWindow().GetHighlightedNode(), brigade);
        } else {
            EXPECT_EQ(HighlightType(), kHighlightNone) << button;
        }
    }
}

// Each command is compared with its own state beforehand, so the test doesn't depend on which
// displays start switched on. The second run puts the display back before the next command is
// tried.
TEST_F(ViewFrameTest, DisplayCommandsFlipTheMapAndTheirChecksFollow) {
    MakeFrameOn(kUnphased);
    for (const int command :
         {kCommandUnitsOff, kCommandUnitBasesOff, kCommandLeadersOnTop, kCommandObjectives,
          kCommandSupplySources, kCommandVisibleHexes, kCommandCommandRange, kCommandFullScreenMap,
          kCommandMapContours, kCommandAiOrders}) {
        const bool before = Checked(command);
        Frame().ExecuteCommand(command);
        EXPECT_NE(Checked(command), before) << command;
        Frame().ExecuteCommand(command);
        EXPECT_EQ(Checked(command), before) << command;
    }
}

TEST_F(ViewFrameTest, NextStackVisitsUnitsUntilAllHaveBeenConsidered) {
    MakeFrameOn(kUnphased);
    DialogDriver driver;
    std::vector<CHexLocation> visited;
    // The limit of 500 keeps the test from running forever if the closing message never comes. The
    // call that raises the message also records its hot spot: with three stacks to visit there are
    // four entries, the fourth equal to the third.
    for (int i = 0; i < 500 && driver.GetMessageBoxes().empty(); ++i) {
        Frame().ExecuteCommand(kCommandNextStack);
        visited.push_back(Frame().GetMapWindow().GetHotSpot());
    }
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].text, "All units have been considered");
    EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "Next Stack Dialog");
    ASSERT_GE(visited.size(), 2u);
    // Every jump went to an own unit; the last call left the hot spot where it was.
    for (std::size_t i = 0; i + 1 < visited.size(); ++i) {
        EXPECT_EQ(Battle().GetOccupyingSide(visited[i].m_column, visited[i].m_row),
                  Battle().m_clock.m_side);
    }
    EXPECT_EQ(visited.back(), visited[visited.size() - 2]);
}

TEST_F(ViewFrameTest, NextStackIsRefusedUnderFogOfWarAndRemoteControl) {
    UseFogBattle();
    MakeFrameOn(kUnphased);
    // Both sides are put under fog, so the refusal doesn't depend on which side is to move.
    g_fogBattle->m_fog = {true, true};
    const CHexLocation hot = Frame().GetMapWindow().GetHotSpot();
    Frame().ExecuteCommand(kCommandNextStack);
    EXPECT_EQ(Status(), "Next Stack may not be used when FOW is in effect");
    EXPECT_EQ(Frame().GetMapWindow().GetHotSpot(), hot);
    m_frame.reset();
    MakeFrameOn(kUnphased, std::make_unique<CRemoteMainFrame>());
    Frame().ExecuteCommand(kCommandNextStack);
    EXPECT_EQ(Status(), "Cannot advance to next stack under Remote Control");
}

// The outcomes build on one another, so their order matters: each step starts from the highlight,
// hot spot, hidden hexes and fog that the steps before it left behind.
TEST_F(ViewFrameTest, FindEndsInEachOfItsOutcomes) {
    UseFogBattle();
    MakeFrameOn(kUnphased);
    CMapWindow& map = Frame().GetMapWindow();
    CHexLocation hex;
    const COobNode* unit = FirstUnitOf(0, hex);
    ASSERT_NE(unit, nullptr);
    const std::string name = unit->m_name.c_str();

    // Nothing matches.
    Find("no such name anywhere");
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Unable to find string in order-of-battle");
    EXPECT_EQ(m_boxes[0].caption, "Find Error");
    EXPECT_EQ(m_boxes[0].type & platform::kMessageIconMask, platform::kMessageIconWarning);

    // An organisation is highlighted.
    const COobNode* organisation = unit->m_parent;
    Find(organisation->m_name.c_str());
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(HighlightType(), kHighlightOrganisation);

    // A shown unit: the map jumps there with it selected alone.
    Frame().MoveHotSpot(hex.m_column == 0 ? 1 : 0, 0);
    Find(name);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(HighlightType(), kHighlightNone);
    EXPECT_EQ(map.GetHotSpot(), hex);

    // Hidden where it stands, then its whole side under fog of war.
    g_fogBattle->m_hidden.Append(hex);
    Find(name);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Unit is not visible at this time");
    EXPECT_EQ(m_boxes[0].caption, "Find FOW");
    // Fog covers side 0, the side of the unit. Its hex is still in the hidden list, so this also
    // shows that the fog message takes precedence over the one for a hidden unit.
    g_fogBattle->m_fog = {true, false};
    Find(name);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Cannot attempt to find units under Extreme FOW");
    // Lifted again, or the fog message would come before the search of the map that is tested
    // next.
    g_fogBattle->m_fog = {false, false};

    // Off the map.
    CSelection all;
    // Stack positions in a selection count from 1, so a stack of three gives 1, 2 and 3. Removing
    // them all takes the unit off the map but not out of the order of battle, hence a different
    // message from the one for an unknown name.
    for (int i = 1; i <= StackCount(hex); ++i) {
        all.push_back(i);
    }
    Battle().RemoveEntries(hex.m_column, hex.m_row, all);
    Find(name);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Unable to find selected unit on map");
    EXPECT_EQ(m_boxes[0].caption, "Find Error");
}

// A unit may share its name with its regiment, which comes first in the order of battle: the
// result the player chose is the one found, and the map goes to it.
TEST_F(ViewFrameTest, FindGoesToTheChosenResultWhenNamesRepeat) {
    MakeFrameOn(kUnphased);
    CHexLocation hex = CHexLocation::None();
    // Both loops also test hex, so the scan ends at the first stack holding a unit of that name.
    // Leaders are passed over.
    for (int column = 0; column < Battle().m_map.GetWidth() && hex.IsNone(); ++column) {
        for (int row = 0; row < Battle().m_map.GetHeight() && hex.IsNone(); ++row) {
            for (const CStackEntry* e = Battle().GetStack(column, row); e; e = e->m_next) {
                if (!e->IsLeader() && e->m_unit->m_name == CText("10th Foot")) {
                    hex = CHexLocation(column, row);
                }
            }
        }
    }
    ASSERT_FALSE(hex.IsNone()) << "the demo's 10th Foot is on the map";
    Frame().MoveHotSpot(hex.m_column == 0 ? 1 : 0, 0);
    DialogDriver driver;
    driver.OnceDialog(CFindDialog::kTemplateName, [&](platform::Dialog& d) {
        d.SetControlText(CFindDialog::kText, "10th Foot");
        // Search fills the result list and leaves the dialog open, so a line can be chosen before
        // OK is pressed.
        d.PressButton(CFindDialog::kSearch);
        platform::ListBox* results = d.GetList(CFindDialog::kResults);
        ASSERT_EQ(results->GetCount(), 2);
        // The second line is the unit; choosing it keeps its name in the box.
        const platform::Rect line = results->GetItemRect(1);
        Backend().Click(results->ClientToScreen({line.left + 4, line.top + 2}));
        Pump();
        EXPECT_EQ(d.GetControlText(CFindDialog::kText), "10th Foot");
        d.PressButton(platform::kIdOk);
    });
    Frame().ExecuteCommand(kCommandFindUnits);
    EXPECT_TRUE(driver.GetMessageBoxes().empty());
    // The highlight tells the two results apart: finding the regiment would show it as an
    // organisation, while finding the unit leaves no highlight and moves the hot spot.
    EXPECT_EQ(HighlightType(), kHighlightNone) << "the regiment was found instead";
    EXPECT_EQ(Frame().GetMapWindow().GetHotSpot(), hex);
}

TEST_F(ViewFrameTest, NameOfMusicSaysWhenNothingPlays) {
    MakeFrameOn(kUnphased);
    // Stopped first, so the answer doesn't depend on whether the frame began to play something
    // when it was made.
    Frame().StopMusic();
    DialogDriver driver;
    Frame().ExecuteCommand(kCommandNameOfMusic);
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].text, "No background music is playing");
    EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "Background Music");
}
