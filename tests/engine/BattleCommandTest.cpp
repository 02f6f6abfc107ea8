/*
 * Checks how the leaders of the side to move are collected, linked into a chain of command and
 * rolled for, and how units then draw on them. Most tests place entries, then call
 * RebuildLeaderList, LinkSuperiors and CheckCommand in that order, because the links are stored in
 * the list and the rolls follow the links. CheckCommand leaves its result in each leader's
 * m_strength, which GetLeaderValue passes on to units within the radius. Dice are either laid down
 * with RollDice or counted from a seed with DrawsSince, so the order and number of draws are part
 * of what is tested.
 */
#include "engine/battle/BattleCommand.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/Leader.h"
#include "tests/engine/DiceFixture.h"
#include "tests/engine/RulesFixture.h"

namespace {

using fixture::Place;
using fixture::RollDice;

// Paths of fixtures/command.oob.
constexpr const char* kGenTop = "1.1";
constexpr const char* kGenDiv = "1.2.1";
constexpr const char* kBrigMid = "1.2.2.1";
constexpr const char* kColLow = "1.2.2.2.1";
constexpr const char* kAFoot = "1.2.2.2.2";
constexpr const char* kMajAide = "1.2.2.2.4";
constexpr const char* kColBee = "1.2.2.3.1";
constexpr const char* kDivisionFoot = "1.2.3";
constexpr const char* kBrigEnemy = "3.2.1";
constexpr const char* kColEnemy = "3.2.2.1";

// A 12 x 12 clear map; movement.pdt gives regiment radii 3 and 4, brigade radii 5 and 6.
class BattleCommandTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Reset()); }
    // A fresh battle on the fixture; false when it did not load.
    bool Reset() {
        const std::string row(12, ' ');
        return fixture::LoadBattle(m_battle, "command",
                                   {row, row, row, row, row, row, row, row, row, row, row, row},
                                   "movement.pdt", "command.oob");
    }
    // Neither the lookup nor the cast is checked, so path must name a leader of the loaded tree.
    // The reference points into m_oob: a rating changed through it counts for the placed entries
    // of that leader too.
    CLeader& LeaderAt(const char* path) {
        return static_cast<CLeader&>(*m_battle.m_oob.FindByPath(path));
    }

    CBattleCommand m_battle;
};

}  // namespace

TEST_F(BattleCommandTest, RadiusByLevelAndSide) {
    struct Case {
        const char* path;
        std::uint32_t flags;
        int radius;
    } cases[] = {
        {kBrigMid, 0, 5},
        {kColLow, 0, 3},
        {kBrigEnemy, 0, 6},
        {kColEnemy, 0, 4},
        {kGenDiv, 0, 0},
        {kGenTop, 0, 0},
        {kMajAide, 0, 0},
        {kAFoot, 0, 0},
        // Commanding the level above, the colonel commands the brigade.
        {kColLow, kCommandsAboveFlag, 5},
    };
    for (const Case& c : cases) {
        // The entry is never put on the map, so the radius has to follow from the unit and its
        // flags alone.
        const CStackEntry entry = fixture::Entry(m_battle.m_oob, c.path, 1, c.flags);
        EXPECT_EQ(m_battle.GetCommandRadius(entry), c.radius) << c.path;
    }
}

TEST_F(BattleCommandTest, TheListHoldsTheCommandingLeadersOfTheSideToMove) {
    Place(m_battle, kColLow, {1, 1}, kDisruptedFlag);
    Place(m_battle, kMajAide, {1, 1}, kDisruptedFlag);
    // This is the aide who was left out at (1, 1); the flag alone gets him into the list. Of the
    // four entries placed, only he and the colonel are expected there.
    CStackEntry* aide = Place(m_battle, kMajAide, {2, 2}, kCommandsAboveFlag);
    Place(m_battle, kColEnemy, {5, 5}, kDisruptedFlag);
    m_battle.RebuildLeaderList();
    ASSERT_EQ(m_battle.GetLeaderList().size(), 2u);
    EXPECT_EQ(m_battle.GetLeaderList()[0].m_hex, CHexLocation(1, 1));
    EXPECT_EQ(m_battle.GetLeaderList()[1].m_entry, aide);
    // The walk covers the whole stack, including the aide without the flag: recovery reaches
    // leaders who do not enter the list.
    for (const CStackEntry* e = m_battle.GetStack(1, 1); e; e = e->m_next) {
        EXPECT_FALSE(e->HasFlags(kDisruptedFlag)) << "every leader of the side recovers";
    }
    EXPECT_TRUE(m_battle.GetStack(5, 5)->HasFlags(kDisruptedFlag)) << "not the enemy's";
}

