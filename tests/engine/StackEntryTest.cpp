/*
 * Checks a stack entry, which ties a unit of the order of battle to its facing, counter position,
 * strength, fatigue, movement used and flag bits. An entry is read from one line of text against a
 * loaded order of battle, which corrects the values by the kind of unit, and is written back in
 * the same field order. The other tests build entries directly, change their flags through
 * formation, disruption, rout and rally, and ask who commands whom. Much of the behaviour hangs on
 * the flags, so whole flag words are compared and a stray bit fails the test.
 */
#include "engine/StackEntry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/OobNode.h"
#include "engine/OrderOfBattle.h"
#include "tests/engine/BattleFixture.h"

namespace {

class StackEntryTest : public testing::Test {
protected:
    void SetUp() override {
        std::ifstream file(fixture::FixturePath("small.oob"));
        ASSERT_TRUE(m_oob.Read(file));
    }
    bool Read(const std::string& text, CStackEntry& entry) const {
        std::istringstream in(text);
        return entry.Read(in, m_oob);
    }
    CStackEntry Entry(const char* path, std::uint32_t flags = 0) const {
        return fixture::Entry(m_oob, path, 1, flags);
    }

    // Entries point at units inside this tree and are compared with FindByPath by address, so it
    // has to outlive them; each test reads its own.
    COrderOfBattle m_oob;
};

}  // namespace

// The fields are path, facing, counter position, strength, fatigue, movement used and flags.
// Directions are single bits from 1 to 32, with 64 for none, and whichever of facing and counter
// position is missing takes the other: 64 and 4 give 4 and 4, while 7 and 100 are both no
// direction and give 64 and 64. The wagon's 50 is cut to 20, and flags of -1 shrink to the known
// bits.
TEST_F(StackEntryTest, ReadAppliesTheEntryRules) {
    const struct {
        const char* text;
        const char* path;  // "0" for no unit
        int facing, counter, strength;
        std::uint32_t flags;
    } cases[] = {
        // Line Foot has 600 men: more are cut; a facing of none takes the counter position.
        {"1.2.6 64 4 620 3 2 2176", "1.2.6", 4, 4, 600, 0x880},
        {"1.2.6 8 64 550 0 0 0", "1.2.6", 8, 8, 550, 0},
        // A leader's strength stays as read; leaders and wagons are in formation.
        {"1.1 2 2 9 0 0 0", "1.1", 2, 2, 9, kFormationFlag},
        {"3 1 1 50 0 0 0", "3", 1, 1, 20, kFormationFlag},
        // A native unit out of formation is in extended order.
        {"1.2.5 1 1 200 0 0 0", "1.2.5", 1, 1, 200, kExtendedOrderFlag},
        {"1.2.5 1 1 200 0 0 131072", "1.2.5", 1, 1, 200, kFormationFlag},
        // A facing that is not one direction counts as none.
        {"1.2.6 3 16 100 0 0 0", "1.2.6", 16, 16, 100, 0},
        {"1.2.6 7 100 100 0 0 0", "1.2.6", 64, 64, 100, 0},
        {"1.2.6 1 1 100 0 0 -1", "1.2.6", 1, 1, 100, kAllStackFlags},
        // No unit: nothing that needs one is applied.
        {"0 64 2 9999 0 0 1", "0", 2, 2, 9999, 1},
        {"9.9 1 1 5 0 0 0", "0", 1, 1, 5, 0},
    };
    for (const auto& c : cases) {
        CStackEntry entry;
        ASSERT_TRUE(Read(c.text, entry)) << c.text;
        EXPECT_EQ(entry.m_unit, m_oob.FindByPath(c.path)) << c.text;
        EXPECT_EQ(entry.m_facing.Get(), c.facing) << c.text;
        EXPECT_EQ(entry.m_counterPosition.Get(), c.counter) << c.text;
        EXPECT_EQ(entry.m_strength, c.strength) << c.text;
        EXPECT_EQ(entry.m_flags, c.flags) << c.text;
    }
    CStackEntry entry;
    // An unknown path such as 9.9 is read as no unit, but 1.2 exists and is a brigade, which
    // cannot stand in a stack, so it is refused. So are a strength that is no number, a line that
    // ends early and an empty one.
    for (const char* refused : {"1.2 1 1 100 0 0 0", "1.2.6 1 1 x 0 0 0", "1.2.6 1 1", ""}) {
        EXPECT_FALSE(Read(refused, entry)) << refused;
    }
}

