/*
 * Exercises the battle state on a small map of six columns and five rows: moving entries, laying
 * out counters, stack order, phases, supply, objectives, loading and resetting. Each fixture test
 * starts from a freshly loaded m_battle, puts entries on hexes with Place, calls the operation
 * under test and reads the result back from the stacks, the grids or the clock. Selections are
 * positions counted from 1 at the top of a stack, with 0 for the bottom entry. Moving rewrites the
 * caller's selection to the positions in the destination hex, so later calls in a test depend on
 * earlier ones.
 */
#include "engine/battle/BattleBase.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/Gun.h"
#include "engine/OobNode.h"
#include "tests/engine/BattleFixture.h"

namespace {

// The flags that phase changes clear. The phase test sets them all on both units before each step,
// so what is left afterwards shows exactly which ones that step removed.
constexpr std::uint32_t kPhaseBits =
    kFiredFlag | kMeleedFlag | kReceivedFireFlag | kDismountingFlag | kExertedFlag;

class BattleBaseTest : public testing::Test {
protected:
    void SetUp() override {
        // The w stands at column 3, row 3 and is the map's one water hex. The ship, indirect fire
        // and frozen water checks use (3, 3) for that reason.
        ASSERT_TRUE(fixture::LoadBattle(m_battle, "battle-base",
                                        {"      ", "      ", "      ", "   w  ", "      "}));
    }
    // Builds an entry from the unit at an order of battle path and adds it at the bottom of the
    // hex's stack, so the first one placed stays on top. Paths under 1 belong to side 0 and those
    // under 2 to side 1. The returned pointer is to the entry in the stack, so tests can change it
    // in place.
    CStackEntry* Place(const char* path, int column, int row, int facing = 1,
                       std::uint32_t flags = 0) {
        return m_battle.PlaceEntry(fixture::Entry(m_battle.m_oob, path, facing, flags), column,
                                   row);
    }
    // Lists the stack from top to bottom, so index 0 here is position 1 in a selection.
    std::vector<std::string> Names(int column, int row) const {
        std::vector<std::string> names;
        for (const CStackEntry* e = m_battle.GetStack(column, row); e; e = e->m_next) {
            names.push_back(e->GetName().str());
        }
        return names;
    }
    // Gives each counter's place within the hex as a direction bit, in stack order and not in the
    // order the places were handed out.
    std::vector<int> Counters(int column, int row) const {
        std::vector<int> positions;
        for (const CStackEntry* e = m_battle.GetStack(column, row); e; e = e->m_next) {
            positions.push_back(e->m_counterPosition.Get());
        }
        return positions;
    }

    CBattleBase m_battle;
};

// The nearest facing whose front (itself and its clockwise neighbour) holds the direction.
CHexDirection NearestFrontHolding(CHexDirection facing, CHexDirection move) {
    // Tries the smallest turns first, and clockwise before counterclockwise at the same size. From
    // facing 1 toward 8, the fronts {1, 2}, {2, 4} and {32, 1} all miss, then two steps clockwise
    // gives 4, whose front {4, 8} holds the move.
    for (int steps : {0, 1, -1, 2, -2, 3}) {
        const CHexDirection candidate = facing.Rotate(steps);
        if (candidate == move || candidate.NextClockwise() == move) {
            return candidate;
        }
    }
    return CHexDirection::kNone;
}

}  // namespace

TEST(TurnTowardMoveTest, TakesTheNearestFrontThatHoldsTheMove) {
    for (int facing : kDirections) {
        // All 36 pairs are compared with the slow search above, so an error in one particular turn
        // shows up with its facing and direction.
        for (int move : kDirections) {
            EXPECT_EQ(TurnTowardMove(facing, move).Get(), NearestFrontHolding(facing, move).Get())
                << facing << " toward " << move;
        }
        // With no direction to move in, the facing must come back unchanged.
        EXPECT_EQ(TurnTowardMove(facing, CHexDirection::kNone).Get(), facing);
    }
    // Worked values that do not rely on the helper. Turning from 1 to 32 takes one step, because
    // the front of 32 is {32, 1}; toward 16 it takes two steps counterclockwise, to 16 itself,
    // whose front is {16, 32}.
    EXPECT_EQ(TurnTowardMove(1, 32).Get(), 32);
    EXPECT_EQ(TurnTowardMove(1, 8).Get(), 4);
    EXPECT_EQ(TurnTowardMove(1, 4).Get(), 2);
    EXPECT_EQ(TurnTowardMove(1, 16).Get(), 16);
}

TEST_F(BattleBaseTest, MovesTurnEntriesInFormationAndGunsOnly) {
    for (int d : kDirections) {
        // Starting from (2, 2) keeps all six neighbours on the map, so each direction can be
        // tried.
        const CHexLocation to = NeighbourOf(2, 2, d);
        Place("1.2.6", 2, 2, 1, kFormationFlag);  // in column
        Place("1.2.3", 2, 2, 1);                  // in line
        Place("1.3", 2, 2, 1);                    // a gun
        // The three entries are selected top to bottom, so they arrive in the same order and the
        // checks below can walk m_next to tell column, line and gun apart.
        CSelection selection = {1, 2, 3};
        m_battle.MoveEntries(2, 2, to.m_column, to.m_row, selection);
        // The selection now names positions in the destination hex. They are the same numbers only
        // because that hex was empty and the order was kept.
        EXPECT_EQ(selection, (CSelection{1, 2, 3}));
        const CStackEntry* column = m_battle.GetStack(to.m_column, to.m_row);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->m_facing.Get(), TurnTowardMove(1, d).Get()) << d;
        EXPECT_EQ(column->m_next->m_facing.Get(), 1) << d;
        EXPECT_EQ(column->m_next->m_next->m_facing.Get(), TurnTowardMove(1, d).Get()) << d;
        // Both hexes must be empty before the next direction, or old entries would shift the stack
        // positions and the counter places.
        m_battle.RemoveEntries(to.m_column, to.m_row, {1, 2, 3});
        EXPECT_EQ(m_battle.GetStack(2, 2), nullptr);
    }
    // A move to a hex that is not adjacent turns nobody.
    Place("1.2.6", 0, 0, 2, kFormationFlag);
    CSelection selection = {1};
    m_battle.MoveEntries(0, 0, 4, 4, selection);
    EXPECT_EQ(m_battle.GetStack(4, 4)->m_facing.Get(), 2);
}

