/*
 * Checks how a player list turns positions and ids into records, and how it finds who holds or
 * commands an organisation. The tests build a list with MakeList and, where holdings matter,
 * append addresses of Oob nodes to the records' m_organisations. Those entries are plain pointers,
 * so each test declares its Oob before the list and keeps it alive throughout.
 */
#include "net/PlayerList.h"

#include <gtest/gtest.h>

#include "engine/Organisation.h"

namespace {

// army > division > brigade, and a second division beside the first.
struct Oob {
    // Members are initialised in declaration order and the later ones take the address of an
    // earlier one, so a superior has to stay above its subordinates.
    COrganisation army{0, nullptr, kOobArmy};
    COrganisation division{0, &army, kOobDivision};
    COrganisation brigade{0, &division, kOobBrigade};
    COrganisation otherDivision{0, &army, kOobDivision};
};

CPlayerList MakeList(std::initializer_list<std::uint32_t> ids) {
    CPlayerList list;
    for (std::uint32_t id : ids) {
        list.Append(id, CText("p"));
    }
    return list;
}

std::vector<std::uint32_t> Ids(const CPlayerList& list) {
    std::vector<std::uint32_t> ids;
    for (const auto& record : list) {
        ids.push_back(record->m_id);
    }
    return ids;
}

TEST(PlayerListTest, PositionsAreOneBasedWithZeroTheLast) {
    const CPlayerList list = MakeList({10, 20, 30});
    struct Case {
        int position;
        int index;
    };
    // With three records, position 3 gives index 2 and position 0 gives the same index, while 4
    // and -1 fall outside and give -1.
    for (const Case& c : {Case{1, 0}, Case{3, 2}, Case{0, 2}, Case{4, -1}, Case{-1, -1}}) {
        EXPECT_EQ(list.IndexOfPosition(c.position), c.index) << "position " << c.position;
    }
    EXPECT_EQ(CPlayerList().IndexOfPosition(0), -1);
    EXPECT_EQ(CPlayerList().IndexOfPosition(1), -1);
    // GetAt takes a zero-based index, unlike the positions above, so 3 is already one past the
    // end.
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
}

TEST(PlayerListTest, RemoveAndMoveToFrontKeepTheOrderOfTheOthers) {
    CPlayerList list = MakeList({10, 20, 30, 20});
    // Remove takes an id but returns the index it was found at, here 1.
    EXPECT_EQ(list.Remove(20), 1);  // the first with the id only
    EXPECT_EQ(Ids(list), (std::vector<std::uint32_t>{10, 30, 20}));
    EXPECT_EQ(list.Remove(99), -1);
    // MoveToFront takes an index: in 10, 30, 20 index 2 is the remaining 20. Index 3 then equals
    // the count, so it is refused and the order stays.
    EXPECT_TRUE(list.MoveToFront(2));
    EXPECT_EQ(Ids(list), (std::vector<std::uint32_t>{20, 10, 30}));
    EXPECT_FALSE(list.MoveToFront(3));
    EXPECT_EQ(Ids(list), (std::vector<std::uint32_t>{20, 10, 30}));
    EXPECT_EQ(list.Find(30), 2);
}

TEST(PlayerListTest, FindHolderWantsTheOrganisationItself) {
    Oob oob;
    CPlayerList list = MakeList({1, 2});
    list.GetAt(1)->m_organisations.Append(&oob.division);
    list.GetAt(1)->m_organisations.Append(nullptr);
    // The result is the record's index, not its id: the holder has id 2 but sits at index 1.
    EXPECT_EQ(list.FindHolder(&oob.division), 1);
    EXPECT_EQ(list.FindHolder(&oob.brigade), -1);  // held only through its superior
    EXPECT_EQ(list.FindHolder(nullptr), -1);       // a null entry is nobody's holding
}

TEST(PlayerListTest, TheDeepestHoldingCommandsAndTheLaterRecordWinsTies) {
    Oob oob;
    CPlayerList list = MakeList({1, 2, 3});
    list.GetAt(0)->m_organisations.Append(&oob.army);
    list.GetAt(1)->m_organisations.Append(&oob.division);
    list.GetAt(1)->m_organisations.Append(nullptr);
    list.GetAt(2)->m_organisations.Append(&oob.otherDivision);

    // Here the result is a player id, or nullopt when nobody commands. The brigade's chain passes
    // through player 2's division before player 1's army, and the nearer holding decides.
    EXPECT_EQ(list.GetCommandingPlayer(&oob.brigade), 2u);        // division beats army
    EXPECT_EQ(list.GetCommandingPlayer(&oob.division), 2u);       // the organisation itself
    EXPECT_EQ(list.GetCommandingPlayer(&oob.otherDivision), 3u);  // not 2's division
    EXPECT_EQ(list.GetCommandingPlayer(&oob.army), 1u);
    EXPECT_EQ(list.GetCommandingPlayer(nullptr), std::nullopt);

    // The same depth in two records: the later one commands, whatever the earlier one holds.
    list.GetAt(0)->m_organisations.Append(&oob.division);
    // Players 1 and 2 now both hold the division, so the tie goes to index 1, which is id 2. Once
    // player 3 holds it too, index 2 wins.
    EXPECT_EQ(list.GetCommandingPlayer(&oob.brigade), 2u);
    list.GetAt(2)->m_organisations.Append(&oob.division);
    EXPECT_EQ(list.GetCommandingPlayer(&oob.brigade), 3u);

    COrganisation foreign{1, nullptr, kOobArmy};
    // No held node is in this organisation's chain, although it is built with the same kOobArmy
    // value as the army.
    EXPECT_EQ(list.GetCommandingPlayer(&foreign), std::nullopt);
}

TEST(PlayerListTest, CollectPlayerUnitsSplitsTheLocalPlayersFromTheRest) {
    Oob oob;
    CPlayerList list = MakeList({1, 2, 3});
    list.GetAt(0)->m_organisations.Append(&oob.army);
    list.GetAt(1)->m_organisations.Append(&oob.division);
    list.GetAt(2)->m_organisations.Append(&oob.brigade);
    list.GetAt(2)->m_organisations.Append(&oob.otherDivision);
    CUnitList own;
    CUnitList others;
    others.Append(nullptr);  // appended to, never emptied
    // The 2 is an id: it picks the record holding the division, not the one at index 2.
    list.CollectPlayerUnits(2, own, others);
    ASSERT_EQ(own.GetCount(), 1u);
    EXPECT_EQ(own.GetFirst()->m_item, &oob.division);
    // Four entries are the null already there, the army, the brigade and the other division. The
    // last is player 3's second holding, so holdings are appended in record order.
    ASSERT_EQ(others.GetCount(), 4u);
    EXPECT_TRUE(others.Contains(&oob.army));
    EXPECT_TRUE(others.Contains(&oob.otherDivision));
    EXPECT_EQ(others.GetLast()->m_item, &oob.otherDivision);
}

}  // namespace