TEST_F(BattleCommandTest, SuperiorsAreTheLowestLeadersAboveOnTheMap) {
    Place(m_battle, kColLow, {1, 1});
    Place(m_battle, kGenTop, {2, 1});
    Place(m_battle, kGenDiv, {3, 1});
    Place(m_battle, kColBee, {4, 1});
    m_battle.RebuildLeaderList();
    m_battle.LinkSuperiors();
    // A superior is recorded as an organisation, not as its leader. From 1.2.2.2.1 the search
    // climbs past brigade 1.2.2, which has no leader on the map, and stops at 1.2, which 1.2.1
    // commands.
    const COobNode* division = m_battle.m_oob.FindByPath("1.2");
    const COobNode* army = m_battle.m_oob.FindByPath("1");
    ASSERT_EQ(m_battle.GetLeaderList().size(), 4u);
    EXPECT_EQ(m_battle.GetLeaderList()[0].m_superior, division) << "no brigade leader on map";
    EXPECT_EQ(m_battle.GetLeaderList()[1].m_superior, nullptr);
    EXPECT_EQ(m_battle.GetLeaderList()[2].m_superior, army);
    EXPECT_EQ(m_battle.GetLeaderList()[3].m_superior, division);

    // The general found after the division's leader does not replace it.
    SCOPED_TRACE("the general found after the division's leader");
    // Above, the general came before the division's leader in the list; here he comes after. The
    // lower organisation must win in both orders.
    ASSERT_TRUE(Reset());
    Place(m_battle, kColLow, {1, 1});
    Place(m_battle, kGenDiv, {2, 1});
    Place(m_battle, kGenTop, {3, 1});
    m_battle.RebuildLeaderList();
    m_battle.LinkSuperiors();
    ASSERT_EQ(m_battle.GetLeaderList().size(), 3u);
    EXPECT_EQ(m_battle.GetLeaderList()[0].m_superior, m_battle.m_oob.FindByPath("1.2"));
}

TEST_F(BattleCommandTest, AChainPassesItsBonusDownUntilARollFails) {
    CStackEntry* div = Place(m_battle, kGenDiv, {2, 2});
    CStackEntry* brig = Place(m_battle, kBrigMid, {3, 2});
    CStackEntry* col = Place(m_battle, kColLow, {4, 2});
    m_battle.RebuildLeaderList();
    m_battle.LinkSuperiors();

    // A 1 passes for all three. Each leader who passes adds one to the bonus of those below him,
    // so the values are 3 + 0, 2 + 1 and 1 + 2.
    RollDice({1, 1, 1});
    m_battle.CheckCommand();
    EXPECT_EQ(div->m_strength, 3) << "rating 3, no bonus at the top";
    EXPECT_EQ(brig->m_strength, 3) << "rating 2 + 1";
    EXPECT_EQ(col->m_strength, 3) << "rating 1 + 2";
    EXPECT_FALSE(col->HasFlags(kOutOfCommandFlag | kDisruptedFlag));

    // The second check starts again from the ratings, not from the strengths the first one left:
    // the colonel drops from 3 back to 1.
    RollDice({1, 6, 1});
    m_battle.CheckCommand();
    EXPECT_TRUE(brig->HasFlags(kDisruptedFlag)) << "3 against a 6 fails";
    EXPECT_EQ(col->m_strength, 1) << "no bonus below a failure";
    EXPECT_FALSE(div->HasFlags(kDisruptedFlag));
}

