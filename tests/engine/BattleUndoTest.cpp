/*
 * Runs orders on a small blank map and checks that they can be taken back. An order snapshots the
 * hexes it touches, and a move also marks its trail. RestoreSavedHexes puts the snapshots back
 * without dropping them, and ClearUndo then forgets both snapshots and trail. The tests share no
 * state, because the fixture loads its battle afresh for each one.
 */
#include "engine/battle/BattleUndo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/battle/BattleMovement.h"
#include "tests/engine/RulesFixture.h"

namespace {

using fixture::HexText;
using fixture::Place;

class BattleUndoTest : public testing::Test {
protected:
    void SetUp() override {
        // Four rows of six columns. A failed load here keeps the test body from running.
        ASSERT_TRUE(fixture::LoadBattle(m_battle, "undo", {"      ", "      ", "      ", "      "},
                                        "movement.pdt"));
    }
    // Returns the order's own text: empty when it was carried out, otherwise the reason for the
    // refusal. Selection numbers count from 1 within the stack.
    CText Move(CHexLocation from, CHexLocation to, CSelection selection) {
        CText capture;
        return m_battle.MoveUnits(from.m_column, from.m_row, to.m_column, to.m_row, selection,
                                  capture);
    }
    std::vector<std::string> Texts(const std::vector<CHexLocation>& hexes) const {
        std::vector<std::string> texts;
        texts.reserve(hexes.size());
        for (CHexLocation hex : hexes) {
            texts.push_back(HexText(m_battle, hex));
        }
        return texts;
    }

    CBattleMovement m_battle;
};

}  // namespace

TEST_F(BattleUndoTest, UndoRestoresEveryHexTheOrdersTouched) {
    const CHexLocation start(2, 3);
    const CHexLocation middle(2, 2);
    const CHexLocation far(2, 1);
    const CHexLocation aside(4, 2);
    Place(m_battle, "1.2.6", start);
    Place(m_battle, "1.1", start);
    Place(m_battle, "1.2.9", aside);
    m_battle.m_objectives.At(2, 1) = CObjective{3, -1};
    const std::vector<CHexLocation> touched = {start, middle, far, aside};
    const std::vector<std::string> before = Texts(touched);

    // Through the middle hex and back into it; the cavalry turns and mounts beside them.
    ASSERT_EQ(Move(start, middle, {1, 2}), "");
    ASSERT_EQ(Move(middle, far, {1, 2}), "");
    EXPECT_EQ(m_battle.m_objectives.At(2, 1).m_owner, 0);
    // Only the first unit goes back, so the two units end in different hexes and the undo has to
    // reunite them at the start.
    ASSERT_EQ(Move(far, middle, {1}), "");
    ASSERT_EQ(m_battle.TurnClockwise(4, 2, {1}), "");
    ASSERT_EQ(m_battle.ChangeFormation(4, 2, {1}), "");
    // A trail mark sits on the hex that was left and points to the next one: from (2, 3) up to (2,
    // 2).
    EXPECT_EQ(m_battle.GetTrail(2, 3), CHexDirection::kTop);
    EXPECT_EQ(m_battle.GetTrail(2, 1), CHexDirection::kBottom);

    m_battle.RestoreSavedHexes();
    CHexList saved;
    m_battle.GetSavedHexes(saved);
    std::vector<CHexLocation> listed;
    for (const CHexListNode& node : saved) {
        listed.push_back(node.m_hex);
    }
    // The middle hex was entered twice yet is listed once, at its first contact. The list is still
    // full after the restore.
    EXPECT_EQ(listed, (std::vector<CHexLocation>{start, middle, far, aside}));
    m_battle.ClearUndo();
    EXPECT_EQ(Texts(touched), before);
    EXPECT_EQ(m_battle.m_objectives.At(2, 1).m_owner, -1);
    for (CHexLocation hex : touched) {
        EXPECT_EQ(m_battle.GetTrail(hex.m_column, hex.m_row), CHexDirection::kNone);
        EXPECT_FALSE(m_battle.HasSnapshot(hex.m_column, hex.m_row));
    }
}

TEST_F(BattleUndoTest, ARefusedFacingOrderStillSnapshotsAndUndoesToNothing) {
    Place(m_battle, "1.2.6", CHexLocation(1, 1))->m_movementUsed = 4;
    const std::string before = HexText(m_battle, CHexLocation(1, 1));
    EXPECT_EQ(m_battle.TurnClockwise(1, 1, {1}), "Movement allowance exceeded");
    EXPECT_TRUE(m_battle.HasSnapshot(1, 1));
    m_battle.RestoreSavedHexes();
    EXPECT_EQ(HexText(m_battle, CHexLocation(1, 1)), before);
}

TEST_F(BattleUndoTest, TrailMarksWithoutSnapshots) {
    m_battle.MarkMove(CHexLocation(1, 1), CHexLocation(1, 2));
    m_battle.MarkMove(CHexLocation(3, 3), CHexLocation(4, 3));
    m_battle.SaveHex(0, 0);
    m_battle.SaveHex(0, 0);
    m_battle.SaveHex(9, 9);  // off the map
    EXPECT_EQ(m_battle.m_snapshots.GetCount(), 1U) << "one snapshot per hex";
    CHexList saved;
    // This hex must vanish, since GetSavedHexes replaces what the list held before.
    saved.Append(CHexLocation(5, 5));
    m_battle.GetSavedHexes(saved);
    std::vector<CHexLocation> listed;
    for (const CHexListNode& node : saved) {
        listed.push_back(node.m_hex);
    }
    // The snapshot hex comes first although the moves were marked earlier, then the hexes the
    // moves started from. The destinations (1, 2) and (4, 3) are not listed.
    EXPECT_EQ(listed, (std::vector<CHexLocation>{CHexLocation(0, 0), CHexLocation(1, 1),
                                                 CHexLocation(3, 3)}));
    EXPECT_EQ(m_battle.GetTrail(1, 1), CHexDirection::kBottom);
    m_battle.ClearUndo();
    EXPECT_EQ(m_battle.GetTrail(1, 1), CHexDirection::kNone);
    EXPECT_EQ(m_battle.GetTrail(3, 3), CHexDirection::kNone);
    m_battle.GetSavedHexes(saved);
    EXPECT_TRUE(saved.IsEmpty());
}

// The snapshots copy entries that point into the order of battle: loading the data files
// again (which replaces the order of battle) must drop them with the trail grid.
TEST_F(BattleUndoTest, LoadingTheDataFilesDropsTheSnapshots) {
    Place(m_battle, "1.2.6", CHexLocation(2, 2));
    ASSERT_EQ(Move(CHexLocation(2, 2), CHexLocation(2, 1), {1}), "");
    // Without a snapshot at this point, the check after loading would prove nothing.
    ASSERT_FALSE(m_battle.m_snapshots.IsEmpty());
    ASSERT_TRUE(
        fixture::LoadBattle(m_battle, "undo-wider", {"          ", "          "}, "movement.pdt"));
    EXPECT_TRUE(m_battle.m_snapshots.IsEmpty());
    EXPECT_EQ(m_battle.m_trails.GetWidth(), 10);
    EXPECT_EQ(m_battle.m_trails.GetHeight(), 2);
    EXPECT_EQ(m_battle.GetTrail(2, 1), CHexDirection::kNone);
    m_battle.RestoreSavedHexes();  // nothing left to restore
    // Hex (2, 1) lies on the new two-row map as well, so null means an empty hex: the old unit did
    // not come back.
    EXPECT_EQ(m_battle.GetStack(2, 1), nullptr);
}