TEST_F(StackEntryTest, WriteLeavesOutTheMeleeBit) {
    // 0x880 is 2176, or 2048 + 128. Reading keeps both bits, but writing drops the 128, so an
    // entry does not come back from its text unchanged.
    CStackEntry entry = Entry("1.2.6", 0x880);
    entry.m_facing = 4;
    entry.m_counterPosition = 8;
    entry.m_fatigue = 7;
    entry.m_movementUsed = 2;
    std::ostringstream out;
    entry.Write(out, m_oob);
    EXPECT_EQ(out.str(), "1.2.6 4 8 600 7 2 2048");
    std::ostringstream none;
    CStackEntry().Write(none, m_oob);
    EXPECT_EQ(none.str(), "0 1 1 0 0 0 0");
}

TEST_F(StackEntryTest, FormationRoutAndRally) {
    CStackEntry cavalry = Entry("1.2.9", kFormationFlag);
    // Leaving formation marks cavalry as dismounting, and toggling back sets formation without
    // clearing that mark, so two toggles do not restore the first state.
    cavalry.ToggleFormation();
    EXPECT_EQ(cavalry.m_flags, kDismountingFlag);
    cavalry.ToggleFormation();
    EXPECT_EQ(cavalry.m_flags, kDismountingFlag | kFormationFlag);

    CStackEntry native = Entry("1.2.5");
    EXPECT_EQ(native.m_flags, kExtendedOrderFlag);
    // For a native unit, formation and extended order replace each other. ToggleExtendedOrder can
    // also leave it with neither, and setting extended order clears formation.
    native.ToggleFormation();
    EXPECT_EQ(native.m_flags, kFormationFlag);
    native.ToggleFormation();
    EXPECT_EQ(native.m_flags, kExtendedOrderFlag);
    native.ToggleExtendedOrder();
    EXPECT_EQ(native.m_flags, 0u);
    native.m_flags = kFormationFlag;
    native.ToggleExtendedOrder();
    EXPECT_EQ(native.m_flags, kExtendedOrderFlag);

    CStackEntry foot = Entry("1.2.6", kFixedFlag | kMeleeAttackerFlag | kExtendedOrderFlag);
    foot.m_facing = 2;
    // Disrupting ends the melee attack but keeps the fixed and extended order bits. Routing then
    // replaces all of these with routed and formation and turns the unit about, from 2 to 16,
    // three directions on.
    foot.Disrupt();
    EXPECT_EQ(foot.m_flags, kFixedFlag | kDisruptedFlag | kExtendedOrderFlag);
    foot.Rout();
    EXPECT_EQ(foot.m_flags, kRoutedFlag | kFormationFlag);
    EXPECT_EQ(foot.m_facing.Get(), 16);
    // The melee bit is set again as a marker: on a routed unit both calls must change nothing, so
    // the bit survives and the facing does not turn back to 2.
    foot.m_flags |= kMeleeAttackerFlag;
    foot.Disrupt();
    foot.Rout();
    EXPECT_EQ(foot.m_flags, kRoutedFlag | kFormationFlag | kMeleeAttackerFlag) << "routed";
    EXPECT_EQ(foot.m_facing.Get(), 16);
    // Rallying exchanges the routed bit for disrupted and rolled, and leaves the others alone, the
    // marker included.
    foot.RallyFromRout();
    EXPECT_EQ(foot.m_flags, kFormationFlag | kMeleeAttackerFlag | kDisruptedFlag | kRolledFlag);
}

