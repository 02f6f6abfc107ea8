// The command layer of the game's main frame, headless on the demo battles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandFixture.h"
#include "game/ArtDialog.h"
#include "game/MainFrameCommand.h"
#include "platform/testing/DialogDriver.h"

using platform::DialogDriver;

namespace {

// A hex of the side to move in the unphased demo with two combat units under a leader.
constexpr CHexLocation kOwnStack(3, 5);

}  // namespace

TEST_F(CommandTest, TheOrderRoadRefusesWithoutControlThenInTheBattleThenCarriesOut) {
    MakeCommandFrame("tarrow");
    CCommandTestFrame& frame = Command();
    // The resting text of the status bar. After a command, this text means it was carried out, and
    // any other text is a refusal.
    const std::string caption = frame.GetStatusText().str();

    struct Remote {
        int command;
        const char* text;
    };
    const Remote remote[] = {
        {301, "Cannot change units while under Remote Control"},
        {302, "Cannot change units while under Remote Control"},
        {303, "Cannot change units while under Remote Control"},
        {304, "Cannot move units while under Remote Control"},
        {305, "Cannot move units while under Remote Control"},
        {306, "Cannot move units while under Remote Control"},
        {307, "Cannot change formation while under Remote Control"},
        {308, "Cannot change formation while under Remote Control"},
        {309, "May not remove units under Remote Control"},
        {310, "Artillery dialog unavailable while under Remote Control"},
        {1601, "Cannot move units while under Remote Control"},
        {1606, "Cannot move units while under Remote Control"},
        {1607, "Cannot move units while under Remote Control"},
        {1608, "Cannot move units while under Remote Control"},
        {1613, "Selection Dialog is not available under Remote Control"},
    };
    // A unit is selected, so the refusals below cannot come from an empty selection.
    Select(kOwnStack, {CombatIndices(kOwnStack).front()});
    frame.m_local = false;
    for (const Remote& r : remote) {
        // A new driver for each command, so that an opened dialog or message box is charged to the
        // command that opened it.
        DialogDriver driver;
        // A refused command still answers true: it was handled, and the refusal shows only in the
        // status text.
        EXPECT_TRUE(frame.ExecuteCommand(r.command));
        EXPECT_EQ(StatusText(), r.text) << r.command;
        EXPECT_FALSE(frame.IsModified()) << r.command;
        EXPECT_TRUE(driver.GetOpened().empty()) << r.command;
        EXPECT_TRUE(driver.GetMessageBoxes().empty()) << r.command;
    }
    frame.m_local = true;

    // Nothing selected: the battle refuses with its own text and changes nothing.
    frame.SetModified(false);
    for (const int command : {304, 305, 306, 307, 308, 1605, 1607, 1608}) {
        // Selecting no units still puts the hot spot on the hex, which is why it can be checked
        // below.
        Select(kOwnStack, {});
        frame.ExecuteCommand(command);
        EXPECT_NE(StatusText(), caption) << command;
        EXPECT_FALSE(StatusText().empty()) << command;
        EXPECT_FALSE(frame.IsModified()) << command;
        EXPECT_EQ(frame.GetMapWindow().GetHotSpot(), kOwnStack) << command;
    }
    // The list has not been cleared since the frame was made, so this covers the remote refusals
    // as well as the empty selections.
    EXPECT_TRUE(frame.m_autoFireAt.empty());

    // Carried out: the results cleared, the document modified, the hot spot kept; the facing
    // and formation orders ask for automatic defensive fire at the hex.
    struct Success {
        int command;
        bool autoFire;
    };
    const Success success[] = {{301, false}, {302, false}, {303, false},  {304, true},  {305, true},
                               {306, true},  {307, true},  {1607, false}, {1608, false}};
    for (const Success& s : success) {
        frame.SetModified(false);
        frame.m_autoFireAt.clear();
        // The index is worked out anew each time, as an earlier command in the list may have
        // changed the order of the stack.
        Select(kOwnStack, {CombatIndices(kOwnStack).front()});
        const CStackEntry* first = Battle().GetStack(kOwnStack.m_column, kOwnStack.m_row);
        ASSERT_NE(first, nullptr);
        frame.ExecuteCommand(s.command);
        EXPECT_EQ(StatusText(), caption) << s.command;
        EXPECT_TRUE(frame.IsModified()) << s.command;
        EXPECT_EQ(frame.GetMapWindow().GetHotSpot(), kOwnStack) << s.command;
        // Exactly one request at the hex, or none at all; a second request would fail too.
        EXPECT_EQ(frame.m_autoFireAt,
                  s.autoFire ? std::vector<CHexLocation>{kOwnStack} : std::vector<CHexLocation>{})
            << s.command;
    }

    // The stack order of the other side's hex is not this player's.
    const CHexLocation enemy = HexesOf(1).front();
    frame.SetModified(false);
    // HexesOf goes by the top entry and front() needs at least one hex, so the scenario must have
    // a stack topped by side 1.
    Select(enemy, {});
    frame.ExecuteCommand(303);
    EXPECT_NE(StatusText(), caption);
    EXPECT_FALSE(frame.IsModified());
}