TEST_F(BattleBaseTest, CountersOfMoversAreLaidOutApartByKind) {
    const struct {
        // Each row gives the movers in selection order and the places expected for facing 2. One
        // counter takes 2 itself, two take the places on either side of it, 1 and 4, and three
        // take 2, 1 and 4.
        std::vector<const char*> movers;
        std::vector<int> positions;
    } cases[] = {
        {{"1.2.3"}, {2}},
        {{"1.2.3", "1.2.4"}, {1, 4}},
        {{"1.2.3", "1.2.4", "1.2.6"}, {2, 1, 4}},
        // Leaders and units do not share positions: two leaders and one unit all keep to the
        // front as if alone.
        {{"1.1", "1.2.3", "1.2.1"}, {1, 2, 4}},
    };
    for (const auto& c : cases) {
        CSelection selection;
        for (const char* path : c.movers) {
            Place(path, 1, 1, 2);
            // Grows as 1, 2, 3, so the selection matches the order in which the movers were
            // placed.
            selection.push_back(static_cast<int>(selection.size()) + 1);
        }
        m_battle.MoveEntries(1, 1, 2, 1, selection);
        // In the last row the leaders take 1 and 4, like a pair on their own, while the unit
        // between them in the stack takes 2, like a single counter.
        EXPECT_EQ(Counters(2, 1), c.positions) << c.movers.size();
        m_battle.RemoveEntries(2, 1, selection);
    }
    // Against entries already there; and in a full hex the facing is taken.
    Place("1.2.4", 2, 1, 2);
    Place("1.2.3", 1, 1, 2);
    CSelection one = {1};
    m_battle.MoveEntries(1, 1, 2, 1, one);
    // The unit already there holds 2, so the newcomer gets 1. It is listed first because movers go
    // on top of the stack.
    EXPECT_EQ(Counters(2, 1), (std::vector<int>{1, 2}));
    for (const char* path : {"1.2.5", "1.2.6", "1.2.7", "1.2.8"}) {
        Place(path, 2, 1, 2);
    }
    // The places for facing 2 fill up in the order 2, 1, 4, 32, 8, 16: the front first, then the
    // remaining three. The mover on top holds 1, and so comes before 2 in this list.
    EXPECT_EQ(Counters(2, 1), (std::vector<int>{1, 2, 4, 32, 8, 16}));
    Place("1.2.9", 1, 1, 2);
    // All six places are used by units, so the seventh has no free one and shares place 2, its own
    // facing.
    m_battle.MoveEntries(1, 1, 2, 1, one);
    EXPECT_EQ(m_battle.GetStack(2, 1)->m_counterPosition.Get(), 2);
    // A leader placed in that full hex still finds its own first position.
    EXPECT_EQ(Place("1.1", 2, 1, 4)->m_counterPosition.Get(), 4);
}

TEST_F(BattleBaseTest, AMoveWithinOneHexPutsTheMoversOnTop) {
    Place("1.2.3", 3, 3, 2);
    Place("1.2.4", 3, 3, 2);
    Place("1.2.6", 3, 3, 2, kFormationFlag);
    EXPECT_EQ(Counters(3, 3), (std::vector<int>{2, 1, 4}));
    m_battle.m_objectives.At(3, 3).m_value = 7;
    // The order matters here: position 3 is named first, so that entry ends on top, with position
    // 2 below it.
    CSelection selection = {3, 2};
    // Moving returns the objective value of the destination hex.
    EXPECT_EQ(m_battle.MoveEntries(3, 3, 3, 3, selection), 7);
    EXPECT_EQ(selection, (CSelection{1, 2}));
    EXPECT_EQ(Names(3, 3), (std::vector<std::string>{"Line Foot", "Grenadiers", "Light Rifles"}));
    EXPECT_EQ(m_battle.GetStack(3, 3)->m_facing.Get(), 2) << "no direction to turn toward";
    // The movers still stand in the hex while they are laid out, so they avoid their own places.
    EXPECT_EQ(Counters(3, 3), (std::vector<int>{32, 8, 2}));
    EXPECT_EQ(m_battle.m_objectives.At(3, 3).m_owner, 0);
}

TEST_F(BattleBaseTest, CountersMoveForwardAndBackward) {
    Place("1.2.3", 3, 3, 1);
    Place("1.2.4", 3, 3, 1);
    Place("1.2.6", 3, 3, 1);
    EXPECT_EQ(Counters(3, 3), (std::vector<int>{1, 32, 2}));
    // Facing 1 has 8 opposite it, and two counters sent back take the places on either side of
    // that, 4 and 16. The third is not selected and stays at 2.
    m_battle.MoveCountersBackward(3, 3, {1, 2});
    EXPECT_EQ(Counters(3, 3), (std::vector<int>{4, 16, 2}));
    // Places are given in selection order: entry 3 is named first and gets 32, then entry 1 gets
    // 2. Stack order would have given them the other way round.
    m_battle.MoveCountersForward(3, 3, {3, 1});
    EXPECT_EQ(Counters(3, 3), (std::vector<int>{2, 16, 32}));
}

