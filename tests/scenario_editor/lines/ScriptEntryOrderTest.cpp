/*
 * Checks the order of script entries, the text line shown for each, and how the current script
 * index follows added and deleted scripts. The fixture builds entries that point at nodes of its
 * battle's order of battle, so a test can rename a node or change its side and see the effect on
 * sorting and on the line. The sorting tests go from the comparison of two entries to sorting a
 * script and then to inserting into the sorted one, since insertion looks for its place by the
 * same order.
 */
#include "scenario_editor/lines/ScriptEntryOrder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/GameClock.h"
#include "engine/OobNode.h"
#include "scenario_editor/lines/ScriptOrderLines.h"
#include "tests/scenario_editor/EditorFixture.h"

namespace {

using fixture::EditorBattleTest;

// The dotted path gives the level: 1.2.2 lies below 1.2, which makes these two a superior and its
// subordinate.
constexpr const char* kBrigade = "1.2";
constexpr const char* kRegiment = "1.2.2";

class ScriptEntryOrderTest : public EditorBattleTest {
protected:
    COobNode* Node(const char* path) {
        COobNode* node = m_battle.m_oob.FindByPath(path);
        // Reports the path but doesn't stop the test; a caller that uses the result directly still
        // gets the null pointer.
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    // All entries share one date, so only hour and minute decide their order in time. The caller
    // owns the entry until it passes it to a script.
    std::unique_ptr<CAIScriptEntry> Order(const char* path, int hour, int minute = 0,
                                          int type = kNoOrder) {
        auto entry = std::make_unique<CAIScriptEntry>();
        entry->m_node = Node(path);
        entry->m_time.Set(1776, 5, 3, hour, minute);
        entry->m_type = type;
        return entry;
    }
    // Addresses, not contents, so that a comparison shows whether the very same entries kept their
    // places.
    static std::vector<const CAIScriptEntry*> Entries(const CAIScript& script) {
        std::vector<const CAIScriptEntry*> entries;
        for (const CAIScriptEntry& entry : script.m_entries) {
            entries.push_back(&entry);
        }
        return entries;
    }
};

TEST_F(ScriptEntryOrderTest, EntryOrderRules) {
    Node(fixture::kDragoons)->m_name = "dragoons";
    Node(fixture::kHorse)->m_name = "Horse";
    // The literal is split because "c" is a hexadecimal digit and would otherwise be read as part
    // of the escape. The first byte is above 127: compared as a signed character it would be
    // negative and sort before the plain letters.
    Node(fixture::kScouts)->m_name =
        "\xC9"
        "claireurs";
    struct Case {
        const char* a;
        int aHour;
        const char* b;
        int bHour;
        bool aFirst;
        bool bFirst;
        const char* why;
    };
    const Case cases[] = {
        {fixture::kEnemyFoot, 8, fixture::kArmyLeader, 9, true, false, "earlier time first"},
        {fixture::kEnemyFoot, 8, fixture::kLineFoot, 8, false, true, "side 0 first"},
        {kBrigade, 8, kRegiment, 8, true, false, "superior first"},
        {kRegiment, 8, kBrigade, 9, true, false, "time before superiority"},
        {fixture::kHorse, 8, fixture::kDragoons, 8, true, false, "upper case before lower"},
        {fixture::kDragoons, 8, fixture::kScouts, 8, true, false, "bytes above 127 last"},
        {fixture::kLineFoot, 8, fixture::kLineFoot, 8, false, false, "one node at one time"},
    };
    // Each pair is asked both ways round. False both times means that the two are equal, which the
    // last row expects of one node at one time.
    for (const Case& c : cases) {
        const auto a = Order(c.a, c.aHour);
        const auto b = Order(c.b, c.bHour);
        EXPECT_EQ(ComesBefore(*a, *b), c.aFirst) << c.why;
        EXPECT_EQ(ComesBefore(*b, *a), c.bFirst) << c.why;
    }
}

TEST_F(ScriptEntryOrderTest, OneNodeAtOneTimeIsNotOutOfOrderAndSortKeepsItsRuns) {
    CAIScript script;
    // The two entries differ only in their type, which plays no part in the order, so sorting must
    // leave them as they were appended.
    script.m_entries.Append(Order(fixture::kLineFoot, 8, 0, kAttack));
    script.m_entries.Append(Order(fixture::kLineFoot, 8, 0, kDefend));
    const auto before = Entries(script);
    EXPECT_FALSE(IsScriptOutOfOrder(script));
    SortScriptEntries(script);
    EXPECT_EQ(Entries(script), before);
}

TEST_F(ScriptEntryOrderTest, SortOrdersAReversedScriptAndInsertionGoesAfterEquals) {
    CAIScript script;
    script.m_entries.Append(Order(fixture::kLineFoot, 10));
    script.m_entries.Append(Order(fixture::kEnemyFoot, 9));
    script.m_entries.Append(Order(kRegiment, 9, 0, kAttack));
    script.m_entries.Append(Order(kRegiment, 9, 0, kDefend));
    script.m_entries.Append(Order(kBrigade, 9));
    EXPECT_TRUE(IsScriptOutOfOrder(script));
    SortScriptEntries(script);
    EXPECT_FALSE(IsScriptOutOfOrder(script));
    // At 9:00 the brigade comes before its regiment and side 0 before the Redcoats; the 10:00
    // order is last. The regiment's A and D keep the order in which they were appended.
    std::vector<std::string> lines;
    for (const CAIScriptEntry& entry : script.m_entries) {
        lines.push_back(entry.m_node->m_name.str() + " " + OrderTypeLetters(entry.m_type));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"First Brigade N", "First Regiment A",
                                               "First Regiment D", "Redcoats N", "Line Foot N"}));

