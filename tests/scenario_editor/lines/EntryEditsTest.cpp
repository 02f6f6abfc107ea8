/*
 * Checks how one edit command changes a single stack entry, and how splitting a leader changes a
 * whole stack. The edits run as a table: each row makes an entry, sets its strength, fatigue and
 * flags, applies one edit and compares all three values, so a side effect on another value fails
 * the row. The split test works on a stack in the fixture's battle instead, because the result
 * depends on the order of the entries and adds a new one.
 */
#include "scenario_editor/lines/EntryEdits.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/scenario_editor/EditorFixture.h"

namespace {

using namespace fixture;

// Passed to each edit as the upper bound; the fatigue rows that start at 75 and 95 are chosen
// around it.
constexpr int kMaxFatigue = 80;

struct EditCase {
    const char* name;
    const char* path;
    EntryEdit edit;
    // The amount for strength and fatigue. Leader rank moves by one stage whatever the step:
    // PlainLeaderDown passes 10 and still ends at anonymous, the next stage down.
    int step;
    int strength;  // before; the unit's own when negative
    int fatigue;
    std::uint32_t flags;
    int wantStrength;  // after; unchanged when negative
    int wantFatigue;
    std::uint32_t wantFlags;
};

class EntryEditTest : public EditorBattleTest, public testing::WithParamInterface<EditCase> {};

TEST_P(EntryEditTest, ChangesOnlyWhatTheEditNames) {
    const EditCase& c = GetParam();
    CStackEntry entry = Make(c.path);
    // Zero is a real starting strength, used by DecreaseFromZeroGivesOne, so only negative values
    // keep what Make gave.
    if (c.strength >= 0) {
        entry.m_strength = c.strength;
    }
    entry.m_fatigue = c.fatigue;
    // Assigned, not added, so that the row alone decides which flags the entry starts with.
    entry.m_flags = c.flags;
    // Read after the row's own strength is set, so that "unchanged" means unchanged by the edit.
    const int strength = entry.m_strength;

    ApplyEntryEdit(entry, c.edit, c.step, kMaxFatigue);

    EXPECT_EQ(entry.m_strength, c.wantStrength < 0 ? strength : c.wantStrength);
    EXPECT_EQ(entry.m_fatigue, c.wantFatigue);
    // Compares the whole flag word, so a flag that is wrongly set or wrongly lost shows up too.
    EXPECT_EQ(entry.m_flags, c.wantFlags);
}

constexpr std::uint32_t kNone = 0;
using E = EntryEdit;
// Limits stop a change without pulling in values already beyond them: 595 + 10 ends at 600, but
// 900 stays 900; fatigue 75 + 10 ends at 80, but 95 stays 95. Downwards, strength 3 - 10 ends at 1
// and fatigue 4 - 10 at 0. Routing also clears disrupted and turns extended order into formation,
// whereas ending a rout removes only the routed flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryEditTest,
    testing::Values(
        // Strength: full strength is the order of battle's, and an increase never lowers.
        EditCase{"IncreaseAtFull", kLineFoot, E::kIncreaseStrength, 1, 600, 0, 0, 600, 0, 0},
        EditCase{"IncreaseAltReachesFull", kLineFoot, E::kIncreaseStrength, 10, 595, 0, 0, 600, 0,
                 0},
        EditCase{"IncreaseByOne", kLineFoot, E::kIncreaseStrength, 1, 300, 0, 0, 301, 0, 0},
        EditCase{"IncreaseAboveFullLeftAlone", kLineFoot, E::kIncreaseStrength, 1, 900, 0, 0, 900,
                 0, 0},
        EditCase{"DecreaseAltStopsAtOne", kLineFoot, E::kDecreaseStrength, 10, 3, 0, 0, 1, 0, 0},
        EditCase{"DecreaseFromZeroGivesOne", kLineFoot, E::kDecreaseStrength, 1, 0, 0, 0, 1, 0, 0},
        // Leaders: anonymous, plain, commanding above; their strength never changes.
        EditCase{"PlainLeaderDown", kBrigadeLeader, E::kDecreaseStrength, 10, -1, 0, kNone, -1, 0,
                 kAnonymousFlag},
        EditCase{"AnonymousLeaderDown", kBrigadeLeader, E::kDecreaseStrength, 1, -1, 0,
                 kAnonymousFlag, -1, 0, kAnonymousFlag},
        EditCase{"CommandingLeaderDown", kBrigadeLeader, E::kDecreaseStrength, 1, -1, 0,
                 kCommandsAboveFlag, -1, 0, kNone},
        EditCase{"AnonymousLeaderUp", kBrigadeLeader, E::kIncreaseStrength, 1, -1, 0,
                 kAnonymousFlag, -1, 0, kNone},
        EditCase{"PlainLeaderUp", kBrigadeLeader, E::kIncreaseStrength, 10, -1, 0, kNone, -1, 0,
                 kCommandsAboveFlag},
        // Fatigue: not for leaders, between 0 and the maximum.
        EditCase{"FatigueUpToMaximum", kRifles, E::kIncreaseFatigue, 10, -1, 75, 0, -1, 80, 0},
        EditCase{"FatigueAboveMaximumLeftAlone", kRifles, E::kIncreaseFatigue, 1, -1, 95, 0, -1, 95,
                 0},
        EditCase{"FatigueDownToZero", kRifles, E::kDecreaseFatigue, 10, -1, 4, 0, -1, 0, 0},
        EditCase{"LeaderHasNoFatigue", kBrigadeLeader, E::kIncreaseFatigue, 1, -1, 0, 0, -1, 0, 0},
        // Disrupted and routed.
        EditCase{"DisruptRouted", kRifles, E::kToggleDisrupted, 1, -1, 0, kRoutedFlag, -1, 0,
                 kDisruptedFlag},
        EditCase{"UndisruptKeepsTheRest", kRifles, E::kToggleDisrupted, 1, -1, 0,
                 kDisruptedFlag | kFixedFlag, -1, 0, kFixedFlag},
        EditCase{"RoutDisruptedInExtendedOrder", kRifles, E::kToggleRout, 1, -1, 0,
                 kDisruptedFlag | kExtendedOrderFlag, -1, 0, kRoutedFlag | kFormationFlag},
        EditCase{"Unrout", kRifles, E::kToggleRout, 1, -1, 0, kRoutedFlag | kFormationFlag, -1, 0,
                 kFormationFlag},
        EditCase{"LeaderCannotRout", kBrigadeLeader, E::kToggleRout, 1, -1, 0, kNone, -1, 0, kNone},
        // Ammunition of combat units only: full, low, none.
        EditCase{"AmmoFullToLow", kRifles, E::kDecreaseAmmo, 1, -1, 0, kNone, -1, 0, kLowAmmoFlag},
        EditCase{"AmmoLowToNone", kRifles, E::kDecreaseAmmo, 1, -1, 0, kLowAmmoFlag, -1, 0,
                 kNoAmmoFlag},
        EditCase{"AmmoNoneStays", kRifles, E::kDecreaseAmmo, 1, -1, 0, kNoAmmoFlag, -1, 0,
                 kNoAmmoFlag},
        EditCase{"AmmoNoneToLow", kRifles, E::kIncreaseAmmo, 1, -1, 0, kNoAmmoFlag, -1, 0,
                 kLowAmmoFlag},
        EditCase{"AmmoLowToFull", kRifles, E::kIncreaseAmmo, 1, -1, 0, kLowAmmoFlag, -1, 0, kNone},
        EditCase{"LeaderHasNoAmmo", kBrigadeLeader, E::kDecreaseAmmo, 1, -1, 0, kNone, -1, 0,
                 kNone},
        EditCase{"WagonHasNoAmmo", kWagons, E::kDecreaseAmmo, 1, -1, 0, kNone, -1, 0, kNone},
        // Switches for every kind.
        EditCase{"FixLeader", kBrigadeLeader, E::kToggleFixed, 1, -1, 0, kNone, -1, 0, kFixedFlag},
        EditCase{"Unfix", kRifles, E::kToggleFixed, 1, -1, 0, kFixedFlag, -1, 0, kNone},
        EditCase{"Boats", kWagons, E::kToggleBoats, 1, -1, 0, kNone, -1, 0, kAboardFlag}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

TEST_F(EditorBattleTest, SplitLeaderSplitsTheFirstPlainLeaderOnly) {
    Put(kRifles, 2, 2);
    CStackEntry* first = Put(kArmyLeader, 2, 2);
    CStackEntry* second = Put(kBrigadeLeader, 2, 2);
    // This reference and the entry pointers are used again after the split, so the test relies on
    // existing entries keeping their addresses when one is inserted.
    const CStackList& stack = *m_battle.GetStackList(2, 2);

    // An anonymous leader and a unit are passed over.
    CStackEntry* anonymous = Put(kJuniorLeader, 2, 2, kAnonymousFlag);
    // The selection order decides, not the stack order: the anonymous leader and the rifles come
    // first and are skipped, then the army leader is split and the brigade leader is left alone.
    ASSERT_TRUE(SplitLeader(m_battle.m_stacks, 2, 2, {anonymous, stack.GetFirst(), first, second}));

    // Addresses are collected to check positions. The stack becomes rifles, anonymous copy, army
    // leader, brigade leader, junior leader, so the copy goes directly above the leader it came
    // from.
    std::vector<CStackEntry*> order;
    for (CStackEntry& entry : stack) {
        order.push_back(&entry);
    }
    ASSERT_EQ(order.size(), 5U);
    EXPECT_EQ(order[2], first);
    EXPECT_EQ(first->m_flags, kCommandsAboveFlag | kFormationFlag);
    const CStackEntry& copy = *order[1];
    EXPECT_EQ(copy.m_unit, first->m_unit);
    EXPECT_TRUE(copy.HasFlags(kAnonymousFlag));
    EXPECT_EQ(copy.GetName(), "Maj. Anonymous");
    EXPECT_FALSE(second->HasFlags(kCommandsAboveFlag));

    // With only an anonymous leader and a unit selected there is nothing to split: the call
    // returns false and the stack keeps its five entries.
    EXPECT_FALSE(SplitLeader(m_battle.m_stacks, 2, 2, {anonymous, order[0]}));
    EXPECT_EQ(stack.GetCount(), 5U);
}

}  // namespace