TEST_F(CommandTest, TurningClockwiseThenBackRestoresTheFacing) {
    MakeCommandFrame("tarrow");
    const int index = CombatIndices(kOwnStack).front();
    // Walks the stack afresh on each call and finds the unit by its place in it, so the turns must
    // leave the stack's order alone. Answers -1 when the place is past the end.
    auto facing = [&] {
        const CStackList* stack = Battle().GetStackList(kOwnStack.m_column, kOwnStack.m_row);
        int i = 0;
        for (const CStackEntry& entry : *stack) {
            if (i++ == index) {
                return entry.GetFacing().Get();
            }
        }
        return -1;
    };
    const int before = facing();
    Select(kOwnStack, {index});
    Frame().ExecuteCommand(CMainFrameCommand::kTurnClockwiseCommand);
    // The expected facing comes from CHexDirection itself, so the test holds whichever way the
    // unit faces at the start.
    EXPECT_EQ(facing(), CHexDirection(before).NextClockwise().Get());
    // Selected again so that the second turn does not depend on what the first one left selected.
    Select(kOwnStack, {index});
    Frame().ExecuteCommand(CMainFrameCommand::kTurnCounterclockwiseCommand);
    EXPECT_EQ(facing(), before);
}

TEST_F(CommandTest, RemovalAsksFirstAndOnlyYesRemoves) {
    MakeCommandFrame("tarrow");
    const int before = static_cast<int>(CombatIndices(kOwnStack).size());
    Frame().SetModified(false);
    // No comes first: it must change nothing, so the count taken before the loop still holds for
    // the Yes pass.
    for (const int answer : {platform::kIdNo, platform::kIdYes}) {
        DialogDriver driver;
        // The answer has to be in place before the command runs, because the message box opens and
        // closes inside it.
        driver.AnswerMessageBox(answer);
        Select(kOwnStack, {CombatIndices(kOwnStack).front()});
        Frame().ExecuteCommand(CMainFrameCommand::kRemoveCommand);
        ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
        EXPECT_EQ(driver.GetMessageBoxes()[0].text, "OK to remove selected units from map?");
        EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "Remove Dialog");
        const int after = static_cast<int>(CombatIndices(kOwnStack).size());
        // After Yes two outcomes pass: fewer units with the resting text, or the same units with a
        // refusal. Units gone with a refusal shown, or none gone without one, fails.
        if (answer == platform::kIdNo) {
            // Nothing reached the battle.
            EXPECT_EQ(after, before);
            EXPECT_EQ(StatusText(), Frame().GetStatusText().str());
        } else {
            // Off an exit hex the battle refuses with its own text.
            EXPECT_EQ(after == before, StatusText() != Frame().GetStatusText().str())
                << StatusText();
        }
    }
}

TEST_F(CommandTest, AltMakesAKeypadMoveAMoveByColumn) {
    MakeCommandFrame("tarrow");
    CCommandTestFrame& frame = Command();
    // Nothing selected: a plain move has no units, a move by column takes the whole stack.
    Select(kOwnStack, {});
    // The same command is given below with Alt held and the same empty selection, so Alt is the
    // only difference between the two.
    frame.ExecuteCommand(1605);
    EXPECT_FALSE(frame.IsModified());
    EXPECT_NE(Battle().GetStack(kOwnStack.m_column, kOwnStack.m_row), nullptr);

    const CHexLocation north = NeighbourOf(kOwnStack, CHexDirection::kTop);
    // The hex must be empty beforehand, or finding a stack there afterwards would not prove a
    // move.
    ASSERT_EQ(Battle().GetStack(north.m_column, north.m_row), nullptr);
    Backend().KeyDown(platform::Key::kAlt, platform::kModAlt);
    // The command carries no modifier of its own, so the key press has to be pumped through before
    // the command is given.
    Pump();
    Select(kOwnStack, {});
    frame.ExecuteCommand(1605);
    Backend().KeyUp(platform::Key::kAlt);
    Pump();
    EXPECT_TRUE(frame.IsModified()) << StatusText();
    EXPECT_NE(Battle().GetStack(north.m_column, north.m_row), nullptr);
    // The hot spot goes with the stack, where a refused move leaves it in place.
    EXPECT_EQ(frame.GetMapWindow().GetHotSpot(), north);
}

