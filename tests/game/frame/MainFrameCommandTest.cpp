// The command layer of the game's main frame, headless on the demo battles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/sheets/ViewModes.h"
#include "display/windows/AnimationWindow.h"
#include "game/dialogs/ArtDialog.h"
#include "game/dialogs/ReportDialog.h"
#include "game/dialogs/SelectionDialog.h"
#include "game/frame/MainFrameCommand.h"
#include "game/shared/ArtilleryListBox.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/ListBox.h"
#include "tests/engine/BattleFixture.h"
#include "tests/engine/RulesFixture.h"
#include "tests/game/CommandFixture.h"

using platform::DialogDriver;

namespace {

// A hex of the side to move in the unphased demo with two combat units under a leader.
constexpr CHexLocation kOwnStack(3, 5);

// What every order answers under remote control.
struct RemoteRefusal {
    int command;
    const char* text;
};
// The texts are compared word for word with the status text. Commands of one group share a text,
// for example 307 and 308, while 309, 310 and 1613 have their own.
constexpr RemoteRefusal kRemoteRefusals[] = {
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

// The first combat unit of light infantry or militia on the hexes, its hex into `hex`; its stack
// position, or -1 when there is none.
int FindLightInfantry(const CBattle& battle, const std::vector<CHexLocation>& hexes,
                      CHexLocation& hex) {
    // The value -1 also means that nothing has been found yet: once it is set, later matches are
    // passed over, so the first one in the order of the hexes wins.
    int lightIndex = -1;
    for (const CHexLocation at : hexes) {
        int index = 0;
        // The index counts the leaders and other units too, because the result is a position in
        // the whole stack. With a leader at 0, line infantry at 1 and militia at 2 the answer is
        // 2.
        for (const CStackEntry& entry : *battle.GetStackList(at.m_column, at.m_row)) {
            if (entry.IsCombatUnit() && entry.IsInfantry() &&
                (entry.m_unit->IsLight() || entry.m_unit->IsMilitia()) && lightIndex < 0) {
                // The caller's hex is written only on a match; otherwise it keeps the value it
                // came with.
                hex = at;
                lightIndex = index;
            }
            ++index;
        }
    }
    return lightIndex;
}

}  // namespace

// One frame and one battle go through all the stages, so a stage starts from what the orders
// before it left behind. That is why the modified flag, the selection and the record of automatic
// fire are set again along the way.
TEST_F(CommandTest, TheOrderRoadRefusesWithoutControlThenInTheBattleThenCarriesOut) {
    MakeCommandFrame("tarrow");
    CCommandTestFrame& frame = Command();
    // This is the text the status bar falls back to when an order has nothing to complain of.
    // Below, a status equal to it stands for success and any other text for a refusal.
    const std::string caption = frame.GetStatusText().str();

    // A valid unit is selected first, so the refusals that follow cannot come from an empty
    // selection.
    Select(kOwnStack, {CombatIndices(kOwnStack).front()});
    frame.m_local = false;
    for (const RemoteRefusal& r : kRemoteRefusals) {
        // A new driver for each order keeps a dialog opened by one command from being counted
        // against the next.
        DialogDriver driver;
        // A refused command still answers true: it has been dealt with, and the refusal shows in
        // the status text alone.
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
        Select(kOwnStack, {});
        frame.ExecuteCommand(command);
        // The wording is the battle's, so the test asks just for some text that is neither empty
        // nor the normal caption.
        EXPECT_NE(StatusText(), caption) << command;
        EXPECT_FALSE(StatusText().empty()) << command;
        EXPECT_FALSE(frame.IsModified()) << command;
        EXPECT_EQ(frame.GetMapWindow().GetHotSpot(), kOwnStack) << command;
    }
    // The record has not been cleared since the frame was made, so this covers the remote refusals
    // as well as the battle's.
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
        // The unit's position is looked up again for each order, because the orders act on the
        // same stack one after another and an earlier one may have changed it.
        Select(kOwnStack, {CombatIndices(kOwnStack).front()});
        const CStackEntry* first = Battle().GetStack(kOwnStack.m_column, kOwnStack.m_row);
        ASSERT_NE(first, nullptr);
        frame.ExecuteCommand(s.command);
        EXPECT_EQ(StatusText(), caption) << s.command;
        EXPECT_TRUE(frame.IsModified()) << s.command;
        EXPECT_EQ(frame.GetMapWindow().GetHotSpot(), kOwnStack) << s.command;
        // The whole list is compared, so an order such as 307 must ask for fire exactly once, at
        // its own hex, and 1607 must not ask at all.
        EXPECT_EQ(frame.m_autoFireAt,
                  s.autoFire ? std::vector<CHexLocation>{kOwnStack} : std::vector<CHexLocation>{})
            << s.command;
    }