TEST_F(BattleCommandTest, TheRollsGoDownEachBranchBeforeTheNext) {
    // branches.oob: a division over two brigades, each over one regiment. The list runs in map
    // order (division, both brigadiers, both colonels); the rolls follow the chain, so the first
    // colonel rolls before the second brigadier.
    const std::string row(12, ' ');
    ASSERT_TRUE(fixture::LoadBattle(m_battle, "command",
                                    {row, row, row, row, row, row, row, row, row, row, row, row},
                                    "movement.pdt", "branches.oob"));
    // These paths belong to branches.oob, so the constants at the top, which name leaders of
    // command.oob, do not apply in this test.
    Place(m_battle, "1.1.1", {1, 1});
    Place(m_battle, "1.1.2.1", {2, 1});
    CStackEntry* secondBrig = Place(m_battle, "1.1.3.1", {2, 2});
    CStackEntry* firstCol = Place(m_battle, "1.1.2.2.1", {3, 1});
    CStackEntry* secondCol = Place(m_battle, "1.1.3.2.1", {3, 2});
    m_battle.RebuildLeaderList();
    m_battle.LinkSuperiors();
    // Down the chain the dice go to the division, first brigadier, first colonel, second brigadier
    // and second colonel. In list order the 6 would fall to the second brigadier instead.
    RollDice({1, 1, 6, 1, 1});
    m_battle.CheckCommand();
    EXPECT_TRUE(firstCol->HasFlags(kDisruptedFlag)) << "the third roll is the first colonel's";
    EXPECT_FALSE(secondBrig->HasFlags(kDisruptedFlag));
    // The failure in the first branch must not cut the bonus of the second: division and second
    // brigadier both passed, which makes 2.
    EXPECT_EQ(secondCol->m_strength, 3) << "rating 1 + 2";
}

TEST_F(BattleCommandTest, TheValueIsCappedAtSixAndIsolationCutsTheBonus) {
    // With both ratings at 6 the brigadier would reach 6 + 1 = 7, so an uncapped sum would show.
    LeaderAt(kGenDiv).m_command = 6;
    LeaderAt(kBrigMid).m_command = 6;
    Place(m_battle, kGenDiv, {2, 2});
    CStackEntry* brig = Place(m_battle, kBrigMid, {3, 2});
    m_battle.RebuildLeaderList();
    m_battle.LinkSuperiors();
    RollDice({1, 1});
    m_battle.CheckCommand();
    EXPECT_EQ(brig->m_strength, 6);

    // Without isolation the result would be 2 + 1 = 3. The list and links still hold, since
    // neither a rating nor this flag moves a leader.
    LeaderAt(kBrigMid).m_command = 2;
    brig->SetFlags(kIsolatedFlag);
    RollDice({1, 1});
    m_battle.CheckCommand();
    EXPECT_EQ(brig->m_strength, 2) << "an isolated leader rolls without the bonus";
}

TEST_F(BattleCommandTest, ARegimentBeyondItsBrigadesRadiusIsOutOfCommand) {
    Place(m_battle, kBrigMid, {1, 1});
    CStackEntry* col = Place(m_battle, kColLow, {1, 6});  // 5 hexes: within the radius
    m_battle.RebuildLeaderList();
    m_battle.LinkSuperiors();
    RollDice({1, 1});
    m_battle.CheckCommand();
    EXPECT_FALSE(col->HasFlags(kOutOfCommandFlag));
    // Rating 1 plus 1 from the brigadier: a distance equal to the radius of 5 still counts as
    // within it.
    EXPECT_EQ(col->m_strength, 2);

    CSelection one = {1};
    // The same col pointer is read after the move, so the entry itself must change hexes and not
    // be replaced by a copy. The list stores hexes and has to be rebuilt before the next check.
    m_battle.MoveEntries(1, 6, 1, 7, one);  // 6 hexes
    m_battle.RebuildLeaderList();
    m_battle.LinkSuperiors();
    RollDice({1, 1});
    m_battle.CheckCommand();
    EXPECT_TRUE(col->HasFlags(kOutOfCommandFlag));
    EXPECT_EQ(col->m_strength, 1) << "and passes on no bonus from above";

    // The brigadier was the only other leader on the map, so the colonel now finds no superior at
    // any level, and a single die is enough.
    m_battle.RemoveEntries(1, 1, {1});
    m_battle.RebuildLeaderList();
    m_battle.LinkSuperiors();
    RollDice({1});
    m_battle.CheckCommand();
    EXPECT_TRUE(col->HasFlags(kOutOfCommandFlag)) << "a regiment without a superior";
}