    // The equal entries are at 1 and 2, so the new one goes to 3. The 7:00 order then goes to the
    // front, and the 11:00 order follows seven entries at index 7, which leaves index 8 past the
    // end.
    EXPECT_EQ(InsertScriptEntry(script, Order(kRegiment, 9, 0, kAttackExtreme)), 3);
    EXPECT_EQ(GetScriptEntry(script, 3)->m_type, kAttackExtreme);
    EXPECT_EQ(InsertScriptEntry(script, Order(kBrigade, 7)), 0);
    EXPECT_EQ(InsertScriptEntry(script, Order(kBrigade, 11)), 7);
    EXPECT_EQ(GetScriptEntry(script, 8), nullptr);
}

TEST_F(ScriptEntryOrderTest, TypeTexts) {
    const std::vector<std::string> letters = {
        OrderTypeLetters(-1), OrderTypeLetters(0), OrderTypeLetters(1), OrderTypeLetters(2),
        OrderTypeLetters(3),  OrderTypeLetters(4), OrderTypeLetters(5)};
    // Types outside 0 to 4 read as "N", the same as type 2.
    EXPECT_EQ(letters, (std::vector<std::string>{"N", "DX", "D", "N", "A", "AX", "N"}));
    EXPECT_STREQ(OrderTypeName(0), "Defend (Extreme)");
    EXPECT_STREQ(OrderTypeName(4), "Attack (Extreme)");
}

TEST_F(ScriptEntryOrderTest, OrderLine) {
    auto entry = Order(fixture::kEnemyFoot, 7, 5, kAttackExtreme);
    entry->m_time.Set(1812, 11, 9, 7, 5);
    entry->m_hex = CHexLocation(3, 12);
    EXPECT_EQ(ScriptOrderLine(*entry), "British\t07:05 11/09/1812\tAX\t(3, 12)\tRedcoats");
    // A hex that was never set is written as it stands, with -1 for both numbers.
    entry->m_hex = CHexLocation();
    EXPECT_EQ(ScriptOrderLine(*entry), "British\t07:05 11/09/1812\tAX\t(-1, -1)\tRedcoats");
}

// The line as one formatting call writes it: the plain form the hand-built line must match.
std::string ReferenceOrderLine(const CAIScriptEntry& entry) {
    const CGameTime& t = entry.m_time;
    const COobNode* node = entry.m_node;
    // The returned length is the full one even if the text is cut off, so the fields must fit.
    // Seven numbers of at most 11 characters take 77, which leaves ample room for separators, type
    // and side. The node's name has no such bound and is added outside the buffer.
    char fields[160];
    const int length = std::snprintf(
        fields, sizeof fields, "%s\t%02d:%02d %02d/%02d/%d\t%s\t(%d, %d)\t",
        node != nullptr ? GetSideName(node->m_side) : "", t.m_hour, t.m_minute, t.m_month, t.m_day,
        t.m_year, OrderTypeLetters(entry.m_type), entry.m_hex.m_column, entry.m_hex.m_row);
    return std::string(fields, static_cast<std::size_t>(length)) +
           (node != nullptr ? node->m_name.str() : "");
}