    // Extended order (light infantry and militia only) keeps the same units selected.
    CHexLocation light = CHexLocation::None();
    // The demo's own stack is not relied on to hold such a unit, so the hexes of the side to move
    // are searched for one.
    const int lightIndex = FindLightInfantry(Battle(), HexesOf(Battle().m_clock.m_side), light);
    // A result of -1 must stop the test here, since it would otherwise go on as a stack position.
    ASSERT_GE(lightIndex, 0);
    frame.SetModified(false);
    frame.m_autoFireAt.clear();
    Select(light, {lightIndex});
    frame.ExecuteCommand(kCommandExtendedOrder);
    EXPECT_EQ(StatusText(), caption);
    EXPECT_TRUE(frame.IsModified());
    EXPECT_EQ(frame.GetMapWindow().GetHotSpot(), light);
    EXPECT_EQ(Selected(), std::vector<int>{lightIndex});
    EXPECT_EQ(frame.m_autoFireAt, std::vector<CHexLocation>{light});

    // The stack order of the other side's hex is not this player's.
    const CHexLocation enemy = HexesOf(1).front();
    frame.SetModified(false);
    Select(enemy, {});
    frame.ExecuteCommand(303);
    EXPECT_NE(StatusText(), caption);
    EXPECT_FALSE(frame.IsModified());
}

// The first turn is checked against the direction type's own next step, so a turn by two steps or
// the wrong way fails even if the second turn undoes it.
TEST_F(CommandTest, TurningClockwiseThenBackRestoresTheFacing) {
    MakeCommandFrame("tarrow");
    const int index = CombatIndices(kOwnStack).front();
    // Finds the entry by its position in the stack, because the facing is kept per entry. It
    // answers -1 when the stack is shorter than the index, which no restored facing should equal.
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
    Frame().ExecuteCommand(kCommandTurnClockwise);
    EXPECT_EQ(facing(), CHexDirection(before).NextClockwise().Get());
    // The same position is selected again, so the turn back applies to the same unit whatever the
    // first order did to the selection.
    Select(kOwnStack, {index});
    Frame().ExecuteCommand(kCommandTurnCounterclockwise);
    EXPECT_EQ(facing(), before);
}