TEST_F(BattleCommandTest, EachLeaderIsRolledOnceWhenTwoShareAnOrganisation) {
    Place(m_battle, kGenDiv, {1, 1});
    Place(m_battle, kBrigMid, {2, 1});
    // He and kBrigMid now both command brigade 1.2.2. If those below were rolled once for each
    // commander, kColBee would draw twice and the count would pass 4.
    Place(m_battle, kColLow, {3, 1}, kCommandsAboveFlag);  // commands the brigade too
    Place(m_battle, kColBee, {4, 1});
    m_battle.RebuildLeaderList();
    m_battle.LinkSuperiors();
    SetRandomSeed(77);
    m_battle.CheckCommand();
    EXPECT_EQ(fixture::DrawsSince(77), 4);
}

TEST_F(BattleCommandTest, AUnitIsInCommandWithinItsLeadersRadius) {
    Place(m_battle, kColLow, {1, 1});
    Place(m_battle, kGenDiv, {8, 8});
    CStackEntry* near = Place(m_battle, kAFoot, {1, 4});                    // 3 hexes
    CStackEntry* far = Place(m_battle, kAFoot, {1, 5}, kOutOfCommandFlag);  // 4 hexes
    CStackEntry* division = Place(m_battle, kDivisionFoot, {8, 9});
    CStackEntry* beside = Place(m_battle, kDivisionFoot, {8, 8});
    m_battle.RebuildLeaderList();
    // Stands in for the result of CheckCommand. GetLeaderValue needs the list but neither the
    // links nor a roll.
    m_battle.GetStack(1, 1)->m_strength = 2;
    // The call below both returns the value and rewrites the flag, so the flag is set first to
    // show that it gets cleared.
    near->SetFlags(kOutOfCommandFlag);
    EXPECT_EQ(m_battle.GetLeaderValue(*near, 1, 4), 2);
    EXPECT_FALSE(near->HasFlags(kOutOfCommandFlag));
    EXPECT_EQ(m_battle.GetLeaderValue(*far, 1, 5), 0);
    EXPECT_TRUE(far->HasFlags(kOutOfCommandFlag));
    EXPECT_EQ(m_battle.GetLeaderValue(*division, 8, 9), 0) << "a division leader: radius 0";
    // A radius of 0 still covers the leader's own hex, where the distance is 0.
    EXPECT_EQ(m_battle.GetLeaderValue(*beside, 8, 8), 3);
    m_battle.GetStack(1, 1)->SetFlags(kDisruptedFlag);
    EXPECT_EQ(m_battle.GetLeaderValue(*near, 1, 4), 0) << "a disrupted leader gives nothing";
    // Value and flag are separate results: the distance alone keeps the unit in command, even when
    // its leader has nothing to give.
    EXPECT_FALSE(near->HasFlags(kOutOfCommandFlag));
}