TEST_F(StackEntryTest, NamesLeadershipAndCommand) {
    const COobNode* army = m_oob.FindByPath("1");
    const COobNode* brigade = m_oob.FindByPath("1.2");
    const COobNode* regiment = m_oob.FindByPath("1.2.2");
    const COobNode* militia = m_oob.FindByPath("1.2.2.1");
    const COobNode* rifles = m_oob.FindByPath("1.2.3");
    const CStackEntry alpha = Entry("1.1");
    const CStackEntry beta = Entry("1.2.1");
    const CStackEntry delta = Entry("1.2.11");

    EXPECT_EQ(beta.GetName(), "Col. Beta");
    EXPECT_EQ(beta.GetLeadership(), 3);
    // An anonymous leader keeps the rank but loses the name, and leads with 1, the same value as
    // an entry without a unit.
    EXPECT_EQ(Entry("1.2.11", kAnonymousFlag).GetName(), "Maj. Anonymous");
    EXPECT_EQ(Entry("1.2.11", kAnonymousFlag).GetLeadership(), 1);
    EXPECT_EQ(CStackEntry().GetName(), "None");
    EXPECT_EQ(CStackEntry().GetLeadership(), 1);

    // A leader's organisation is the node above it. The flag for commanding above moves that one
    // level up, from brigade to army, but for 1.2.11, which is not the brigade's first leader, it
    // changes nothing.
    EXPECT_EQ(beta.GetOrganisation(), brigade);
    EXPECT_EQ(Entry("1.2.1", kCommandsAboveFlag).GetOrganisation(), army);
    EXPECT_EQ(Entry("1.2.11", kCommandsAboveFlag).GetOrganisation(), brigade) << "not first";
    EXPECT_EQ(Entry("3").GetOrganisation(), m_oob.FindByPath("3")) << "top level";
    EXPECT_EQ(CStackEntry().GetOrganisation(), nullptr);

    EXPECT_TRUE(beta.IsCommandingLeader());
    EXPECT_FALSE(delta.IsCommandingLeader());
    // The anonymous flag makes a leader count as commanding even where, like delta, it would not
    // otherwise.
    EXPECT_TRUE(Entry("1.2.11", kAnonymousFlag).IsCommandingLeader());
    EXPECT_FALSE(Entry("1.2.6").IsCommandingLeader());
    EXPECT_FALSE(CStackEntry().IsCommandingLeader());

    // The regiment has no leader of its own: the brigade's leader commands it.
    EXPECT_TRUE(beta.CommandsOrganisation(regiment));
    EXPECT_TRUE(beta.CommandsUnit(militia));
    EXPECT_TRUE(beta.CommandsUnit(rifles));
    // Command stops at the nearest organisation with a leader, here the brigade, so the army's
    // leader does not command the militia, though he is its superior below.
    EXPECT_FALSE(alpha.CommandsUnit(militia));
    EXPECT_FALSE(delta.CommandsUnit(rifles));
    EXPECT_FALSE(beta.CommandsUnit(nullptr));
    // Taking command above gives up the brigade: the leader then answers for the army alone of the
    // two.
    const CStackEntry betaAbove = Entry("1.2.1", kCommandsAboveFlag);
    EXPECT_FALSE(betaAbove.CommandsOrganisation(brigade));
    EXPECT_TRUE(betaAbove.CommandsOrganisation(army));

    // A superior's organisation must lie strictly above the unit's own. The militia belongs to
    // regiment 1.2.2, below beta's brigade; the rifles belong to the brigade itself.
    EXPECT_TRUE(alpha.IsSuperiorOf(militia));
    EXPECT_TRUE(beta.IsSuperiorOf(militia));
    EXPECT_FALSE(beta.IsSuperiorOf(rifles)) << "its own organisation is no strict superior";
    EXPECT_TRUE(alpha.IsSuperiorOf(rifles));
    EXPECT_FALSE(Entry("1.2.6").IsSuperiorOf(militia));
    EXPECT_FALSE(alpha.IsSuperiorOf(m_oob.FindByPath("2.2")));
}

TEST_F(StackEntryTest, UnitPredicatesSayWhichKindsTheyTake) {
    const struct {
        const char* path;  // "0" for no unit
        std::uint32_t flags;
        int arm;
        bool artilleryOrGun, artilleryUnit, limbered, unlimbered;
        bool infantry, cavalry, mounted, dismounted;
    } cases[] = {
        {"1.2.6", 0, kArmInfantry, false, false, false, false, true, false, false, false},
        {"1.2.7", 0, kArmArtillery, true, true, false, true, false, false, false, false},
        {"1.2.7", kFormationFlag, kArmArtillery, true, true, true, false, false, false, false,
         false},
        {"1.2.10", kFormationFlag, kArmHorseArtillery, true, true, true, false, false, false, false,
         false},
        {"1.2.8", kFormationFlag, kArmCavalry, false, false, false, false, false, true, true,
         false},
        {"1.2.9", 0, kArmCavalry, false, false, false, false, false, true, false, true},
        // A gun is artillery but no artillery unit; leaders and wagons have no arm.
        {"1.3", 0, -1, true, false, false, false, false, false, false, false},
        {"1.1", kFormationFlag, -1, false, false, false, false, false, false, false, false},
        {"3", kFormationFlag, -1, false, false, false, false, false, false, false, false},
        {"0", kFormationFlag, -1, false, false, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CStackEntry entry(m_oob.FindByPath(c.path));
        // The flags are set after construction, so the predicates see exactly the table's bits.
        // The formation bit means limbered for artillery units and mounted for cavalry, and
        // neither for a wagon or an empty entry.
        entry.m_flags = c.flags;
        EXPECT_EQ(entry.GetArm(), c.arm);
        EXPECT_EQ(entry.IsArtilleryOrGun(), c.artilleryOrGun);
        EXPECT_EQ(entry.IsArtilleryUnit(), c.artilleryUnit);
        EXPECT_EQ(entry.IsLimberedArtillery(), c.limbered);
        EXPECT_EQ(entry.IsUnlimberedArtillery(), c.unlimbered);
        EXPECT_EQ(entry.IsInfantry(), c.infantry);
        EXPECT_EQ(entry.IsCavalry(), c.cavalry);
        EXPECT_EQ(entry.IsMountedCavalry(), c.mounted);
        EXPECT_EQ(entry.IsDismountedCavalry(), c.dismounted);
    }
}