// The answer No is tried first because it must leave the stack whole; the round with Yes can then
// be measured against the same starting count.
TEST_F(CommandTest, RemovalAsksFirstAndOnlyYesRemoves) {
    MakeCommandFrame("tarrow");
    const int before = static_cast<int>(CombatIndices(kOwnStack).size());
    Frame().SetModified(false);
    for (const int answer : {platform::kIdNo, platform::kIdYes}) {
        DialogDriver driver;
        // The answer is set up beforehand because the box is modal: it opens and closes inside the
        // ExecuteCommand call below.
        driver.AnswerMessageBox(answer);
        Select(kOwnStack, {CombatIndices(kOwnStack).front()});
        Frame().ExecuteCommand(kCommandRemove);
        ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
        EXPECT_EQ(driver.GetMessageBoxes()[0].text, "OK to remove selected units from map?");
        EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "Remove Dialog");
        // The stack starts with two combat units. After Yes it must have either one, with the
        // normal caption showing, or still two, with a refusal in the status; a mixture of the two
        // fails.
        const int after = static_cast<int>(CombatIndices(kOwnStack).size());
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

TEST_F(CommandTest, TheSelectionDialogSelectsTheChosenUnitsOnlyOnOk) {
    MakeCommandFrame("tarrow");
    CCommandTestFrame& frame = Command();
    // The hex to the north must be empty, or the first part would open the dialog instead of
    // refusing.
    const CHexLocation north = NeighbourOf(kOwnStack, CHexDirection::kTop);
    ASSERT_EQ(Battle().GetStack(north.m_column, north.m_row), nullptr);
    {
        DialogDriver driver;
        Select(north, {});
        frame.ExecuteCommand(kCommandSelection);
        EXPECT_EQ(StatusText(), "Hex is empty or contains unknown units");
        EXPECT_TRUE(driver.GetOpened().empty());
    }
    // The map starts with position 0 selected and the dialog adds position 1. Cancel must
    // therefore leave {0}, and OK must give {0, 1}.
    const std::vector<int> first{0};
    const std::vector<int> chosen{0, 1};
    for (const int button : {platform::kIdCancel, platform::kIdOk}) {
        // Selecting afresh in both rounds keeps the result of one button from passing for the
        // result of the other.
        Select(kOwnStack, first);
        DialogDriver driver;
        // The callback runs while the dialog is open inside ExecuteCommand, so it has to be
        // registered before the command is given.
        driver.OnceDialog(CSelectionDialog::kTemplateName, [&](platform::Dialog& d) {
            platform::ListBox* list = d.GetList(CSelectionDialog::kList);
            ASSERT_NE(list, nullptr);
            // The dialog opens with the map's present selection already marked, so confirming it
            // unchanged would keep that selection.
            EXPECT_EQ(list->GetSelectedItems(), first);
            list->SetSelected(1, true);
            d.PressButton(button);
        });
        frame.ExecuteCommand(kCommandSelection);
        EXPECT_EQ(driver.GetOpened(), std::vector<std::string>{CSelectionDialog::kTemplateName});
        EXPECT_EQ(Selected(), button == platform::kIdOk ? chosen : first) << button;
        EXPECT_EQ(frame.GetMapWindow().GetHotSpot(), kOwnStack);
    }
}

TEST_F(CommandTest, AltMakesAKeypadMoveAMoveByColumn) {
    MakeCommandFrame("tarrow");
    CCommandTestFrame& frame = Command();
    // The keypad digits follow one another from kNumpad0, so adding 8 gives the key for the digit
    // 8.
    const platform::Key keypad8 =
        static_cast<platform::Key>(static_cast<int>(platform::Key::kNumpad0) + 8);
    // Nothing selected: a plain move has no units, a move by column takes the whole stack.
    Select(kOwnStack, {});
    // Keys go to the window with the focus, so the map gets it before the key that the frame is to
    // turn into a move.
    frame.GetMapWindow().SetFocus();
    Backend().PressKey(keypad8);
    Pump();
    EXPECT_FALSE(frame.IsModified());
    EXPECT_NE(Battle().GetStack(kOwnStack.m_column, kOwnStack.m_row), nullptr);

    const CHexLocation north = NeighbourOf(kOwnStack, CHexDirection::kTop);
    ASSERT_EQ(Battle().GetStack(north.m_column, north.m_row), nullptr);
    // Alt is held down around the press as well as passed with it. The keypad key leads to the
    // same command number with and without Alt, so the frame has to learn of Alt while it carries
    // the command out.
    Backend().KeyDown(platform::Key::kAlt, platform::kModAlt);
    Backend().PressKey(keypad8, platform::kModAlt);
    // Alt is released before the check so that it does not colour later input.
    Backend().KeyUp(platform::Key::kAlt);
    Pump();
    EXPECT_TRUE(frame.IsModified()) << StatusText();
    EXPECT_NE(Battle().GetStack(north.m_column, north.m_row), nullptr);
    EXPECT_EQ(frame.GetMapWindow().GetHotSpot(), north);
}

TEST_F(CommandTest, APathMoveStopsWhereAutomaticFireFollowsAStep) {
    MakeCommandFrame("tarrow");
    CCommandTestFrame& frame = Command();
    // The goal lies three hexes up the same column, from (3, 5) to (3, 2), so the path has steps
    // at which it can be broken off.
    const CHexLocation goal(kOwnStack.m_column, kOwnStack.m_row - 3);
    Select(kOwnStack, CombatIndices(kOwnStack));
    frame.m_autoFire = true;
    frame.OnMapRightDrag(goal.m_column, goal.m_row);
    // Exactly one entry shows that the walk ended at the step that drew fire; a walk that went on
    // would have recorded more hexes.
    ASSERT_EQ(frame.m_autoFireAt.size(), 1u) << StatusText();
    const CHexLocation first = frame.m_autoFireAt.front();
    EXPECT_NE(first, goal);
    EXPECT_EQ(frame.GetMapWindow().GetHotSpot(), first);
    // Both units walked, and both are still selected where they stopped, so the player can go on
    // from there.
    EXPECT_EQ(Selected().size(), 2u);
    EXPECT_NE(Battle().GetStack(first.m_column, first.m_row), nullptr);

    // Without the fire the path goes on to its end.
    frame.m_autoFire = false;
    frame.m_autoFireAt.clear();
    // The second walk starts from the hex where the first one stopped, not from the stack's old
    // place.
    Select(first, CombatIndices(first));
    frame.OnMapRightDrag(goal.m_column, goal.m_row);
    EXPECT_EQ(frame.GetMapWindow().GetHotSpot(), goal) << StatusText();

    // Beyond the allowance the walk ends at the first refused step, with that step's refusal
    // (a walk that went on would try the hexes beyond from where the units stand).
    const CHexLocation far(goal.m_column, Battle().m_map.GetHeight() - 1);
    // The units have already walked to the goal, and the last row of the map is the next aim. The
    // two checks on the stop show that they got at least one step further but not to the end.
    Select(goal, CombatIndices(goal));
    frame.OnMapRightDrag(far.m_column, far.m_row);
    const CHexLocation stop = frame.GetMapWindow().GetHotSpot();
    EXPECT_NE(stop, far);
    EXPECT_NE(stop, goal);
    EXPECT_EQ(StatusText(), "Movement allowance exceeded");
}

// Two frames are made in turn, the first with fog of war and the second without. The reference to
// the frame is taken after the second is made, because the first is replaced.
TEST_F(CommandTest, UndoIsRefusedUnderFogOfWarAndOtherwiseRestoresTheMove) {
    MakeCommandFrame("tarrow", {true, true});
    // No move has been made yet, so the refusal for fog does not depend on there being something
    // to undo.
    Command().ExecuteCommand(kCommandUndo);
    EXPECT_EQ(StatusText(), "No movement undo when FOW is in effect");

    MakeCommandFrame("tarrow");
    CCommandTestFrame& frame = Command();
    const CHexLocation north = NeighbourOf(kOwnStack, CHexDirection::kTop);
    Select(kOwnStack, CombatIndices(kOwnStack));
    // The move must really happen first; otherwise the checks after the undo would hold without
    // it.
    ASSERT_TRUE(frame.MoveSelectedTo(north.m_column, north.m_row)) << StatusText();
    ASSERT_NE(Battle().GetStack(north.m_column, north.m_row), nullptr);
    frame.ExecuteCommand(kCommandUndo);
    EXPECT_EQ(Battle().GetStack(north.m_column, north.m_row), nullptr);
    // The undo brings back both units that moved, not just one of them.
    EXPECT_EQ(CombatIndices(kOwnStack).size(), 2u);
}

TEST_F(CommandTest, TheArtilleryDialogOnlyInFirePhasesWhenPhased) {
    MakeCommandFrame("corran");
    // These two conditions make the refusal meaningful: the rule concerns phased play, and the
    // battle must stand outside the fire phases.
    ASSERT_TRUE(Battle().IsPhasedPlay());
    ASSERT_EQ(Battle().m_clock.m_phase, kMovementPhase);
    Command().ExecuteCommand(kCommandArtillery);
    EXPECT_EQ(StatusText(), "Artillery dialog only available in fire phase");
    EXPECT_FALSE(Command().GetArtDialog()->IsShowing());
}

TEST_F(CommandTest, TheArtilleryDialogSwitchesToFireModeAndClearingItRestoresTheMode) {
    MakeCommandFrame("tarrow");
    CCommandTestFrame& frame = Command();
    ASSERT_NE(frame.GetArtDialog(), nullptr);
    // The dialog exists from the start and is merely hidden, so opening it means filling and
    // showing it rather than creating it.
    EXPECT_TRUE(frame.GetArtDialog()->IsCreated());
    EXPECT_FALSE(frame.GetArtDialog()->IsVisible());
    ASSERT_TRUE(frame.IsMoveMode());
    // Without ammunition no gun may fire.
    Battle().m_artilleryAmmunition = {0, 0};
    frame.ExecuteCommand(kCommandArtillery);
    EXPECT_EQ(StatusText(), "No artillery units available");
    EXPECT_FALSE(frame.GetArtDialog()->IsShowing());
    // A refused opening must leave the mode alone; the switch to fire mode comes with a dialog
    // that really shows.
    EXPECT_TRUE(frame.IsMoveMode());

    // This makes the guns able to fire again after the ammunition was set to nothing above.
    ReadyEveryGun(Battle());
    frame.ExecuteCommand(kCommandArtillery);
    ASSERT_TRUE(frame.GetArtDialog()->IsShowing()) << StatusText();
    EXPECT_FALSE(frame.IsMoveMode());
    ASSERT_NE(frame.GetArtDialog()->GetCurrentEntry(), nullptr);
    EXPECT_EQ(frame.GetMapWindow().GetHighlightType(), kHighlightTarget);
    // A click on the line of a gun with a target: the map shows what that gun may fire at.
    CArtilleryListBox* list = frame.GetArtDialog()->GetListBox();
    // Walks to the first entry that has a target. The bound is tested before the entry is read, so
    // a list without one ends at its size and fails at the assertion after the loop instead of
    // reading past the end.
    int withTarget = 0;
    while (withTarget < static_cast<int>(list->GetEntries().size()) &&
           !list->GetEntries()[static_cast<std::size_t>(withTarget)].m_hasTarget) {
        ++withTarget;
    }
    ASSERT_LT(withTarget, static_cast<int>(list->GetEntries().size()));
    const platform::Rect line = list->GetItemRect(withTarget);
    // The line's rectangle is in the list's own coordinates, while the click needs a point on the
    // screen. The middle of the line keeps it clear of the neighbouring lines.
    Backend().Click(
        list->ClientToScreen({line.left + line.Width() / 2, line.top + line.Height() / 2}));
    Pump();
    // The addresses are compared, so the current entry must be the very element of the list that
    // was clicked, not an equal one.
    ASSERT_EQ(frame.GetArtDialog()->GetCurrentEntry(),
              &list->GetEntries()[static_cast<std::size_t>(withTarget)]);
    EXPECT_EQ(frame.GetMapWindow().GetHighlightType(), kHighlightTarget);
    std::string error;
    EXPECT_TRUE(platform::SaveScreenshot(App(), ScreenshotPath("art-dialog-over-map.png"), &error))
        << error;
    frame.HideToolDialogs();
    EXPECT_FALSE(frame.GetArtDialog()->IsShowing());
    // Hiding the dialog also takes its target highlight off the map.
    EXPECT_NE(frame.GetMapWindow().GetHighlightType(), kHighlightTarget);
}

// The pair of hexes is searched for rather than written down, so the test follows the demo's setup
// and is skipped when no stack can fire at the start.
TEST_F(CommandTest, DirectFireAtALoneUnitOpensNoTargetDialogAndReports) {
    MakeCommandFrame("tarrow");
    CCommandTestFrame& frame = Command();
    // A stack of the side to move that may fire at an enemy hex holding one non-leader.
    CHexLocation firer = CHexLocation::None();
    CHexLocation target = CHexLocation::None();
    CSelection positions;
    for (const CHexLocation own : HexesOf(Battle().m_clock.m_side)) {
        for (const CHexLocation enemy : HexesOf(1 - Battle().m_clock.m_side)) {
            // Non-leaders are numbered from 1: the first must exist and the second must not. A
            // leader in the hex does not matter, as he is not counted.
            if (Battle().GetNthNonLeader(enemy.m_column, enemy.m_row, 1) == nullptr ||
                Battle().GetNthNonLeader(enemy.m_column, enemy.m_row, 2) != nullptr) {
                continue;
            }
            CSelection tried;
            for (const int index : CombatIndices(own)) {
                // The battle numbers the positions in a stack from 1, while CombatIndices and
                // Select count from 0. Indices {0, 1} become positions {1, 2} here and are turned
                // back before the selection.
                tried.push_back(index + 1);
            }
            // An empty text from the check means that the shot is allowed. The empty selection is
            // ruled out first, so a hex without combat units is never tried.
            if (!tried.empty() && Battle().CheckDirectFire(own, enemy, tried).IsEmpty()) {
                firer = own;
                target = enemy;
                positions = tried;
                break;
            }
        }
        // The break above leaves just the loop over the enemy hexes; this one ends the search, so
        // that the first pair found is kept.
        if (!firer.IsNone()) {
            break;
        }
    }
    if (firer.IsNone()) {
        GTEST_SKIP() << "no unit of the demo can fire at the start";
    }
    std::vector<int> indices(positions.begin(), positions.end());
    for (int& index : indices) {
        --index;
    }
    frame.SetModified(false);
    // With this option off the result comes in a dialog box, which is what the test waits for, and
    // not on the map.
    Frame().SetOption(GameOption::kOnMap, 0);
    DialogDriver driver;
    driver.OnDialog("ReportOKDialog", [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
    Select(firer, indices);
    frame.FireAt(target.m_column, target.m_row);
    EXPECT_TRUE(frame.IsModified());
    // The list holds the report alone, which also proves that no target dialog was opened for the
    // single target.
    EXPECT_EQ(driver.GetOpened(), std::vector<std::string>{"ReportOKDialog"});
    // Automatic fire is asked for at the hex that fired, not at the one that was hit.
    EXPECT_EQ(frame.m_autoFireAt, std::vector<CHexLocation>{firer});
    // The firing hex is set back to none once the order is finished, so the next shot does not
    // start from a stale one.
    EXPECT_TRUE(Battle().m_firingHex.IsNone());
}

// Side 0's howitzers at (2, 2) and side 1's foot four hexes below, on an open map played by
// turns; the frame's battle never sees the target unless a test lifts its blindness.
class FireOrderTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // The factory has to be in place before the frame is created, so that the frame's battle
        // is of the kind that Indirect casts to.
        CMainFrameCore::SetBattleFactory([] { return std::make_unique<CIndirectBattle>(); });
        auto frame = std::make_unique<CCommandTestFrame>();
        // The plain pointer is taken before the frame moves into its owner; afterwards the local
        // variable is empty.
        m_command = frame.get();
        m_frame = std::move(frame);
        ASSERT_TRUE(m_frame->CreateFrame("vondra", {0, 0, 1024, 768}));
        App().SetMainWindow(m_frame.get());
        m_frame->Show(true);
        const char* row = "          ";
        // The ten rows of ten characters make a map 10 hexes wide and 10 high, which leaves room
        // for the guns, the target and the foot between them.
        ASSERT_TRUE(fixture::LoadBattle(Battle(), "command-indirect",
                                        {row, row, row, row, row, row, row, row, row, row},
                                        "fire.pdt", "fire.oob"));
        Battle().m_optionalRules = 0;
        Battle().m_artilleryAmmunition = {5, 5};
        fixture::Place(Battle(), "1.2.7", kGuns, 0, CHexDirection::kBottom);
        fixture::Place(Battle(), "2.2", kTarget);
        // The frame is told of the battle after the units are placed, so that what it shows starts
        // from the finished setup.
        m_frame->OnBattleLoaded();
        Pump();
        Frame().SetOption(GameOption::kOnMap, 0);
    }

    // The cast holds because SetUp installed the factory before it made the frame; with a battle
    // of another type it would be undefined.
    CIndirectBattle& Indirect() { return static_cast<CIndirectBattle&>(Battle()); }

    // Line foot with its brigadier next to the target, facing it, for direct fire.
    void PlaceFootNextToTarget() {
        Indirect().m_blind = false;
        // The order of placing decides the positions the tests use: the foot becomes 1 and the
        // brigadier 2. The hex (2, 5) lies directly above the target at (2, 6), so facing the
        // bottom looks at it.
        fixture::Place(Battle(), fixture::fire::kFoot, kFoot, 0, CHexDirection::kBottom);
        fixture::Place(Battle(), fixture::fire::kBrigadier, kFoot, 0, CHexDirection::kBottom);
    }

    static constexpr CHexLocation kGuns{2, 2};
    static constexpr CHexLocation kTarget{2, 6};
    static constexpr CHexLocation kFoot{2, 5};
};

TEST_F(FireOrderTest, CancelInTheTargetDialogAnswersTrueAndFiresNothing) {
    PlaceFootNextToTarget();
    // A second unit in the target hex gives the player a choice, and so brings up the target
    // dialog.
    fixture::Place(Battle(), fixture::fire::kSecondTarget, kTarget);
    ASSERT_TRUE(Battle().CheckDirectFire(kFoot, kTarget, {1}).IsEmpty())
        << Battle().CheckDirectFire(kFoot, kTarget, {1}).str();
    CCommandTestFrame& frame = Command();
    // Both hexes are written out as text before the order and compared afterwards, which catches a
    // change to a unit's state as well as a loss.
    const std::string target = fixture::HexText(Battle(), kTarget);
    const std::string firer = fixture::HexText(Battle(), kFoot);
    frame.SetModified(false);
    DialogDriver driver;
    driver.OnceDialog("TargetDialog",
                      [](platform::Dialog& d) { d.PressButton(platform::kIdCancel); });
    // True means here that the order was dealt with, not that a shot was fired: the player's
    // Cancel is no refusal.
    EXPECT_TRUE(frame.DirectFireAt({1}, kFoot, kTarget));
    EXPECT_EQ(driver.GetOpened(), std::vector<std::string>{"TargetDialog"});
    // Only the modified flag, set before the dialog, tells of the order.
    EXPECT_TRUE(frame.IsModified());
    EXPECT_EQ(fixture::HexText(Battle(), kTarget), target);
    EXPECT_EQ(fixture::HexText(Battle(), kFoot), firer);
    EXPECT_TRUE(Battle().m_firingHex.IsNone());
    EXPECT_TRUE(frame.m_autoFireAt.empty());
}

TEST_F(FireOrderTest, OnlyAFiringUnitIsAnimatedNeverALeader) {
    PlaceFootNextToTarget();
    CCommandTestFrame& frame = Command();
    // With sound effects the 2D views pause for the shot: the clock tells whether it ran.
    frame.SetView(kView2DNormal);
    frame.SetOption(GameOption::kSound, 1);
    // Positions count from 1, so {2} picks the brigadier and {1} the foot from the hex that
    // PlaceFootNextToTarget fills.
    const struct {
        const char* what;
        CSelection positions;
        bool animated;
    } cases[] = {
        {"the brigadier alone", {2}, false},
        {"the foot", {1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DialogDriver driver;
        driver.OnDialog("ReportOKDialog",
                        [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
        // The time is read from the application's clock, which the animation's pauses move on. A
        // shot that is animated takes at least the number of pauses times the length of one;
        // without an animation the time stays below that.
        const std::uint64_t before = App().Now();
        frame.DirectFireAt(c.positions, kFoot, kTarget);
        const std::uint64_t paused = App().Now() - before;
        EXPECT_EQ(paused >= CAnimationWindow::kFirePauses2D * CAnimationWindow::kFramePause,
                  c.animated)
            << paused;
        // The report comes in both cases, so the missing pause for the brigadier does not mean
        // that the order was dropped.
        EXPECT_EQ(driver.GetOpened(), std::vector<std::string>{"ReportOKDialog"});
        EXPECT_TRUE(Battle().m_firingHex.IsNone());
    }
}

TEST_F(FireOrderTest, UnderFogOfWarTheFirerReadsUnknownResultsInTheBoxAndOnTheMap) {
    // The guns must be allowed to fire before the fog is set; otherwise a refusal could be
    // mistaken for an effect of the fog.
    ASSERT_TRUE(Battle().CheckIndirectFire(kGuns, kTarget, {1}).IsEmpty())
        << Battle().CheckIndirectFire(kGuns, kTarget, {1}).str();
    Indirect().m_fog = {false, true};
    // A second gun is placed because each round fires one of its own: (2, 2) for the box and (4,
    // 2) for the map.
    fixture::Place(Battle(), "1.2.7", {4, 2}, 0, CHexDirection::kBottom);
    for (const bool onMap : {false, true}) {
        const CHexLocation guns = onMap ? CHexLocation(4, 2) : kGuns;
        Frame().SetOption(GameOption::kOnMap, onMap ? 1 : 0);
        Battle().m_artilleryAmmunition = {5, 5};
        std::string shown;
        DialogDriver driver;
        driver.OnDialog("ReportOKDialog", [&](platform::Dialog& d) {
            const auto& report = static_cast<const CReportDialog&>(d);
            shown = report.GetReportText();
            EXPECT_EQ(report.GetTitle(), "Indirect Fire Report");
            d.PressButton(platform::kIdOk);
        });
        // The flag is passed in as true and must come back as false, so the call has to write it
        // and the check cannot pass on the starting value.
        bool automaticFire = true;
        ASSERT_TRUE(Command().IndirectFireAt({1}, guns, kTarget, automaticFire)) << StatusText();
        EXPECT_FALSE(automaticFire);
        // With the option on, the text is read from the map; with it off, the dialog's callback
        // has already filled it in.
        if (onMap) {
            shown = Frame().GetMapWindow().GetResultText();
        }
        // Searching backwards from position 0 finds the words at the very start or not at all.
        // More text may follow them.
        EXPECT_EQ(shown.rfind("Unknown fire results", 0), 0u) << shown;
    }
}

TEST_F(FireOrderTest, AutomaticFireAfterAnArtilleryShotRefillsTheList) {
    CCommandTestFrame& frame = Command();
    const CHexLocation second(4, 2);
    const CHexLocation third(6, 2);
    fixture::Place(Battle(), "1.2.7", second, 0, CHexDirection::kBottom);
    fixture::Place(Battle(), "1.2.7", third, 0, CHexDirection::kBottom);
    fixture::Place(Battle(), "1.2.7", {3, 3}, 0, CHexDirection::kBottom);
    frame.ExecuteCommand(kCommandArtillery);
    ASSERT_TRUE(frame.GetArtDialog()->IsShowing()) << StatusText();
    EXPECT_FALSE(frame.IsMoveMode());
    // One gun comes from SetUp and three are placed here, which makes the four lines.
    ASSERT_EQ(frame.GetArtDialog()->GetListBox()->GetEntries().size(), 4u);

    // The second gun fires. Taken out, the gun after it becomes current; filled afresh
    // (automatic fire may have changed any stack), the first one is.
    DialogDriver driver;
    driver.OnDialog("ReportOKDialog", [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
    Backend().KeyDown(platform::Key::kAlt, platform::kModAlt);
    Pump();
    for (const bool automaticFire : {false, true}) {
        // The list is filled again in each round, because the shot of the round before has changed
        // it, and index 1 then picks the second line.
        ASSERT_TRUE(frame.GetArtDialog()->Fill());
        frame.GetArtDialog()->GetListBox()->SetCurSel(1);
        // The entry is copied, since firing takes it out of the list or fills the list anew, and a
        // reference into the list would not survive that.
        const CArtEntry entry = *frame.GetArtDialog()->GetCurrentEntry();
        frame.m_autoFire = automaticFire;
        frame.m_autoFireAt.clear();
        frame.FireArtilleryAt(entry, kTarget.m_column, kTarget.m_row);
        EXPECT_EQ(frame.m_autoFireAt, std::vector<CHexLocation>{entry.m_hex}) << StatusText();
        ASSERT_NE(frame.GetArtDialog()->GetCurrentEntry(), nullptr);
        // Without automatic fire the gun at (4, 2) moves up into the place of the one that fired;
        // with it the list starts again at its first gun, at (2, 2).
        EXPECT_EQ(frame.GetArtDialog()->GetCurrentEntry()->m_hex, automaticFire ? kGuns : second)
            << automaticFire;
    }
    Backend().KeyUp(platform::Key::kAlt);
    Pump();
}
