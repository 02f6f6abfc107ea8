// The melee layer of the game's frame: the Melee menu and the map's melee orders, headless on
// the demo battles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/HexMath.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/UiHooks.h"
#include "tests/game/OrderFrameFixture.h"

using platform::DialogDriver;

namespace {

// A frame without the defender's answering fire, which would change the odds after they were
// shown.
class CNoAutoFireFrame : public CCountingMainFrame {
public:
    // Answering false reports that no fire took place, and the stack is left as it was. The odds
    // read after an order are then still those its message box showed.
    bool AutomaticFireAt(int column, int row) override {
        (void)column, (void)row;
        return false;
    }
};

// The defenders' answer to a melee order stands in for automatic fire: it disrupts every unit
// of the hex it is offered at.
class CDisruptingFireFrame : public CCountingMainFrame {
public:
    // The walk covers leaders too. An empty hex gives a null first entry, so nothing is disrupted,
    // yet the fire is still reported as having taken place.
    bool AutomaticFireAt(int column, int row) override {
        for (CStackEntry* e = GetBattle().GetStack(column, row); e; e = e->m_next) {
            e->Disrupt();
        }
        return true;
    }
};

// The unphased battle with the side to move's first two stacks together at A and the other
// side's first stack brought next to it at D.
class MeleeFrameTest : public OrderFrameTest {
protected:
    // Tests call this before anything that uses A or D. It takes over the given frame, gathers A's
    // units, brings the enemy to D and turns A towards it, in that order.
    void MakeContact(std::unique_ptr<CCountingMainFrame> frame = nullptr) {
        MakeFrameOn(kUnphased, std::move(frame));
        CBattle& battle = Battle();
        m_attacker = FirstHexOf(battle.m_clock.m_side);
        ASSERT_FALSE(m_attacker.IsNone());
        // Infantry from another stack joins the first, so that A holds two combat units that
        // can melee.
        const CHexMap& map = battle.m_map;
        // Both loops count A's combat units again after each transfer. If A starts with one and
        // the next stack gives two infantry, the count goes from 1 to 3 and the search ends.
        for (int row = 0; row < map.GetHeight() && NonLeaders().size() < 2; ++row) {
            for (int column = 0; column < map.GetWidth() && NonLeaders().size() < 2; ++column) {
                // A itself is passed over, since its units are already there, and so is any hex
                // not held by the side to move.
                if (CHexLocation(column, row) == m_attacker ||
                    battle.GetOccupyingSide(column, row) != battle.m_clock.m_side) {
                    continue;
                }
                CSelection foot;
                // Selections count from 1, unlike the positions NonLeaders returns. A stack of
                // leader, infantry and gun gives foot = {2}.
                int i = 1;
                for (const CStackEntry* e = battle.GetStack(column, row); e; e = e->m_next, ++i) {
                    // The leader test comes first, so m_unit is read only for entries that are not
                    // leaders.
                    if (!e->IsLeader() && !e->m_unit->IsArtillery()) {
                        foot.push_back(i);
                    }
                }
                if (!foot.empty()) {
                    // The transfer waits until the walk is over, because moving entries changes
                    // the list that m_next follows.
                    battle.MoveEntries(column, row, m_attacker.m_column, m_attacker.m_row, foot);
                }
            }
        }
        m_defender = BringEnemyNextTo(m_attacker);
        ASSERT_FALSE(m_defender.IsNone());
        // Facing comes last: the direction needs both hexes, and the units that joined A have to
        // be turned along with those already there.
        FaceAttackers(CHexDirection::Between(m_attacker, m_defender));
    }
    void FaceAttackers(CHexDirection facing) {
        for (CStackEntry* e = Battle().GetStack(m_attacker.m_column, m_attacker.m_row); e;
             e = e->m_next) {
            e->SetFacing(facing);
        }
    }
    // The 0-based positions of the combat units at A.
    std::vector<int> NonLeaders() {
        // The index also advances past leaders, so it is a place in the whole stack. Leader,
        // infantry, infantry gives {1, 2}.
        std::vector<int> positions;
        int i = 0;
        for (const CStackEntry* e = Battle().GetStack(m_attacker.m_column, m_attacker.m_row); e;
             e = e->m_next, ++i) {
            if (!e->IsLeader()) {
                positions.push_back(i);
            }
        }
        return positions;
    }
    // Counts the entries at A that carry the attacker flag, which shows whether an order committed
    // units or a later event took them out again.
    int CommittedCount() {
        int count = 0;
        for (const CStackEntry* e = Battle().GetStack(m_attacker.m_column, m_attacker.m_row); e;
             e = e->m_next) {
            count += e->HasFlags(kMeleeAttackerFlag) ? 1 : 0;
        }
        return count;
    }
    // The order acts on the current selection, so Select has to come before it.
    void Order() { Frame().MeleeOrder(m_defender.m_column, m_defender.m_row); }