TEST_F(BattleBaseTest, SelectionsResolveToDistinctExistingEntries) {
    for (const char* path : {"1.2.3", "1.2.4", "1.2.5", "1.2.6"}) {
        Place(path, 0, 0);
    }
    const std::vector<CStackEntry*> entries =
        m_battle.ResolveSelection(0, 0, {2, 2, 0, 4, 9, -1, 1});
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->GetName(), "Grenadiers");
    EXPECT_EQ(entries[1]->GetName(), "Line Foot") << "0 names the bottom entry";
    EXPECT_EQ(entries[2]->GetName(), "Light Rifles");
    EXPECT_TRUE(m_battle.ResolveSelection(-1, -1, {1}).empty());
    // Columns run from 0 to 5, so 6 is the first one off the map.
    EXPECT_TRUE(m_battle.ResolveSelection(6, 0, {1}).empty());

    // Positions are resolved before anything is removed. Entries 1 and 4 go, each once, although
    // both are named twice; counting again after each removal would take the wrong ones.
    m_battle.RemoveEntries(0, 0, {1, 1, 0, 0, 4, 7});
    EXPECT_EQ(Names(0, 0), (std::vector<std::string>{"Grenadiers", "Native Scouts"}));
    // Only two entries are left, so 2 and 0 are the same one and 5 names nothing. A single entry
    // moves, and the selection shrinks to its new position.
    CSelection selection = {2, 2, 5, 0};
    m_battle.MoveEntries(0, 0, 1, 0, selection);
    EXPECT_EQ(selection, (CSelection{1}));
    EXPECT_EQ(Names(1, 0), (std::vector<std::string>{"Native Scouts"}));

    // Hexes off the map change nothing.
    CSelection offMap = {1};
    // A refused move returns 0 and empties the selection, so the caller is not left with positions
    // for a hex nothing went to.
    EXPECT_EQ(m_battle.MoveEntries(1, 0, 9, 9, offMap), 0);
    EXPECT_TRUE(offMap.empty());
    EXPECT_EQ(Names(1, 0), (std::vector<std::string>{"Native Scouts"}));
    EXPECT_EQ(m_battle.PlaceEntry(CStackEntry(), -1, -1), nullptr);
    m_battle.RemoveEntries(-1, -1, {1});
    m_battle.MoveEntriesToTop(99, 0, {1});
    m_battle.LeadersToTop(0, -3);
    m_battle.ConsumeSupply(1, CHexLocation(), 6, 6);
    m_battle.PlaceGroup(CUnitGroup(), 1);
    EXPECT_EQ(m_battle.GetStack(99, 99), nullptr);
    EXPECT_EQ(m_battle.GetOccupyingSide(-1, -1), -1);
}

TEST_F(BattleBaseTest, StackOrderOperations) {
    for (const char* path : {"1.2.3", "1.1", "1.2.4", "1.2.1"}) {
        Place(path, 4, 0);
    }
    // Leaders rise above the units, and within each group the earlier order is kept.
    m_battle.LeadersToTop(4, 0);
    EXPECT_EQ(Names(4, 0),
              (std::vector<std::string>{"Gen. Alpha", "Col. Beta", "Light Rifles", "Grenadiers"}));
    // The entries land in the order they are named: position 4 on top, then position 3.
    m_battle.MoveEntriesToTop(4, 0, {4, 3});
    EXPECT_EQ(Names(4, 0),
              (std::vector<std::string>{"Grenadiers", "Light Rifles", "Gen. Alpha", "Col. Beta"}));
    // Also in the order named: position 1 goes down first, then the bottom entry goes below it and
    // so stays last.
    m_battle.MoveEntriesToBottom(4, 0, {1, 0});
    EXPECT_EQ(Names(4, 0),
              (std::vector<std::string>{"Light Rifles", "Gen. Alpha", "Grenadiers", "Col. Beta"}));
    EXPECT_EQ(m_battle.GetNthNonLeader(4, 0, 2)->GetName(), "Grenadiers");
    EXPECT_EQ(m_battle.GetNthNonLeader(4, 0, 3), nullptr);
    CHexLocation hex;
    // The result is the unit's position in its stack, counted from 1, and the hex comes back
    // through the second argument. A result of 0 means the unit was not found.
    EXPECT_EQ(m_battle.FindUnitHex(m_battle.m_oob.FindByPath("1.2.4"), hex), 3);
    EXPECT_EQ(hex, CHexLocation(4, 0));
    EXPECT_EQ(m_battle.FindUnitHex(m_battle.m_oob.FindByPath("1.2.5"), hex), 0);
    // The entry has no unit, so a search that simply compared pointers would match it against the
    // null asked for below. The search must return 0 and leave hex alone.
    m_battle.PlaceEntry(CStackEntry(), 1, 0);  // an entry read without a unit
    hex = CHexLocation();
    EXPECT_EQ(m_battle.FindUnitHex(nullptr, hex), 0) << "no unit is on the map";
    EXPECT_EQ(hex, CHexLocation());
    m_battle.m_stacks.Clear(1, 0);

    // Formation changes reach combat units only; extended order militia, light and native ones.
    m_battle.ToggleFormation(4, 0, {1, 2});
    EXPECT_EQ(m_battle.GetStack(4, 0)->m_flags, kFormationFlag);
    EXPECT_EQ(m_battle.GetStack(4, 0)->m_next->m_flags, kFormationFlag) << "a leader as placed";
    // Extended order replaces formation: the light unit had kFormationFlag from the toggle before
    // and now has kExtendedOrderFlag alone. The two are not held together.
    m_battle.ToggleExtendedOrder(4, 0, {1, 3});
    EXPECT_EQ(m_battle.GetStack(4, 0)->m_flags, kExtendedOrderFlag);
    EXPECT_EQ(m_battle.GetNthNonLeader(4, 0, 2)->m_flags, 0u) << "grenadiers";
    // A leader of native troops is native, but a leader stays in formation.
    CStackEntry* chief = Place("2.1", 5, 0);
    // Placed with no flags, the native unit still starts in extended order, so toggling it below
    // takes the flag away.
    CStackEntry* scouts = Place("1.2.5", 5, 0);
    EXPECT_EQ(chief->m_flags, kFormationFlag);
    EXPECT_EQ(scouts->m_flags, kExtendedOrderFlag);
    m_battle.ToggleExtendedOrder(5, 0, {1, 2});
    EXPECT_EQ(chief->m_flags, kFormationFlag);
    EXPECT_EQ(scouts->m_flags, 0u);
    m_battle.m_stacks.Clear(5, 0);

    // All three entries face 1 at this point. One step clockwise gives 2, about face gives 8, and
    // one step counterclockwise wraps round to 32.
    m_battle.TurnClockwise(4, 0, {1});
    m_battle.AboutFace(4, 0, {3});
    m_battle.TurnCounterclockwise(4, 0, {4});
    EXPECT_EQ(m_battle.GetStack(4, 0)->m_facing.Get(), 2);
    EXPECT_EQ(m_battle.GetNthNonLeader(4, 0, 2)->m_facing.Get(), 8);
    EXPECT_EQ(m_battle.GetStackList(4, 0)->GetLast()->m_facing.Get(), 32);
}

