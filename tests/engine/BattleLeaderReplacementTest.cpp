#include "engine/battle/BattleLeaderReplacement.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/Leader.h"
#include "tests/engine/RulesFixture.h"

namespace {

using fixture::Place;

// leaders.oob: brigade 1.2.2 (Brig. Lost) with regiment A (Col. Weak, rating 1), regiment B
// (Col. Strong, rating 3, and Maj. Second) and regiment C (no leader).
class BattleLeaderReplacementTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Reset()); }
    // A fresh battle on the fixture; false when it did not load.
    bool Reset() {
        return fixture::LoadBattle(m_battle, "leaders",
                                   {"      ", "      ", "      ", "      ", "      "},
                                   "movement.pdt", "leaders.oob");
    }
    // A loss record of the leader at `path`, as the combat rules make one.
    void Lose(const char* path, CHexLocation hex, int fate = kKilled) {
        m_battle.AddLossRecord(fixture::Entry(m_battle.m_oob, path), hex.m_column, hex.m_row, fate);
    }

    CBattleLeaderReplacement m_battle;
    CHexList m_redraw;
};

}  // namespace

TEST_F(BattleLeaderReplacementTest, ABrigadePromotesItsBestColonelWhoseRegimentIsRefilled) {
    Place(m_battle, "1.2.2.2.1", CHexLocation(1, 1));  // Col. Weak, near the loss
    Place(m_battle, "1.2.2.2.2", CHexLocation(1, 1));
    CStackEntry* strong = Place(m_battle, "1.2.2.3.1", CHexLocation(4, 4), kOutOfCommandFlag);
    CStackEntry* second = Place(m_battle, "1.2.2.3.2", CHexLocation(4, 3));
    Place(m_battle, "1.2.2.3.3", CHexLocation(4, 4));
    Lose("1.2.2.1", CHexLocation(2, 2));
    EXPECT_EQ(m_battle.ReplaceLeaders(m_redraw, 0),
              "***** Leaders that have been replaced *****\n"
              "Brig. Lost with Col. Strong at (4, 4)\n"
              "Col. Strong with Maj. Second at (4, 3)\n");
    EXPECT_EQ(strong->m_flags & (kCommandsAboveFlag | kFormationFlag | kOutOfCommandFlag),
              kCommandsAboveFlag | kFormationFlag);
    EXPECT_TRUE(second->HasFlags(kCommandsAboveFlag));
    EXPECT_EQ(strong->GetOrganisation(), m_battle.m_oob.FindByPath("1.2.2"));
    EXPECT_TRUE(m_redraw.Contains(CHexLocation(4, 4)));
    EXPECT_TRUE(m_redraw.Contains(CHexLocation(4, 3)));
    EXPECT_TRUE(m_battle.m_losses.GetFirst()->m_flag);
    EXPECT_EQ(m_battle.ReplaceLeaders(m_redraw, 0), "") << "replaced once";
}

TEST_F(BattleLeaderReplacementTest, ARegimentWithoutLeadersGetsAnAnonymousOne) {
    Place(m_battle, "1.2.2.2.2", CHexLocation(5, 0), 0, 2);
    Place(m_battle, "1.2.2.3.3", CHexLocation(1, 3));  // another regiment's
    Place(m_battle, "1.2.2.2.2", CHexLocation(1, 4), 0, 8);
    Place(m_battle, "1.2.2.4.1", CHexLocation(1, 4), 0, 16);
    Lose("1.2.2.2.1", CHexLocation(0, 3), kCaptured);
    EXPECT_EQ(m_battle.ReplaceLeaders(m_redraw),
              "***** Leaders that have been replaced *****\n"
              "Col. Weak with Maj. Anonymous at (1, 4)\n");
    const CStackEntry* anonymous = m_battle.GetStack(1, 4);
    EXPECT_EQ(anonymous->m_unit, m_battle.m_oob.FindByPath("1.2.2.2.1"));
    EXPECT_EQ(anonymous->m_flags & (kAnonymousFlag | kFormationFlag),
              kAnonymousFlag | kFormationFlag);
    EXPECT_EQ(anonymous->m_facing, 16) << "facing like the last entry of the hex";
    EXPECT_EQ(anonymous->GetLeadership(), 1);
}