    // Both hexes are none until MakeContact sets them. A test that sets up its own contact must
    // assign them itself, since the helpers above read m_attacker.
    CHexLocation m_attacker;
    CHexLocation m_defender;
};

}  // namespace

TEST_F(MeleeFrameTest, AnOrderWhoseEveryUnitIsRefusedListsEachAndLeavesNoMelee) {
    MakeContact();
    const std::vector<int> units = NonLeaders();
    ASSERT_GE(units.size(), 2u);
    // Facing away from the defender, every unit is refused.
    FaceAttackers(CHexDirection::Between(m_defender, m_attacker));
    Select(m_attacker, units);
    DialogDriver driver;
    Order();
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    const DialogDriver::MessageBoxRecord& box = driver.GetMessageBoxes().front();
    EXPECT_EQ(box.caption, "Melee Status");
    std::string expected;
    // The refusals share one box, one line per unit, each closed by a newline. Two refused units
    // give the sentence twice.
    for (std::size_t i = 0; i < units.size(); ++i) {
        expected += "Cannot attack when not facing defending hex\n";
    }
    EXPECT_EQ(box.text, expected);
    EXPECT_TRUE(Battle().m_defendingHex.IsNone());
    // An order that commits nobody must not mark the battle as changed.
    EXPECT_FALSE(Frame().IsModified());
}

TEST_F(MeleeFrameTest, ASecondOrderOnTheDefendingHexAddsWithoutDeclaringAgain) {
    // Answering fire could disrupt the first unit and change the odds between the order and the
    // comparison, so this frame has none.
    MakeContact(std::make_unique<CNoAutoFireFrame>());
    const std::vector<int> units = NonLeaders();
    ASSERT_GE(units.size(), 2u);
    DialogDriver driver;
    std::vector<std::string> odds;
    Select(m_attacker, {units[0]});
    Order();
    // The text is copied into a string at once, because the second order changes the odds.
    odds.push_back(Battle().GetOddsText().c_str());
    EXPECT_EQ(Battle().m_defendingHex, m_defender);
    EXPECT_EQ(CommittedCount(), 1);
    EXPECT_TRUE(Frame().GetMapWindow().IsMeleeMarkerEnabled());
    EXPECT_TRUE(Frame().IsModified());
    // Declaring again would clear the first unit's commitment.
    Select(m_attacker, {units[1]});
    Order();
    odds.push_back(Battle().GetOddsText().c_str());
    EXPECT_EQ(CommittedCount(), 2);
    // Different odds show that the second unit really counted in the attack, beyond just carrying
    // the flag.
    EXPECT_NE(odds[0], odds[1]);
    ASSERT_EQ(driver.GetMessageBoxes().size(), 2u);
    // Box i belongs to order i, so each box must show the odds as they stood after its own order.
    for (std::size_t i = 0; i < odds.size(); ++i) {
        EXPECT_EQ(driver.GetMessageBoxes()[i].caption, "Melee Status");
        EXPECT_EQ(driver.GetMessageBoxes()[i].text, odds[i]);
    }
}

// The defenders' fire disrupts the committed attackers, which leave the attack: the melee that
// was ordered does not take place, and the player is told why, at once and again at Resolve.
TEST_F(MeleeFrameTest, AMeleeWhoseAttackersWereDisruptedSaysWhyItIsNotFought) {
    MakeContact(std::make_unique<CDisruptingFireFrame>());
    // With results off the map, a melee that was fought would report in a box. That makes the
    // unchanged box count after Resolve proof that none was.
    Battle().m_resultsOnMap = false;
    Select(m_attacker, NonLeaders());
    DialogDriver driver;
    Order();
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "Melee Status");
    EXPECT_EQ(CommittedCount(), 0);
    EXPECT_EQ(Status(), kAttackersLostText);
    // The status text is reset first, so the next check can only pass if Resolve writes the reason
    // again.
    Frame().SetStatusText();
    EXPECT_TRUE(Frame().ExecuteCommand(kCommandResolveMelee));
    EXPECT_EQ(Status(), kAttackersLostText);
    EXPECT_EQ(driver.GetMessageBoxes().size(), 1u) << "no results of a melee not fought";
    // A melee declared and never filled still asks for attackers.
    Battle().ClearMelee();
    Frame().SelectUnitsAt(m_defender.m_column, m_defender.m_row, {});
    Frame().ExecuteCommand(kCommandBeginMelee);
    Frame().ExecuteCommand(kCommandResolveMelee);
    EXPECT_EQ(Status(), "No attacking units have been selected");
}