TEST_F(BattleBaseTest, SupplyWagonsEmptyAtZeroOrBelow) {
    constexpr int kGone = -1;  // the wagon has left the hex
    const struct {
        int strength, amount;
        // True when the hex given to ConsumeSupply is the wagon's own. The wagon then stays on the
        // map even at zero or below.
        bool exempt;
        int left;
    } cases[] = {{3, 3, false, kGone},
                 {3, 3, true, 0},
                 {3, 2, false, 1},
                 {3, 5, false, kGone},
                 // A strength a file gave may be anything: the subtraction saturates.
                 {INT_MIN, 1, false, kGone},
                 {INT_MIN + 1, 2, true, INT_MIN},
                 {INT_MAX, -1, false, INT_MAX}};
    for (const auto& c : cases) {
        // The foot unit goes in first so that the stack still has a last entry once the wagon is
        // removed; with an empty stack, last would not point at anything.
        Place("1.2.3", 2, 4);
        CStackEntry* wagon = Place("3", 2, 4);
        wagon->m_strength = c.strength;
        m_battle.ConsumeSupply(c.amount, c.exempt ? CHexLocation(2, 4) : CHexLocation(0, 0), 2, 4);
        const CStackEntry* last = m_battle.GetStackList(2, 4)->GetLast();
        if (!c.exempt && c.left == kGone) {
            EXPECT_FALSE(last->IsSupplyWagon()) << c.amount;
        } else {
            ASSERT_TRUE(last->IsSupplyWagon());
            EXPECT_EQ(last->m_strength, c.left);
        }
        m_battle.m_stacks.Clear(2, 4);
    }
}

TEST_F(BattleBaseTest, PlacedGroupsCountArrivalsBesideTheFiredOnBit) {
    CUnitGroup group;
    group.m_hex = CHexLocation(1, 2);
    for (const char* path : {"1.1", "1.2.3", "1.3", "1.2.4", "1.2.6"}) {
        AppendStackEntry(group.m_entries, fixture::Entry(m_battle.m_oob, path));
    }
    m_battle.m_objectives.At(1, 2).m_value = 5;
    // The status holds an arrival count next to the fired-on bit. 61 is close enough to the
    // count's top value of 63 for this group to reach it.
    m_battle.m_status.At(1, 2) = kFiredOnStatus | 61;
    m_battle.PlaceGroup(group, 1);
    // The three foot units count, but the leader and the gun do not. 61 + 3 would be 64, so the
    // count stops at 63 and the fired-on bit is untouched.
    EXPECT_EQ(m_battle.m_status.At(1, 2), kFiredOnStatus | 63);
    EXPECT_EQ(m_battle.m_objectives.At(1, 2).m_owner, 0);
    int count = 0;
    for (const CStackEntry* e = m_battle.GetStack(1, 2); e; e = e->m_next, ++count) {
        // Every entry is charged the count as it stood before the group came in, so those later in
        // the group do not pay for the ones ahead.
        EXPECT_EQ(e->m_movementUsed, 61);
        EXPECT_EQ(e->HasFlags(kFormationFlag), !e->IsGun()) << e->GetName();
        EXPECT_EQ(e->HasFlags(kPlacedLeaderFlag), e->IsLeader()) << e->GetName();
    }
    EXPECT_EQ(count, 5);

    m_battle.m_status.At(3, 0) = 2;
    group.m_hex = CHexLocation(3, 0);
    // The same group is placed a second time, which works because placing leaves its entries in
    // it. With 4 per unit, three units raise the count from 2 to 14.
    m_battle.PlaceGroup(group, 4);
    EXPECT_EQ(m_battle.m_status.At(3, 0), 2 + 3 * 4);
}

TEST_F(BattleBaseTest, ObjectivesPassOnlyToCombatEntries) {
    m_battle.m_objectives.At(0, 1).m_value = 3;
    Place("2.1", 0, 1);  // a leader alone holds nothing
    // The return value is the objective's worth, whether or not the owner changes.
    EXPECT_EQ(m_battle.UpdateObjectiveOwner(0, 1), 3);
    EXPECT_EQ(m_battle.m_objectives.At(0, 1).m_owner, -1);
    // A routed unit cannot take the objective either. Clearing its flags below is enough to let it
    // do so.
    Place("2.2", 0, 1, 1, kRoutedFlag);
    m_battle.UpdateObjectiveOwner(0, 1);
    EXPECT_EQ(m_battle.m_objectives.At(0, 1).m_owner, -1);
    m_battle.GetStackList(0, 1)->GetLast()->m_flags = 0;
    m_battle.UpdateObjectiveOwner(0, 1);
    EXPECT_EQ(m_battle.m_objectives.At(0, 1).m_owner, 1);

    CStackList saved;
    AppendStackEntry(saved, fixture::Entry(m_battle.m_oob, "1.2.3"));
    int owner = 0;
    // Stack and owner are both swapped with the caller's, so a second call with the same variables
    // would put the hex back. Afterwards saved holds the leader and the unit that stood there.
    m_battle.ExchangeHexStack(0, 1, saved, owner);
    EXPECT_EQ(Names(0, 1), (std::vector<std::string>{"Light Rifles"}));
    EXPECT_EQ(m_battle.m_objectives.At(0, 1).m_owner, 0);
    EXPECT_EQ(owner, 1);
    EXPECT_EQ(saved.GetCount(), 2u);
}