TEST_F(BattleLeaderReplacementTest, ALeaderWhoCannotBeReplacedNowIsTriedAgain) {
    Lose("1.2.2.2.1", CHexLocation(0, 0));
    Lose("1.2.2.3.2", CHexLocation(0, 0));  // not a commanding leader
    Lose("2.1", CHexLocation(0, 0));        // the other side's
    Place(m_battle, "2.2", CHexLocation(3, 3));
    EXPECT_EQ(m_battle.ReplaceLeaders(m_redraw, 0), "");
    EXPECT_FALSE(m_battle.m_losses.GetFirst()->m_flag);
    Place(m_battle, "1.2.2.2.2", CHexLocation(2, 2));
    EXPECT_EQ(m_battle.ReplaceLeaders(m_redraw, 0),
              "***** Leaders that have been replaced *****\n"
              "Col. Weak with Maj. Anonymous at (2, 2)\n");
    EXPECT_TRUE(m_battle.m_losses.GetFirst()->m_flag);
    EXPECT_FALSE(m_battle.m_losses.GetFirst()->m_next->m_flag);
    EXPECT_FALSE(m_battle.m_losses.GetLast()->m_flag) << "side 1 waits for its own turn";
}

TEST_F(BattleLeaderReplacementTest, APromotedColonelAloneLeavesAnAnonymousMajor) {
    // The colonel's own hex holds an entry of his regiment (himself), so the major appears there.
    CStackEntry* strong = Place(m_battle, "1.2.2.3.1", CHexLocation(4, 4));
    Place(m_battle, "1.2.2.3.3", CHexLocation(3, 1));
    Lose("1.2.2.1", CHexLocation(0, 0));
    EXPECT_EQ(m_battle.ReplaceLeaders(m_redraw, 0),
              "***** Leaders that have been replaced *****\n"
              "Brig. Lost with Col. Strong at (4, 4)\n"
              "Col. Strong with Maj. Anonymous at (4, 4)\n");
    const CStackEntry* top = m_battle.GetStack(4, 4);
    EXPECT_TRUE(top->HasFlags(kAnonymousFlag));
    EXPECT_EQ(top->m_next, strong);
    EXPECT_TRUE(strong->HasFlags(kCommandsAboveFlag));
    EXPECT_FALSE(strong->HasFlags(kAnonymousFlag));
}

// Between colonels of equal rating the nearer one is promoted, and at equal distance the first
// found (columns, then rows); a rating of 0 still gets promoted when nobody better is there.
TEST_F(BattleLeaderReplacementTest, TiesInThePromotionGoToTheNearestThenTheFirstFound) {
    struct Case {
        const char* name;
        int rating;
        CHexLocation weak, strong;
        const char* line;
    };
    const Case cases[] = {
        {"equal distance", 3, {4, 0}, {0, 4}, "Brig. Lost with Col. Strong at (0, 4)"},
        {"nearer", 3, {1, 0}, {0, 4}, "Brig. Lost with Col. Weak at (1, 0)"},
        {"rating 0", 0, {4, 0}, {0, 4}, "Brig. Lost with Col. Strong at (0, 4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Reset());
        for (const char* path : {"1.2.2.2.1", "1.2.2.3.1"}) {
            static_cast<CLeader*>(m_battle.m_oob.FindByPath(path))->m_command = c.rating;
        }
        Place(m_battle, "1.2.2.2.1", c.weak);
        Place(m_battle, "1.2.2.3.1", c.strong);
        Lose("1.2.2.1", CHexLocation(0, 0));
        std::istringstream lines(m_battle.ReplaceLeaders(m_redraw, 0).str());
        std::string line;
        std::getline(lines, line);  // the header
        std::getline(lines, line);
        EXPECT_EQ(line, c.line) << c.name;
    }
}