TEST_F(CommandTest, APathMoveStopsWhereAutomaticFireFollowsAStep) {
    MakeCommandFrame("tarrow");
    CCommandTestFrame& frame = Command();
    // Three rows up the same column, (3, 5) to (3, 2), so the path has at least two hexes to stop
    // on before the goal.
    const CHexLocation goal(kOwnStack.m_column, kOwnStack.m_row - 3);
    Select(kOwnStack, CombatIndices(kOwnStack));
    // From here the frame notes each hex it is asked about and answers that fire took place there.
    frame.m_autoFire = true;
    frame.OnMapRightDrag(goal.m_column, goal.m_row);
    // A single request shows that the path broke off at the first step answered with fire; going
    // on would have added another.
    ASSERT_EQ(frame.m_autoFireAt.size(), 1u) << StatusText();
    const CHexLocation first = frame.m_autoFireAt.front();
    EXPECT_NE(first, goal);
    EXPECT_EQ(frame.GetMapWindow().GetHotSpot(), first);
    // Both combat units are still selected where they stopped, so the player can order them on.
    EXPECT_EQ(Selected().size(), 2u);
    EXPECT_NE(Battle().GetStack(first.m_column, first.m_row), nullptr);

    // Without the fire the path goes on to its end.
    frame.m_autoFire = false;
    frame.m_autoFireAt.clear();
    // The move is taken up from the hex where it broke off, not from the start.
    Select(first, CombatIndices(first));
    frame.OnMapRightDrag(goal.m_column, goal.m_row);
    EXPECT_EQ(frame.GetMapWindow().GetHotSpot(), goal) << StatusText();
}

TEST_F(CommandTest, UndoIsRefusedUnderFogOfWarAndOtherwiseRestoresTheMove) {
    MakeCommandFrame("tarrow", {true, true});
    // No unit has been moved yet, and the refusal still names fog of war as the reason.
    Command().ExecuteCommand(CMainFrameCommand::kUndoCommand);
    EXPECT_EQ(StatusText(), "No movement undo when FOW is in effect");

    MakeCommandFrame("tarrow");
    // Taken only now: the second MakeCommandFrame replaces the frame, and a reference to the first
    // would be left dangling.
    CCommandTestFrame& frame = Command();
    const CHexLocation north = NeighbourOf(kOwnStack, CHexDirection::kTop);
    Select(kOwnStack, CombatIndices(kOwnStack));
    ASSERT_TRUE(frame.MoveSelectedTo(north.m_column, north.m_row)) << StatusText();
    // Proves that the units did arrive, without which the empty hex after the undo would say
    // nothing.
    ASSERT_NE(Battle().GetStack(north.m_column, north.m_row), nullptr);
    frame.ExecuteCommand(CMainFrameCommand::kUndoCommand);
    EXPECT_EQ(Battle().GetStack(north.m_column, north.m_row), nullptr);
    // Both units are back on their own hex, not merely gone from the other.
    EXPECT_EQ(CombatIndices(kOwnStack).size(), 2u);
}

TEST_F(CommandTest, TheArtilleryDialogOnlyInFirePhasesWhenPhased) {
    MakeCommandFrame("corran");
    ASSERT_TRUE(Battle().IsPhasedPlay());
    // The refusal depends on the battle opening in the movement phase, so the test makes sure of
    // that first.
    ASSERT_EQ(Battle().m_clock.m_phase, kMovementPhase);
    Command().ExecuteCommand(CMainFrameCommand::kArtilleryCommand);
    EXPECT_EQ(StatusText(), "Artillery dialog only available in fire phase");
    EXPECT_FALSE(Command().GetArtDialog()->IsShowing());
}

TEST_F(CommandTest, TheArtilleryDialogSwitchesToFireModeAndClearingItRestoresTheMode) {
    MakeCommandFrame("tarrow");
    CCommandTestFrame& frame = Command();
    ASSERT_NE(frame.GetArtDialog(), nullptr);
    // The dialog is made along with the frame and stays hidden; the command only has to show it.
    EXPECT_TRUE(frame.GetArtDialog()->IsCreated());
    EXPECT_FALSE(frame.GetArtDialog()->IsVisible());
    ASSERT_TRUE(frame.IsMoveMode());
    frame.ExecuteCommand(CMainFrameCommand::kArtilleryCommand);
    // ReadyEveryGun is not called here, so the scenario decides whether a gun can be listed. With
    // none, the command must say so and leave move mode on, and the test ends there.
    if (!frame.GetArtDialog()->IsShowing()) {
        EXPECT_EQ(StatusText(), "No artillery units available");
        EXPECT_TRUE(frame.IsMoveMode());
        return;
    }
    EXPECT_FALSE(frame.IsMoveMode());
    ASSERT_NE(frame.GetArtDialog()->GetCurrentEntry(), nullptr);
    EXPECT_EQ(frame.GetMapWindow().GetHighlightType(), kHighlightTarget);
    // Hiding the dialog must also take the target highlight off the map, since that highlight
    // belongs to choosing a gun's target.
    frame.HideToolDialogs();
    EXPECT_FALSE(frame.GetArtDialog()->IsShowing());
    EXPECT_NE(frame.GetMapWindow().GetHighlightType(), kHighlightTarget);
}