TEST_F(BattleBaseTest, AdvancePhaseClearsThePerPhaseFlags) {
    CStackEntry* a = Place("1.2.3", 0, 0);
    CStackEntry* b = Place("2.2", 1, 0);
    const std::uint32_t all = kPhaseBits;
    const struct {
        bool phased;
        int side, phase, turn;
        std::uint32_t a, b;
        // Each row gives the clock after one call, then the flags left on a and b and the movement
        // left on a. The last four rows repeat the first four with the sides exchanged. Movement
        // used is cleared on entering phases 3 and 0, and not on entering 1 or 2.
        int movementA;
    } steps[] = {
        {true, 1, 1, 1, kMeleedFlag | kDismountingFlag, all & ~kFiredFlag, 3},
        {true, 0, 2, 1, all & ~kFiredFlag, all & ~(kFiredFlag | kReceivedFireFlag), 3},
        {true, 0, 3, 1, all, all, 0},
        {true, 1, 0, 1, kExertedFlag, kReceivedFireFlag | kExertedFlag, 0},
        {true, 0, 1, 1, all & ~kFiredFlag, kMeleedFlag | kDismountingFlag, 3},
        {true, 1, 2, 1, all & ~(kFiredFlag | kReceivedFireFlag), all & ~kFiredFlag, 3},
        {true, 1, 3, 1, all, all, 0},
        {true, 0, 0, 2, kReceivedFireFlag | kExertedFlag, kExertedFlag, 0},
    };
    m_battle.SetOptionalRules(kPhasedPlayRule);
    // The eighth step enters turn 2, so the last turn must be at least that for every call to
    // succeed.
    m_battle.m_clock.m_lastTurn = 2;
    for (const auto& s : steps) {
        // Everything is set again for each step, so a row shows what that single phase change
        // clears, not what has built up.
        a->m_flags = all;
        b->m_flags = all;
        a->m_movementUsed = 3;
        b->m_movementUsed = 0;
        ASSERT_TRUE(m_battle.AdvancePhase(0, 30));
        EXPECT_EQ(m_battle.m_clock.m_side, s.side);
        EXPECT_EQ(m_battle.m_clock.m_phase, s.phase);
        EXPECT_EQ(m_battle.m_clock.m_turn, s.turn);
        EXPECT_EQ(a->m_flags, s.a) << "side " << s.side << " phase " << s.phase;
        EXPECT_EQ(b->m_flags, s.b) << "side " << s.side << " phase " << s.phase;
        EXPECT_EQ(a->m_movementUsed, s.movementA);
    }
    EXPECT_EQ(m_battle.m_clock.m_time.m_minute, 30);

    // Unphased: every turn is a Movement phase.
    m_battle.SetOptionalRules(0);
    // The phased steps ended in turn 2, which is also the last turn. Going back to turn 1, side 0
    // leaves room for the calls that follow.
    m_battle.m_clock.m_turn = 1;
    m_battle.m_clock.m_side = 0;
    // The two rows do not mirror each other: passing to side 1 leaves kExertedFlag on a, while
    // passing back to side 0 leaves nothing on b.
    const std::uint32_t unphased[2][2] = {{kExertedFlag, kReceivedFireFlag | kExertedFlag},
                                          {kReceivedFireFlag | kExertedFlag, 0}};
    for (const auto& expected : unphased) {
        a->m_flags = all;
        b->m_flags = all;
        a->m_movementUsed = 3;
        ASSERT_TRUE(m_battle.AdvancePhase(0, 30));
        EXPECT_EQ(m_battle.m_clock.m_phase, kMovementPhase);
        EXPECT_EQ(a->m_flags, expected[0]);
        EXPECT_EQ(b->m_flags, expected[1]);
    }
    // This call gives side 1 its half of turn 2. The next one would need turn 3, so it fails and
    // must leave the clock as saved here.
    EXPECT_TRUE(m_battle.AdvancePhase(0, 30));
    const CGameClock last = m_battle.m_clock;
    EXPECT_FALSE(m_battle.AdvancePhase(0, 30)) << "the last turn has ended";
    EXPECT_EQ(m_battle.m_clock.m_side, last.m_side);
    EXPECT_EQ(m_battle.m_clock.m_turn, last.m_turn);
}

TEST_F(BattleBaseTest, TheBattleGoesOnWhileASideCanStillGain) {
    EXPECT_TRUE(m_battle.CanContinueBattle()) << "no objectives";
    Place("2.2", 5, 4);
    EXPECT_TRUE(m_battle.CanContinueBattle()) << "no owner anywhere";
    // The value comes first, then the owner: worth 4 and held by side 1.
    m_battle.m_objectives.At(2, 2) = {4, 1};
    EXPECT_FALSE(m_battle.CanContinueBattle()) << "side 0 could gain but has nothing";
    auto group = std::make_unique<CReinforcementGroup>();
    AppendStackEntry(group->m_entries, fixture::Entry(m_battle.m_oob, "1.2.3"));
    m_battle.m_reinforcements.Append(std::move(group));
    EXPECT_TRUE(m_battle.CanContinueBattle()) << "side 0 has units still to come";
    m_battle.m_reinforcements.RemoveAll();
    // A negative value marks an exit hex. Side 1 already holds the other objective, so this is
    // what gives it a reason to go on.
    m_battle.m_objectives.At(2, 3) = {-2, 1};
    EXPECT_TRUE(m_battle.CanContinueBattle()) << "side 1 holds units and an exit";
    Place("1.2.3", 0, 0);
    m_battle.m_objectives.At(2, 3) = {0, -1};
    EXPECT_TRUE(m_battle.CanContinueBattle());
    // Turns are left, so the refusal below comes from side 0 having no units and not from the
    // clock running out.
    m_battle.m_clock.m_lastTurn = 5;
    m_battle.m_stacks.Clear(0, 0);
    EXPECT_FALSE(m_battle.AdvancePhase(0, 30));
    EXPECT_EQ(m_battle.m_clock.m_side, 0) << "the clock stays";
}