TEST_F(MeleeFrameTest, ResolveWithoutAMeleeShowsOnlyTheReadiness) {
    MakeContact();
    DialogDriver driver;
    // The command counts as handled even though there is nothing to resolve; the answer goes to
    // the status bar alone.
    EXPECT_TRUE(Frame().ExecuteCommand(kCommandResolveMelee));
    EXPECT_EQ(Status(), "No defending hex has been specified");
    EXPECT_TRUE(driver.GetMessageBoxes().empty());
    EXPECT_FALSE(Frame().IsModified());
}

TEST_F(MeleeFrameTest, WithoutLocalControlOnlyTheDeclarationAndTheOddsAreGiven) {
    MakeContact(std::make_unique<CRemoteMainFrame>());
    DialogDriver driver;
    const struct {
        int command;
        const char* refusal;
    } refused[] = {{kCommandClearMelee, "Cannot clear melee when under Remote Control"},
                   {kCommandAddToMelee, "Cannot add to melee when under Remote Control"},
                   {kCommandResolveMelee, "Cannot resolve melee when under Remote Control"}};
    // An empty selection picks the hex without any units, which is enough to declare it as
    // defending.
    Frame().SelectUnitsAt(m_defender.m_column, m_defender.m_row, {});
    EXPECT_TRUE(Frame().ExecuteCommand(kCommandBeginMelee));
    EXPECT_EQ(Battle().m_defendingHex, m_defender);
    // Every refused command still returns true and reports in the status bar. The declared hex is
    // checked after each one, above all after Clear Melee, which would otherwise have removed it.
    for (const auto& c : refused) {
        EXPECT_TRUE(Frame().ExecuteCommand(c.command));
        EXPECT_EQ(Status(), c.refusal);
        EXPECT_EQ(Battle().m_defendingHex, m_defender) << c.command;
    }
    // Checked before Show Odds, so that the one box counted below is known to come from that
    // command.
    EXPECT_TRUE(driver.GetMessageBoxes().empty());
    EXPECT_TRUE(Frame().ExecuteCommand(kCommandShowOdds));
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "Melee Differential");
}

TEST_F(MeleeFrameTest, BeginAddAndResolveFromTheMenuEndInTheResultsBox) {
    MakeContact();
    DialogDriver driver;
    // Begin Melee on an own hex is refused in the status bar.
    Frame().SelectUnitsAt(m_attacker.m_column, m_attacker.m_row, {});
    Frame().ExecuteCommand(kCommandBeginMelee);
    EXPECT_EQ(Status(), "Cannot melee against own units");
    EXPECT_TRUE(Battle().m_defendingHex.IsNone());

    Frame().SelectUnitsAt(m_defender.m_column, m_defender.m_row, {});
    Frame().ExecuteCommand(kCommandBeginMelee);
    EXPECT_EQ(Battle().m_defendingHex, m_defender);
    EXPECT_TRUE(Frame().GetMapWindow().IsMeleeMarkerEnabled());
    EXPECT_EQ(Frame().GetMapWindow().GetHotSpot(), m_defender);

    Select(m_attacker, NonLeaders());
    Frame().ExecuteCommand(kCommandAddToMelee);
    // Every combat unit at A was accepted, so the flagged entries and the non-leaders are equal in
    // number.
    EXPECT_EQ(CommittedCount(), static_cast<int>(NonLeaders().size()));
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "Melee Differential");

    // The results are sent to a message box, which the driver can record, instead of to the map.
    Battle().m_resultsOnMap = false;
    Frame().ExecuteCommand(kCommandResolveMelee);
    // The count runs on from the first box, so the results are at index 1.
    ASSERT_EQ(driver.GetMessageBoxes().size(), 2u);
    EXPECT_EQ(driver.GetMessageBoxes()[1].caption, "Melee Results");
    EXPECT_FALSE(driver.GetMessageBoxes()[1].text.empty());
    // Resolving ends the melee completely: the declaration is cleared and the marker goes with it.
    EXPECT_TRUE(Battle().m_defendingHex.IsNone());
    EXPECT_FALSE(Frame().GetMapWindow().IsMeleeMarkerEnabled());
    EXPECT_TRUE(Frame().IsModified());
}