TEST_F(BattleCommandTest, LeaderRatingByDayAndNight) {
    const CStackEntry colonel = fixture::Entry(m_battle.m_oob, kColLow);
    const CStackEntry anonymous = fixture::Entry(m_battle.m_oob, kColLow, 1, kAnonymousFlag);
    EXPECT_EQ(m_battle.GetLeaderRating(colonel), 1);
    EXPECT_EQ(m_battle.GetLeaderRating(fixture::Entry(m_battle.m_oob, kGenTop)), 4);
    m_battle.m_clock.m_time.m_hour = 22;
    EXPECT_EQ(m_battle.GetLeaderRating(colonel), 0) << "kept at 0";
    EXPECT_EQ(m_battle.GetLeaderRating(anonymous), 0);
    // A rating from the file at the bottom of the range stays there.
    static_cast<CLeader*>(colonel.m_unit.Get())->m_command = INT_MIN;
    // It is still night here. Taking a point from INT_MIN would overflow, and the floor of 0 would
    // raise it, so a rating already below 0 has to pass through unchanged.
    EXPECT_EQ(m_battle.GetLeaderRating(colonel), INT_MIN);
}

TEST_F(BattleCommandTest, DisruptedUnitsRecoverWithTheirLeadersHelp) {
    // The leader starts disrupted and no list is built here. CheckUndisrupt has to rebuild it
    // itself, which also frees him of the flag; otherwise he would give 0 and the first unit would
    // fail.
    Place(m_battle, kColLow, {1, 1}, kDisruptedFlag);
    m_battle.GetStack(1, 1)->m_strength = 2;
    CStackEntry* helped = Place(m_battle, kAFoot, {1, 2}, kDisruptedFlag);
    CStackEntry* alone = Place(m_battle, kAFoot, {9, 9}, kDisruptedFlag);
    CStackEntry* stripped = Place(m_battle, kAFoot, {1, 3}, kDisruptedFlag | kLostLeadersFlag);
    Place(m_battle, kAFoot, {1, 4});  // not disrupted: not checked
    CHexList redraw;
    // By day: 2 + 1 against a 3 recovers; 0 + 1 against a 2 does not.
    RollDice({3, 2});
    EXPECT_EQ(m_battle.CheckUndisrupt(redraw),
              "***** 1 units undisrupted out of 2 units checked *****\n");
    EXPECT_FALSE(helped->HasFlags(kDisruptedFlag));
    EXPECT_TRUE(alone->HasFlags(kDisruptedFlag));
    EXPECT_TRUE(alone->HasFlags(kOutOfCommandFlag));
    EXPECT_TRUE(stripped->HasFlags(kDisruptedFlag)) << "never recovers by this check";
    // Only the hex of the unit that recovered is handed back for drawing, not those that were
    // merely checked.
    ASSERT_EQ(redraw.GetCount(), 1u);
    EXPECT_EQ(redraw.GetFirst()->m_hex, CHexLocation(1, 2));

    // At night the day's point is missing.
    m_battle.m_clock.m_time.m_hour = 22;
    // Now the helped unit is the only one to roll: 2 against the 3 that it beat by day with 2 + 1.
    helped->SetFlags(kDisruptedFlag);
    alone->ClearFlags(kDisruptedFlag);
    RollDice({3});
    m_battle.CheckUndisrupt(redraw);
    EXPECT_TRUE(helped->HasFlags(kDisruptedFlag));
}

TEST_F(BattleCommandTest, NothingCheckedGivesNoText) {
    Place(m_battle, kAFoot, {1, 2});
    CHexList redraw;
    // A unit that is not disrupted does not count as checked, and the result is an empty text
    // instead of a line with zeros.
    EXPECT_TRUE(m_battle.CheckUndisrupt(redraw).IsEmpty());
}

TEST_F(BattleCommandTest, AStaleListIsNotFollowed) {
    Place(m_battle, kColLow, {1, 1});
    CStackEntry* unit = Place(m_battle, kAFoot, {1, 2});
    m_battle.RebuildLeaderList();
    // The list still holds this leader's entry after it has left the map. Both calls below must
    // find that out from the map before they read the entry.
    m_battle.RemoveEntries(1, 1, {1});
    EXPECT_EQ(m_battle.GetLeaderValue(*unit, 1, 2), 0);
    SetRandomSeed(5);
    m_battle.CheckCommand();  // the removed leader's entry is not touched (ASan would tell)
    EXPECT_EQ(fixture::DrawsSince(5), 0);
}