TEST_F(BattleBaseTest, LoadingAgainReplacesEverythingThatPointsIntoTheTree) {
    Place("1.2.3", 0, 0);
    // Kept for comparison: a reload that added to the tree without emptying it first would double
    // this count.
    const std::size_t top = m_battle.m_oob.GetTopLevel().GetCount();
    ASSERT_TRUE(m_battle.LoadDataFiles());
    EXPECT_EQ(m_battle.GetStack(0, 0), nullptr);
    EXPECT_EQ(m_battle.m_oob.GetTopLevel().GetCount(), top);
    EXPECT_EQ(m_battle.m_oob.GetLeaderCount(), 4);
    EXPECT_EQ(m_battle.m_stacks.GetWidth(), 6);

    // A map that fails its checksum: the load fails, the map and every grid are 1 x 1, and the
    // order of battle is still read once.
    fixture::WriteText(m_battle.GetDataFolder(), "broken.map",
                       "2\n2 1 0 30 0 12345 0\n  \n00\n0\n0\n0\n0\n0\n0\n0\n");
    m_battle.m_mapFile = "broken.map";
    EXPECT_FALSE(m_battle.LoadDataFiles());
    EXPECT_EQ(m_battle.m_map.GetWidth(), 1);
    EXPECT_EQ(m_battle.m_stacks.GetWidth(), 1);
    EXPECT_EQ(m_battle.m_objectives.GetHeight(), 1);
    EXPECT_EQ(m_battle.m_oob.GetTopLevel().GetCount(), top);
    // Loading again after a failure must not add a second copy of the tree either.
    EXPECT_FALSE(m_battle.LoadDataFiles());
    EXPECT_EQ(m_battle.m_oob.GetTopLevel().GetCount(), top);
    EXPECT_EQ(m_battle.m_oob.GetLeaderCount(), 4);

    // One name does not exist and two point outside the bare file name. Each makes the load fail,
    // but the map is read regardless.
    for (const char* name : {"missing.oob", "../main.oob", "/main.oob"}) {
        m_battle.m_mapFile = "main.map";
        m_battle.m_oobFile = name;
        EXPECT_FALSE(m_battle.LoadDataFiles()) << name;
        EXPECT_EQ(m_battle.m_map.GetWidth(), 6) << "the map is still read";
    }
    m_battle.m_mapFile = "MAIN.MAP";
    m_battle.m_oobFile = "";
    EXPECT_TRUE(m_battle.LoadDataFiles()) << "case-insensitive look-up, empty name kept";
    EXPECT_EQ(m_battle.m_oob.GetTopLevel().GetCount(), top);
}

TEST_F(BattleBaseTest, ResetAndReloadEmptyEveryListThatPointsIntoTheTree) {
    // Puts something into every list that holds pointers to order of battle nodes, both directly
    // and through stack entries. It runs twice, because the reset empties what the first run
    // added.
    auto fill = [this] {
        const CStackEntry foot = fixture::Entry(m_battle.m_oob, "1.2.3");
        auto group = std::make_unique<CReinforcementGroup>();
        AppendStackEntry(group->m_entries, foot);
        m_battle.m_reinforcements.Append(std::move(group));
        for (CUnitGroupList& arrived : m_battle.m_arrived) {
            auto node = std::make_unique<CUnitGroupNode>();
            AppendStackEntry(node->m_group.m_entries, foot);
            arrived.Append(std::move(node));
        }
        auto release = std::make_unique<CReleaseRecord>();
        release->m_node = m_battle.m_oob.FindByPath("1.2");
        m_battle.m_releases.Append(std::move(release));
        m_battle.AppendLossRecord(fixture::Entry(m_battle.m_oob, "1.1"), 0, 0, kKilled, false);
        AppendStackEntry(m_battle.m_removed, foot);
        AppendStackEntry(m_battle.m_eliminated, foot);
        m_battle.TallyStrength();
        m_battle.m_scripts.resize(3);
        for (CAIScript& script : m_battle.m_scripts) {
            auto entry = std::make_unique<CAIScriptEntry>();
            entry->m_node = m_battle.m_oob.FindByPath("1.2");
            script.m_entries.Append(std::move(entry));
            script.m_name = "Named";
        }
        m_battle.m_currentScript = 2;
    };
    auto expectEmpty = [this](const char* after) {
        EXPECT_TRUE(m_battle.m_reinforcements.IsEmpty()) << after;
        EXPECT_TRUE(m_battle.m_arrived[0].IsEmpty()) << after;
        EXPECT_TRUE(m_battle.m_arrived[1].IsEmpty()) << after;
        EXPECT_TRUE(m_battle.m_releases.IsEmpty()) << after;
        EXPECT_TRUE(m_battle.m_losses.IsEmpty()) << after;
        EXPECT_TRUE(m_battle.m_removed.IsEmpty()) << after;
        EXPECT_TRUE(m_battle.m_eliminated.IsEmpty()) << after;
        EXPECT_TRUE(m_battle.m_strengthTallies.IsEmpty()) << after;
        for (const CAIScript& script : m_battle.m_scripts) {
            EXPECT_TRUE(script.m_entries.IsEmpty()) << after;
        }
    };
    fill();
    // Guards the check that follows: if the tally had produced nothing, finding it empty after the
    // reset would prove nothing.
    ASSERT_FALSE(m_battle.m_strengthTallies.IsEmpty());
    m_battle.ResetBattle();
    expectEmpty("reset");
    // A reset goes back to one script under its default name, and the current index must return to
    // 0, since 2 would be out of range.
    ASSERT_EQ(m_battle.m_scripts.size(), 1u);
    EXPECT_EQ(m_battle.m_scripts[0].m_name, "AI Script #1");
    EXPECT_EQ(m_battle.m_currentScript, 0);

    // Reading the order of battle again frees the nodes: nothing may point at them after.
    fill();
    ASSERT_TRUE(m_battle.LoadDataFiles());
    expectEmpty("reload");
    // A reload drops only the script entries, which point at nodes. The scripts themselves and
    // their names do not depend on the tree.
    ASSERT_EQ(m_battle.m_scripts.size(), 3u);
    EXPECT_EQ(m_battle.m_scripts[2].m_name, "Named") << "the scripts keep their names";
}