TEST_F(MeleeFrameTest, AResolvedMeleeLeavesNoTrailOfTheMovesBeforeIt) {
    // MakeContact is not used, because this test needs a real move from A to B before the enemy is
    // placed.
    MakeFrameOn(kUnphased);
    CBattle& battle = Battle();
    const int side = battle.m_clock.m_side;
    // A moves one hex to B; the enemy stands beyond B, two hexes from A, so that the redraw
    // around the melee does not reach A.
    const CHexLocation a = FirstHexOf(side);
    CHexLocation b;
    CHexLocation d;
    // Each direction is a single bit, so these six values cover all neighbours of a hex.
    for (const int dir : {1, 2, 4, 8, 16, 32}) {
        // B and D are taken in the same direction and both must be empty. The move itself is tried
        // last, because it changes the battle.
        if (battle.m_map.GetNeighbour(CHexDirection(dir), a.m_column, a.m_row, b) &&
            StackCount(b) == 0 &&
            battle.m_map.GetNeighbour(CHexDirection(dir), b.m_column, b.m_row, d) &&
            StackCount(d) == 0) {
            CSelection all;
            for (int i = 1; i <= StackCount(a); ++i) {
                all.push_back(i);
            }
            CText capture;
            // An empty answer means that the move was made, so the break leaves b and d set and
            // the stack standing on B. Any other answer is a refusal, and the next direction is
            // tried.
            if (battle.MoveUnits(a.m_column, a.m_row, b.m_column, b.m_row, all, capture)
                    .IsEmpty()) {
                break;
            }
        }
        // Reached only when this direction failed. Resetting both hexes lets the check after the
        // loop tell that no direction worked.
        b = d = {};
    }
    ASSERT_FALSE(d.IsNone()) << "no straight move found";
    // NonLeaders and FaceAttackers look at m_attacker, which has to be where the stack now stands.
    m_attacker = b;
    // Sides are numbered 0 and 1, so 1 - side is the enemy.
    const CHexLocation from = FirstHexOf(1 - side);
    CSelection enemy;
    for (int i = 1; i <= StackCount(from); ++i) {
        enemy.push_back(i);
    }
    battle.MoveEntries(from.m_column, from.m_row, d.m_column, d.m_row, enemy);
    m_defender = d;
    FaceAttackers(CHexDirection::Between(b, d));
    CMapWindow& map = Frame().GetMapWindow();
    // The map is drawn in full once the move is made, so that anything the move shows is in the
    // picture before the melee starts.
    map.RedrawMap(false);
    Pump();
    DialogDriver driver;
    Select(b, NonLeaders());
    Order();
    // Without a declared melee Resolve would change nothing, and the comparison below would test
    // the wrong thing.
    ASSERT_EQ(battle.m_defendingHex, d);
    Frame().ExecuteCommand(kCommandResolveMelee);
    Pump();
    // A copy, not a reference, since the full redraw that follows composes the map anew.
    const platform::Surface after = *map.GetComposedSurface();
    map.RedrawMap(false);
    Pump();
    const platform::Surface& fresh = *map.GetComposedSurface();
    // The loops run over the size of the fresh picture and read both, so the sizes must agree
    // first.
    ASSERT_EQ(after.GetSize(), fresh.GetSize());
    int differing = 0;
    for (int y = 0; y < fresh.Height(); ++y) {
        for (int x = 0; x < fresh.Width(); ++x) {
            differing += after.GetPixel(x, y) != fresh.GetPixel(x, y) ? 1 : 0;
        }
    }
    // One pixel that the redraw around the melee left stale is enough to fail.
    EXPECT_EQ(differing, 0);
}

