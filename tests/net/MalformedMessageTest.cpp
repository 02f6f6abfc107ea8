// Messages a correct peer never sends: each fails, or is ignored where the letter says so, and
// none changes anything of the receiving battle or shows anything.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "net/MessageApplier.h"
#include "net/MessageBuilder.h"
#include "tests/net/CanonicalDump.h"
#include "tests/net/CodecFixture.h"
#include "tests/net/RecordingEffects.h"

namespace {

// A row holds one defect, so a failing check points at the rule that was missed; why becomes the
// trace text, and outcome needs giving only where it is not a failure.
struct Malformed {
    const char* why;
    std::string message;
    MessageOutcome outcome = MessageOutcome::kFailed;
};

// The hex record without its last field.
std::string Truncated(const std::string& record) {
    // Cuts from the last blank on, so a record ending in "64 0" ends in "64" and lacks one number.
    // Text without a blank would come back whole, as rfind then gives npos.
    return record.substr(0, record.rfind(' '));
}

// Builds the rows from the battle they will be applied to, so the parts around each defect fit it.
// A row must not be refused for a second reason, or it would stop testing the one it names.
std::vector<Malformed> MalformedMessages(const CBattle& b) {
    std::ostringstream out;
    b.WriteHex(out, CHexLocation(9, 5));
    const std::string fort = out.str();  // "3 1.2.2.5 ... 64 0"
    const std::string battle = fixture::BattleText(b);
    const std::string unit = " 1.2.2.4 2 2 6 0 0 131072 ";
    // The hex's own values after its entries. Rows spoil one of them at a time: the first for the
    // spotting level, the third for the owner, the last two for the bridge.
    const std::string values = "0 0 -1 0 0 0 0 64 0";
    // A position outside the list in an 'i' or 'w' still counts as applied, though nothing
    // happens. It is not kIgnored, which is the outcome for letters that are no battle letters.
    const MessageOutcome ignored = MessageOutcome::kApplied;
    // Limits are tested at the first value outside them: column 24 and row 18 are already off this
    // map, and the lists of 'i' and 'w' have no position 2.
    return {
        {"no hex", "a"},
        {"half a hex", "a9"},
        {"not a number", "a9 x"},
        {"a number run into text", "a9 5x"},
        {"more than a hex", "a9 5 7"},
        {"a column past the map", "a24 5"},
        {"a row past the map", "a9 18"},
        {"no hex at all", "a-1 -1"},
        {"an overflow", "a99999999999 5"},
        {"b without a value", "b5 13"},
        {"b of a positive objective", "b5 13 12"},
        {"b of 0", "b5 13 0"},
        {"b off the map", "b24 13 -3"},
        {"b with an overflow", "b5 13 -99999999999"},
        {"f with a path naming nothing", "f9.9 16 16 13 5 4 12 5"},
        {"f naming a leader", "f3.2.3.1 16 16 13 5 4 12 5"},
        {"f naming an organisation", "f3.2 16 16 13 5 4 12 5"},
        {"f from off the map", "f3.2.3.2 16 16 24 5 4 12 5"},
        {"f at a target off the map", "f3.2.3.2 16 16 13 5 4 12 -1"},
        {"f cut short", "f3.2.3.2 16 16 13 5 4 12"},
        {"g without a record", "g9 5"},
        {"g with a record cut short", "g9 5 " + Truncated(fort)},
        {"g off the map", "g24 5 " + fort},
        {"g with more than a record", "g9 5 " + fort + " 7"},
        {"g whose entry names nothing", "g9 5 1 9.9 2 2 6 0 0 131072 " + values},
        {"g whose entry names an organisation", "g9 5 1 1.2 2 2 6 0 0 131072 " + values},
        {"g with a huge count", "g9 5 2147483647" + unit + values},
        {"g with a negative count", "g9 5 -1 " + values},
        {"g with a count beyond the entries", "g9 5 2" + unit + values},
        {"g with a spotting level of 3", "g9 5 1" + unit + "3 0 -1 0 0 0 0 64 0"},
        {"g with an owner of 2", "g9 5 1" + unit + "0 0 2 0 0 0 0 64 0"},
        {"g with a bridge of two directions", "g9 5 1" + unit + "0 0 -1 0 0 0 0 3 1"},
        {"g with an entry value overflowing", "g9 5 1 1.2.2.4 2 2 99999999999 0 0 0 " + values},
        {"h off the map", "h9 18 " + fort},
        {"o off the map", "o-1 5 " + fort},
        {"x whose to hex is off the map", "x9 5 " + fort + " 9 18 " + fort},
        {"x whose from hex is off the map", "x24 5 " + fort + " 9 5 " + fort},
        {"x whose to record is cut short", "x9 5 " + fort + " 10 5 " + Truncated(fort)},
        {"x whose to record names nothing", "x9 5 " + fort + " 10 5 1 9.9 2 2 6 0 0 0 " + values},
        {"g whose path reads on past a unit", "g9 5 1 1.2.2.4.1 2 2 6 0 0 131072 " + values},
        {"f whose path reads on past a unit", "f3.2.3.2.1 16 16 13 5 4 12 5"},
        {"x whose records name no unit",
         "x9 5 1 5.5.5.5 2 2 2 0 0 131072 0 0 -1 0 0 0 0 64 0 9 6 1 5.5.5.5 2 2 2 0 0 131072 0 0 "
         "-1 0 0 0 0 64 0"},
        {"i not a number", "ix"},
        {"i with an overflow", "i99999999999"},
        {"i with more", "i1 2"},
        {"i past the end", "i2", ignored},
        {"i before the start", "i-1", ignored},
        {"w past the end", "w2", ignored},
        {"w before the start", "w-1", ignored},
        {"w not a number", "w1.5"},
        {"r with no group arrived", "r0"},
        {"r past the end", "r1"},
        {"r before the start", "r-1"},
        {"r without a position", "r"},
        {"l without a count", "l"},
        {"l with a negative count", "l-1"},
        {"l with a huge count", "l999999999\n1.2.2.1 2 2 2 0 0 131072 9 5 0 0"},
        {"l with a hex off the map", "l1\n1.2.2.1 2 2 2 0 0 131072 24 5 0 0"},
        {"l with a fate of 3", "l1\n1.2.2.1 2 2 2 0 0 131072 9 5 3 0"},
        {"l with a unit that does not exist", "l1\n99.99.99.99 2 2 2 0 0 131072 9 5 1 0"},
        {"l whose path reads on past a unit", "l1\n1.2.2.1.3 2 2 2 0 0 131072 9 5 1 0"},
        {"v with negative ammunition and tallies", "v-5 -2147483648 -1 0 0 0 0 0 0 0"},
        {"v with one negative tally", "v1 2 3 4 5 6 7 8 9 -1"},
        {"v cut short", "v1 2 3"},
        {"v not a number", "v1 2 3 4 5 6 7 8 9 x"},
        {"s of side 2", "s2\n" + battle},
        {"s of side -1", "s-1\n" + battle},
        {"s without its line end", "s0 " + battle},
        {"s cut short", "s0\n" + battle.substr(0, battle.size() / 2)},
        {"s naming a map outside the game folder",
         "s0\n" + std::string(battle).replace(battle.find("main.map"), 8, "../main.map")},
        {"s without a battle", "s1\n"},
        {"B without its blank", "B5 13"},
        {"B without a hex", "Bthe end"},
        {"n of side 2", "n2 text"},
        {"n without its blank", "n0text"},
        {"n without a side", "n"},
        {"p with fields", "p1"},
    };
}

TEST(MalformedMessageTest, NoneChangesTheBattle) {
    // One battle serves all rows. That works only because no row may change it; if one does, the
    // rows after it fail as well, so the first failure reported is the one to look at.
    CBattle b;
    ASSERT_TRUE(fixture::LoadDemoBattle(b));
    // Both texts are needed: the canonical dump leaves out spotting, which the battle text
    // includes.
    const std::string before = fixture::BattleText(b);
    const std::string dump = fixture::CanonicalDump(b);
    fixture::CRecordingEffects effects(b);
    // No sender is given here, so the messages are judged by their form and by the battle alone.
    CMessageApplier applier(b, effects);
    for (const Malformed& row : MalformedMessages(b)) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(applier.Apply(row.message).m_outcome, row.outcome) << row.message;
        EXPECT_EQ(fixture::CanonicalDump(b), dump);
        EXPECT_EQ(fixture::BattleText(b), before);
        // Not even "modified" may be recorded, so an ignored message must not mark the battle as
        // changed.
        EXPECT_TRUE(effects.m_calls.empty());
        // Keeps calls recorded by a failing row from being blamed on the next ones.
        effects.m_calls.clear();
    }
}

}  // namespace