TEST_F(BattleBaseTest, ResetKeepsTheDataAndClearsTheBattle) {
    Place("1.2.3", 0, 0);
    m_battle.m_title = "Title";
    // From here on each value is moved away from its default, so the checks after the reset cannot
    // pass by chance.
    m_battle.SetOptionalRules(0x8000);
    m_battle.m_clock.m_phase = kDefensiveFirePhase;
    m_battle.m_pointValues[0] = 99;
    m_battle.m_adfLevels[3] = 0;
    m_battle.m_winter = true;
    m_battle.m_seen[1].At(2, 2) = 1;
    m_battle.m_supplySources.At(1, 1) = 0;
    m_battle.m_lastResultHex = {2, 3};
    m_battle.ResetBattle();
    EXPECT_EQ(m_battle.GetStack(0, 0), nullptr);
    EXPECT_EQ(m_battle.m_title, "");
    EXPECT_EQ(m_battle.m_optionalRules, 132);
    EXPECT_EQ(m_battle.m_clock.m_phase, kMovementPhase);
    EXPECT_EQ(m_battle.m_pointValues[0], 10);
    EXPECT_EQ(m_battle.m_adfLevels[3], 2);
    EXPECT_FALSE(m_battle.m_winter);
    EXPECT_TRUE(m_battle.m_lastResultHex.IsNone());
    EXPECT_EQ(m_battle.m_seen[1].At(2, 2), 0);
    // -1 means that no side has a supply source in the hex; 0 would mean side 0.
    EXPECT_EQ(m_battle.m_supplySources.At(1, 1), -1);
    EXPECT_EQ(m_battle.m_map.GetWidth(), 6);
    EXPECT_EQ(m_battle.m_mapFile, "main.map");

    m_battle.SetOptionalRules(kPhasedPlayRule);
    m_battle.m_clock.m_phase = kDefensiveFirePhase;
    // Changing other rules while phased play stays on keeps the current phase. Dropping phased
    // play two lines below forces the Movement phase, the one phase that unphased turns have.
    m_battle.SetOptionalRules(kPhasedPlayRule | 4);
    EXPECT_EQ(m_battle.m_clock.m_phase, kDefensiveFirePhase);
    m_battle.SetOptionalRules(4);
    EXPECT_EQ(m_battle.m_clock.m_phase, kMovementPhase);
    EXPECT_EQ(m_battle.GetTurnCaption(), m_battle.m_clock.GetText(false));
}

TEST_F(BattleBaseTest, SpottingFiredOnMarksAndReveals) {
    Place("1.2.3", 1, 1, 1, kSpottedFixedFlag | kFixedFlag);
    Place("1.2.4", 1, 1, 1, kFixedFlag);
    Place("2.2", 2, 2, 1, kSpottedFixedFlag | kFixedFlag);
    // m_seen is indexed by the side that looks: side 1 sees (1, 1), where side 0 stands, and side
    // 0 sees (2, 2).
    m_battle.m_seen[1].At(1, 1) = 1;
    m_battle.m_seen[0].At(2, 2) = 1;
    EXPECT_EQ(m_battle.GetEnemySpotting(1, 1), 1);
    EXPECT_EQ(m_battle.GetEnemySpotting(0, 0), 0);
    CHexList hexes;
    EXPECT_TRUE(m_battle.RevealSpottedUnits(hexes).IsEmpty());
    ASSERT_EQ(hexes.GetCount(), 1u) << "only the side to move's hexes";
    EXPECT_EQ(hexes.GetFirst()->m_hex, CHexLocation(1, 1));
    EXPECT_EQ(m_battle.GetStack(1, 1)->m_flags, 0u);
    // This unit was fixed without kSpottedFixedFlag, so being seen does not release it, although
    // it shares the hex with one that is released.
    EXPECT_EQ(m_battle.GetStack(1, 1)->m_next->m_flags, kFixedFlag);
    EXPECT_TRUE(m_battle.GetStack(2, 2)->HasFlags(kFixedFlag));
    EXPECT_TRUE(m_battle.IsHexInfoVisible(4, 4)) << "no fog of war in the base";

    // The value 2 stands for suspected, while 1 was spotted.
    m_battle.m_seen[1].At(1, 1) = 2;
    EXPECT_TRUE(m_battle.HasSuspectedUnits(1, 1));
    EXPECT_FALSE(m_battle.HasSuspectedUnits(3, 3));

    m_battle.MarkFiredOn(3, 1);
    m_battle.MarkFiredOn(1, 4);
    // An arrival count without the fired-on bit. The hex must not be collected, yet its count is
    // cleared by the same call.
    m_battle.m_status.At(0, 0) = 5;
    EXPECT_TRUE(m_battle.IsFiredOn(3, 1));
    EXPECT_FALSE(m_battle.IsFiredOn(-1, 0));
    m_battle.ClearFiredOn(1, 4);
    m_battle.MarkFiredOn(0, 3);
    CHexList fired;
    m_battle.CollectFiredOnHexes(fired);
    ASSERT_EQ(fired.GetCount(), 2u);
    // The hexes come out column by column, not in the order they were marked: (0, 3) before (3,
    // 1), though its row is lower on the map.
    EXPECT_EQ(fired.GetFirst()->m_hex, CHexLocation(0, 3));
    EXPECT_EQ(fired.GetLast()->m_hex, CHexLocation(3, 1));
    EXPECT_EQ(m_battle.m_status.At(0, 0), 0);
}