TEST_F(ScriptEntryOrderTest, OrderLineMatchesThePlainFormattingForAnyValues) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int year, month, day, hour, minute, type, column, row;
        bool node;
    };
    // Values no real order has, chosen for the number formatting: padding to two places counts the
    // minus sign, so -9 stays "-9", 100 is not shortened, and the smallest int has no positive
    // counterpart to negate into. One row has no node, which leaves side and name empty.
    const Case cases[] = {
        {1776, 5, 3, 0, 0, 0, 0, 0, true},          {1812, 12, 31, 23, 55, 4, 99, 100, true},
        {1778, 6, 14, 9, 10, 2, -1, -1, true},      {1, 1, 1, 10, 9, 5, 1000, 999, false},
        {-7, 0, -1, -9, 100, -1, kMin, kMax, true}, {kMax, kMin, 10, -10, 123, 3, -12, 7, true},
    };
    COobNode* node = Node(kRegiment);
    // A tab and bytes above 127 inside the name must come through unchanged.
    node->m_name = CText("Fu\xdfj\xe4ger\tzu Pferd");
    for (const Case& c : cases) {
        CAIScriptEntry entry;
        entry.m_node = c.node ? node : nullptr;
        entry.m_time.m_year = c.year;
        entry.m_time.m_month = c.month;
        entry.m_time.m_day = c.day;
        entry.m_time.m_hour = c.hour;
        entry.m_time.m_minute = c.minute;
        entry.m_type = c.type;
        entry.m_hex = CHexLocation(c.column, c.row);
        EXPECT_EQ(ScriptOrderLine(entry), ReferenceOrderLine(entry))
            << c.year << " " << c.hour << ":" << c.minute << " (" << c.column << ", " << c.row
            << ")";
    }
    // Each side's name.
    for (int side : {0, 1, -1, 7}) {
        node->m_side = side;
        CAIScriptEntry entry;
        entry.m_node = node;
        EXPECT_EQ(ScriptOrderLine(entry), ReferenceOrderLine(entry)) << side;
    }
}

TEST_F(ScriptEntryOrderTest, AddingAndDeletingScriptsKeepsTheCurrentIndexValid) {
    m_battle.m_scripts.clear();
    m_battle.m_scripts.emplace_back(CText("Only"));
    m_battle.m_scripts[0].m_entries.Append(Order(kBrigade, 8));
    // Deleting the only script succeeds by emptying it, so the list keeps one script.
    EXPECT_TRUE(m_battle.DeleteScript(0));
    ASSERT_EQ(m_battle.m_scripts.size(), 1u);
    EXPECT_EQ(m_battle.m_scripts[0].m_name, "Only") << "the single script keeps its name";
    EXPECT_TRUE(m_battle.m_scripts[0].m_entries.IsEmpty());
    EXPECT_FALSE(m_battle.DeleteScript(1));

    struct Case {
        int current;
        int deleted;
        int expected;
    };
    // Three scripts "A", "B", "C".
    const Case cases[] = {{2, 0, 1}, {1, 1, 1}, {2, 2, 1}, {0, 2, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        m_battle.m_scripts.clear();
        EXPECT_EQ(m_battle.AddScript("A"), 0);
        EXPECT_EQ(m_battle.AddScript("B"), 1);
        EXPECT_EQ(m_battle.AddScript("C"), 2);
        m_battle.m_scripts[1].m_entries.Append(Order(kBrigade, 8));
        m_battle.m_currentScript = c.current;
        EXPECT_TRUE(m_battle.DeleteScript(c.deleted));
        EXPECT_EQ(m_battle.m_currentScript, c.expected) << c.current << " " << c.deleted;
        EXPECT_EQ(m_battle.m_scripts.size(), 2u);
        if (c.deleted != 1) {
            // Only "B" was given an entry. It moves to index 0 when "A" is deleted and stays at 1
            // when "C" is.
            EXPECT_EQ(m_battle.m_scripts[c.deleted == 0 ? 0 : 1].m_entries.GetCount(), 1u)
                << "later scripts keep their entries";
        }
    }
}

}  // namespace