TEST_F(MeleeFrameTest, MeleeTargetsAreAdjacentHexesOfTheOtherSideFiredOnOrDeclared) {
    MakeContact();
    CBattle& battle = Battle();
    CCountingMainFrame& frame = Frame();
    const CHexLocation a = m_attacker;
    EXPECT_TRUE(frame.IsMeleeTarget(a.m_column, a.m_row, m_defender.m_column, m_defender.m_row));
    // An own hex, an empty neighbour, the same empty one fired on, and a far enemy hex.
    CHexLocation empty;
    // Takes the first neighbour that is on the map and holds no units.
    for (const int dir : {1, 2, 4, 8, 16, 32}) {
        CHexLocation next;
        if (battle.m_map.GetNeighbour(CHexDirection(dir), a.m_column, a.m_row, next) &&
            StackCount(next) == 0) {
            empty = next;
            break;
        }
    }
    ASSERT_FALSE(empty.IsNone());
    EXPECT_FALSE(frame.IsMeleeTarget(a.m_column, a.m_row, a.m_column, a.m_row));
    EXPECT_FALSE(frame.IsMeleeTarget(a.m_column, a.m_row, empty.m_column, empty.m_row));
    battle.m_status.At(empty.m_column, empty.m_row) |= kFiredOnStatus;
    EXPECT_TRUE(frame.IsMeleeTarget(a.m_column, a.m_row, empty.m_column, empty.m_row));
    // The flag is taken off again, or the check of the declared hex further down would pass
    // because of the fire and not the declaration.
    battle.m_status.At(empty.m_column, empty.m_row) &= ~kFiredOnStatus;
    CHexLocation far;
    for (int row = 0; row < battle.m_map.GetHeight() && far.IsNone(); ++row) {
        for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
            // The break leaves only the column loop; the row loop then stops because far is set.
            // Distance 1 would be adjacent, so the hex has to be farther than that.
            if (battle.GetOccupyingSide(column, row) == 1 - battle.m_clock.m_side &&
                HexDistance(a, CHexLocation(column, row)) > 1) {
                far = {column, row};
                break;
            }
        }
    }
    ASSERT_FALSE(far.IsNone());
    // An enemy in the hex is not enough without adjacency.
    EXPECT_FALSE(frame.IsMeleeTarget(a.m_column, a.m_row, far.m_column, far.m_row));
    // The declared hex stays a target whatever it holds.
    battle.m_defendingHex = empty;
    EXPECT_TRUE(frame.IsMeleeTarget(a.m_column, a.m_row, empty.m_column, empty.m_row));
    battle.m_defendingHex = {};
}

TEST_F(MeleeFrameTest, LoneLeadersInTheMovementPhaseAreTakenByAMove) {
    MakeContact();
    CBattle& battle = Battle();
    // The capture by a move is tested for this phase, so the starting phase is made certain first.
    ASSERT_EQ(battle.m_clock.m_phase, kMovementPhase);
    // Only the enemy's leaders stay at D.
    CSelection others;
    int i = 1;
    for (const CStackEntry* e = battle.GetStack(m_defender.m_column, m_defender.m_row); e;
         e = e->m_next, ++i) {
        if (!e->IsLeader()) {
            others.push_back(i);
        }
    }
    // Removed in one call after the walk, with positions counted from 1, so that no position
    // shifts while the list is being read.
    battle.RemoveEntries(m_defender.m_column, m_defender.m_row, others);
    // At least one leader has to be left, or D would be an empty hex with nobody to capture.
    ASSERT_GT(StackCount(m_defender), 0);
    const int side = battle.m_clock.m_side;
    Select(m_attacker, NonLeaders());
    DialogDriver driver;
    // The capture's box comes after the undo was cleared: a capture cannot be taken back.
    std::vector<bool> undoLeft;
    auto& hooks = platform::GetUiHooks();
    // The driver already exists, so its own handler is copied into answer before being replaced.
    // The wrapper notes whether any saved hexes remain, then passes the box on, and the driver
    // still records and answers it.
    hooks.messageBox = [&, answer = hooks.messageBox](const std::string& text,
                                                      const std::string& caption, unsigned type) {
        CHexList saved;
        battle.GetSavedHexes(saved);
        undoLeft.push_back(saved.GetFirst() != nullptr);
        return answer(text, caption, type);
    };
    Order();
    // The attackers now hold D themselves, and no melee was declared on the way.
    EXPECT_EQ(battle.GetOccupyingSide(m_defender.m_column, m_defender.m_row), side);
    EXPECT_TRUE(battle.m_defendingHex.IsNone());
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "Capture Message");
    EXPECT_FALSE(driver.GetMessageBoxes()[0].text.empty());
    // One entry, false: a single box appeared, and by then no saved hexes were left to undo.
    EXPECT_EQ(undoLeft, std::vector<bool>{false});
}