TEST_F(BattleBaseTest, UnitClassesAndIndirectFire) {
    const COrderOfBattle& oob = m_battle.m_oob;
    const COobNode* siegeGun = oob.FindByPath("1.3");   // weapon V
    const COobNode* battery = oob.FindByPath("1.2.7");  // weapon G
    EXPECT_STREQ(m_battle.GetUnitClassName(siegeGun, 3, 3), "Ship");
    EXPECT_STREQ(m_battle.GetUnitClassName(siegeGun, 0, 0), "Artillery");
    EXPECT_STREQ(m_battle.GetUnitClassName(oob.FindByPath("3"), 0, 0), "Wagons");
    EXPECT_STREQ(m_battle.GetUnitClassName(oob.FindByPath("1.2.10"), 0, 0), "Horse Artillery");
    EXPECT_STREQ(m_battle.GetUnitClassName(oob.FindByPath("1.2.8"), 0, 0), "Cavalry");
    EXPECT_STREQ(m_battle.GetUnitClassName(oob.FindByPath("1.2.3"), 0, 0), "Infantry");
    EXPECT_STREQ(m_battle.GetUnitClassName(battery, 3, 3), "Artillery") << "a unit, not a gun";
    EXPECT_STREQ(m_battle.GetUnitClassName(oob.FindByPath("1.1"), 0, 0), "Unknown") << "a leader";
    EXPECT_STREQ(m_battle.GetUnitClassName(nullptr, 0, 0), "Unknown");
    EXPECT_TRUE(m_battle.HasIndirectFireWeapon(siegeGun, 0, 0));
    EXPECT_FALSE(m_battle.HasIndirectFireWeapon(battery, 3, 3)) << "a unit, not a gun";
    // A gun outside the order of battle, given a weapon that fires indirectly only from a water
    // hex. The siege gun's weapon does so on land as well.
    CGun ship(0, nullptr);
    ship.m_weapon = 'G';
    EXPECT_TRUE(m_battle.HasIndirectFireWeapon(&ship, 3, 3));
    EXPECT_FALSE(m_battle.HasIndirectFireWeapon(&ship, 0, 0));
    m_battle.m_winter = true;
    EXPECT_FALSE(m_battle.HasIndirectFireWeapon(&ship, 3, 3)) << "the water is frozen";
    EXPECT_FALSE(m_battle.IsRoadOverWater(3, 3));

    m_battle.m_artilleryAmmunition = {5, 5};
    m_battle.UseArtilleryAmmunition(0, 3);
    m_battle.UseArtilleryAmmunition(1, 9);
    // There is no side 2, so this changes nothing. Side 1 asked for more than it had and stops at
    // 0, not at -4.
    m_battle.UseArtilleryAmmunition(2, 9);
    EXPECT_EQ(m_battle.m_artilleryAmmunition[0], 2);
    EXPECT_EQ(m_battle.m_artilleryAmmunition[1], 0);
    m_battle.m_artilleryAmmunition = {INT_MIN, INT_MAX};  // as a file may give them
    m_battle.UseArtilleryAmmunition(0, 1);
    m_battle.UseArtilleryAmmunition(1, -1);
    // A negative stock ends at 0. On the next line a negative use adds to a full stock, which
    // stays at INT_MAX and does not wrap round.
    EXPECT_EQ(m_battle.m_artilleryAmmunition[0], 0);
    EXPECT_EQ(m_battle.m_artilleryAmmunition[1], INT_MAX);
}

TEST_F(BattleBaseTest, SettingsKeepToTheValuesTheBattleCanHold) {
    for (const auto& [given, kept] : {std::pair{-250, -100}, {-100, -100}, {35, 35}, {101, 100}}) {
        m_battle.SetAdvantage(given);
        EXPECT_EQ(m_battle.m_advantage, kept) << given;
    }

    m_battle.SetDefensiveFireLevels(1, 0, 7);
    m_battle.SetDefensiveFireLevels(0, -1, 1);
    m_battle.SetDefensiveFireLevels(2, 1, 1);
    // The levels alternate by side: indexes 0 and 2 belong to side 0, and 1 and 3 to side 1. So -1
    // and 1 are kept as 0 and 1, and 0 and 7 as 0 and 2. The call for side 2 has no effect.
    EXPECT_EQ(m_battle.m_adfLevels, (std::array<int, 4>{0, 0, 1, 2}));

    // The editor starts a scenario at turn 1; a side or phase no file could hold is not taken.
    const CGameTime time(1777, 9, 11, 7, 30);
    m_battle.m_clock.m_turn = 6;
    m_battle.SetStartingClock(time, 1, kOffensiveFirePhase, 12);
    const auto clock = [&] {
        const CGameClock& c = m_battle.m_clock;
        return std::vector<int>{c.m_side, c.m_phase, c.m_turn, c.m_lastTurn, c.m_time.m_hour};
    };
    EXPECT_EQ(clock(), (std::vector<int>{1, kOffensiveFirePhase, 1, 12, 7}));
    m_battle.SetStartingClock(CGameTime(), 2, kMovementPhase, 3);
    m_battle.SetStartingClock(CGameTime(), 0, 4, 3);
    // A refused call changes nothing at all: the last turn stays 12 and does not become 3, even
    // though that value was fine by itself.
    EXPECT_EQ(clock(), (std::vector<int>{1, kOffensiveFirePhase, 1, 12, 7}));
    m_battle.SetSideToMove(0);
    m_battle.SetSideToMove(-1);
    EXPECT_EQ(m_battle.m_clock.m_side, 0);

    // Data file names are bare names in the game folder, or empty.
    EXPECT_TRUE(m_battle.SetDataFileNames("a.map", "", "c.pdt"));
    EXPECT_FALSE(m_battle.SetDataFileNames("a.map", "sub/b.oob", "c.pdt"));
    EXPECT_FALSE(m_battle.SetDataFileNames("/tmp/a.map", "b.oob", "c.pdt"));
    // One bad name rejects all three, so b.oob from the last call was not taken and the order of
    // battle name is still empty.
    EXPECT_EQ(m_battle.m_mapFile, "a.map");
    EXPECT_TRUE(m_battle.m_oobFile.IsEmpty());
    EXPECT_EQ(m_battle.m_parameterFile, "c.pdt");
}
