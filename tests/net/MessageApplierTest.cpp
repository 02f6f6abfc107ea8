/*
 * Checks that a message built from one battle brings a copy of it to the same state, and that the
 * play mode is asked to show just what it should. The main test runs a table of rows: battle A is
 * prepared and copied to B, A is changed, and the message built from A is applied to B. The copy
 * must come before the change, or the two would agree without any message. Further tests cover
 * letters that are ignored, the whole state with its control modes, and the order of the messages
 * each hook sends.
 */
#include "net/MessageApplier.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "net/MessageBuilder.h"
#include "tests/net/CanonicalDump.h"
#include "tests/net/CodecFixture.h"
#include "tests/net/RecordingEffects.h"

namespace {

using fixture::CRecordingEffects;
using Calls = std::vector<std::string>;

// One letter sent from battle A to its copy B.
struct RoundTrip {
    // Names the row in the trace of a failing check.
    const char* name;
    // Runs on A before B is copied from it.
    std::function<void(CBattle&)> prepare;
    // Changes A as an order would and builds the message that tells B.
    std::function<std::string(CBattle&, const CMessageBuilder&)> change;
    // Sets the play mode's answers.
    std::function<void(CRecordingEffects&)> mode;
    // The effects' calls expected, complete and in order; an empty list means that nothing may be
    // shown or marked.
    Calls calls;
};

// The stack has three entries. Entry positions in these tests start at 1, so {2} is the second of
// them.
const CHexLocation kFort(9, 5);        // Tate, his battery and his train
const CHexLocation kRiverbank(13, 5);  // a British leader and his battalion
const CHexLocation kBridge(12, 5);
const CHexLocation kObjective(5, 13);  // worth 5, held by side 0

// Makes the play mode want this hex scrolled to. In the rows below a "jump" to it then stands
// where a "redraw" of it would.
void ScrollTo(CRecordingEffects& effects, CHexLocation hex) {
    effects.m_scrollTo.push_back(hex);
}

// The fort after a fight: an entry gone, a casualty and spotting mark, the objective taken.
void ChangeFort(CBattle& a) {
    a.RemoveEntries(kFort.m_column, kFort.m_row, {2});
    a.m_casualties[1].At(9, 5) = 0x4005;
    // The copy's level stays 0 until a letter carries this one, which is how the test tells 'h',
    // which brings spotting, from 'g', which does not.
    a.m_seen[1].At(9, 5) = 2;
    a.m_objectives.At(9, 5).m_owner = 1;
}

// One unit from (10, 5) to (10, 6), and the letter that says so.
std::string MoveOne(CBattle& a, const CMessageBuilder& b) {
    CSelection selection = {2};
    // The move has to be made first: the letter carries the records of both hexes as they are
    // after it.
    a.MoveEntries(10, 5, 10, 6, selection);
    return b.Move(CHexLocation(10, 5), CHexLocation(10, 6));
}

// Letters that change hexes and stacks where they are, or show one.
std::vector<RoundTrip> HexRoundTrips() {
    return {
        {"a scrolls, then plays the melee",
         {},
         [](CBattle&, const CMessageBuilder&) { return CMessageBuilder::MeleeHex(kFort); },
         [](CRecordingEffects& e) { ScrollTo(e, kFort); },
         {"jump 9 5", "melee 9 5"}},
        {"b sets an exit objective",
         {},
         [](CBattle& a, const CMessageBuilder& b) {
             // Only a negative value makes a valid 'b'; 0 and positive values are refused.
             a.m_objectives.At(5, 13).m_value = -30;
             return b.ObjectiveValue(kObjective);
         },
         {},
         {"info 5 13", "modified"}},
        {"f draws the line, follows it, animates, then clears it",
         {},
         [](CBattle& a, const CMessageBuilder& b) {
             a.m_targetPosition = 4;
             // The hook gives five messages, "fgglv"; only the leading 'f' is tested here, so the
             // battle itself stays as it was.
             return b.NotifyFire(2, kRiverbank, kBridge).front();
         },
         [](CRecordingEffects& e) { ScrollTo(e, kBridge); },
         {"fire line 16 13 5 4 12 5", "jump 12 5", "animate 3.2.3.2 16 13 5 12 5",
          "between 13 5 12 5", "modified"}},
        {"g replaces a hex but not its spotting",
         {},
         [](CBattle& a, const CMessageBuilder& b) {
             ChangeFort(a);
             return b.HexChange(kFort);
         },
         {},
         {"redraw 9 5", "modified"}},
        {"h replaces a hex with its spotting and always redraws",
         {},
         [](CBattle& a, const CMessageBuilder& b) {
             // The same change as in the 'g' row, but now the spotting must arrive too. With the
             // hex not visible, the redraw expected below shows that 'h' does not ask for
             // visibility.
             ChangeFort(a);
             return b.HexStack(kFort);
         },
         [](CRecordingEffects& e) { e.m_visible = false; },
         {"redraw 9 5", "modified"}},
        {"o redraws a turned stack",
         {},
         [](CBattle& a, const CMessageBuilder& b) {
             a.TurnClockwise(21, 5, {1, 2});
             return b.StackChange(CHexLocation(21, 5));
         },
         {},
         {"redraw 21 5", "modified"}},
        {"o follows a turned stack",
         {},
         [](CBattle& a, const CMessageBuilder& b) {
             a.AboutFace(21, 5, {1, 2});
             return b.StackChange(CHexLocation(21, 5));
         },
         [](CRecordingEffects& e) { ScrollTo(e, CHexLocation(21, 5)); },
         {"jump 21 5", "modified"}},
    };
}

// Letters that change the battle's lists, records, totals and phase, or the whole battle.
std::vector<RoundTrip> ListRoundTrips() {
    return {
        {"i at position 1",
         {},
         [](CBattle& a, const CMessageBuilder&) {
             // Positions in 'i' run from the end of the list: of the two groups the first has
             // position 1 and the last position 0.
             a.ArriveGroup(a.m_reinforcements.GetFirst());
             return CMessageBuilder::ReinforcementArrival(1);
         },
         {},
         {"modified"}},
        {"i at position 0, the last",
         {},
         [](CBattle& a, const CMessageBuilder&) {
             a.ArriveGroup(a.m_reinforcements.GetLast());
             return CMessageBuilder::ReinforcementArrival(0);
         },
         {},
         {"modified"}},
        {"r takes the placed group from the arrived list",
         [](CBattle& a) {
             // Set before the copy is made, so that both battles have the same side to move and
             // the same group waiting.
             a.m_clock.m_side = 1;
             a.ArriveGroup(a.m_reinforcements.GetFirst());
         },
         [](CBattle& a, const CMessageBuilder&) {
             // Placement takes the group off the arrived list. Its position in 'r' starts at 1,
             // unlike the one in 'i', which starts at 0.
             a.GetArrivedList(-1).Remove(a.GetArrivedList(-1).GetFirst());
             return CMessageBuilder::Placement(1);
         },
         {},
         {"modified"}},
        {"w drops a release",
         {},
         [](CBattle& a, const CMessageBuilder&) {
             a.m_releases.Remove(a.m_releases.GetFirst());
             return CMessageBuilder::Release(0);
         },
         {},
         {"modified"}},
        {"l replaces the loss records",
         {},
         [](CBattle& a, const CMessageBuilder& b) {
             a.AppendLossRecord(*a.GetStack(9, 5), 9, 5, kWounded, false);
             // A loss record may go without a hex: -1 -1 is carried across, whereas a hex such as
             // 24 5 makes the letter fail.
             a.AppendLossRecord(*a.GetStack(13, 5), -1, -1, kCaptured, true);
             return b.LossRecords();
         },
         {},
         {"modified"}},
        {"v sets ammunition and tallies",
         {},
         [](CBattle& a, const CMessageBuilder& b) {
             // Two ammunition counts and eight tallies make up the ten numbers of a 'v'; all must
             // be 0 or more to be accepted.
             a.m_artilleryAmmunition = {12, 7};
             a.m_lossTallies = {300, 250, 40, 0, 2, 1, 0, 1};
             return b.BattleTotals();
         },
         {},
         {"modified"}},
        {"p advances the phase",
         {},
         [](CBattle&, const CMessageBuilder&) { return CMessageBuilder::PhaseAdvance(); },
         {},
         {"advance"}},
        {"s replaces the whole battle",
         {},
         [](CBattle& a, const CMessageBuilder& b) {
             // Changes a hex with its spotting, the title and the reinforcements together, which
             // no single smaller letter would carry.
             ChangeFort(a);
             a.m_title = "The Bridge Lost";
             a.ArriveGroup(a.m_reinforcements.GetFirst());
             return b.FullState(1);
         },
         {},
         {"full state 1"}},
    };
}

// A move, shown as the play mode asks.
std::vector<RoundTrip> MoveRoundTrips() {
    return {
        {"x redraws both hexes", {}, MoveOne, {}, {"redraw 10 5", "redraw 10 6", "modified"}},
        {"x follows the units",
         {},
         MoveOne,
         [](CRecordingEffects& e) { ScrollTo(e, CHexLocation(10, 6)); },
         {"redraw 10 5", "jump 10 6", "modified"}},
        {"x looks back where they left",
         {},
         MoveOne,
         [](CRecordingEffects& e) {
             // With the hexes out of view neither is redrawn, and the only call besides "modified"
             // is the jump to the hex the unit left.
             e.m_visible = false;
             ScrollTo(e, CHexLocation(10, 5));
         },
         {"jump 10 5", "modified"}},
        {"x shows an objective reached",
         [](CBattle& a) { a.m_objectives.At(10, 6).m_value = 3; },
         MoveOne,
         [](CRecordingEffects& e) {
             // Out of view again, but the hex reached has an objective worth 3 and the mode shows
             // objectives, so that hex alone is redrawn.
             e.m_visible = false;
             e.m_objectives = true;
         },
         {"redraw 10 6", "modified"}},
    };
}

// Reports, on the map or in a box.
std::vector<RoundTrip> ReportRoundTrips() {
    return {
        {"B of one line goes onto the map",
         {},
         [](CBattle&, const CMessageBuilder&) {
             // The line end at the close does not make this a report of two lines; it is dropped
             // and the text goes onto the map.
             return CMessageBuilder::Report(kObjective, "Hale's Battery fires\n");
         },
         {},
         {"on map 5 13 Hale's Battery fires"}},
        {"B of several lines goes into the report box",
         {},
         [](CBattle&, const CMessageBuilder&) {
             // The box gets its text with a line end added after the last line.
             return CMessageBuilder::Report(kObjective, "Melee\nDefender retreats");
         },
         {},
         {"report Melee\nDefender retreats\n"}},
        {"B without a hex is shown at the centre",
         {},
         [](CBattle&, const CMessageBuilder&) {
             // Without a hex the text goes to 12 9, the middle of a map whose columns run to 23
             // and rows to 17.
             return CMessageBuilder::Report(CHexLocation::None(), "Rout");
         },
         {},
         {"on map 12 9 Rout"}},
        {"m is shown at the centre",
         {},
         [](CBattle&, const CMessageBuilder&) { return std::string("mFrom afar"); },
         {},
         {"on map 12 9 From afar"}},
        {"n for the local side",
         {},
         [](CBattle&, const CMessageBuilder&) {
             return CMessageBuilder::SideReport(1, "1 unit out of command\n");
         },
         [](CRecordingEffects& e) { e.m_localSide = 1; },
         {"command 1 unit out of command\n"}},
        {"n for the other side",
         {},
         [](CBattle&, const CMessageBuilder&) {
             return CMessageBuilder::SideReport(1, "1 unit out of command\n");
         },
         {},
         {}},
    };
}

std::vector<RoundTrip> RoundTrips() {
    std::vector<RoundTrip> trips;
    for (auto group : {HexRoundTrips, ListRoundTrips, MoveRoundTrips, ReportRoundTrips}) {
        std::vector<RoundTrip> rows = group();
        // The rows are moved, not copied; the local vector is not used again after this.
        trips.insert(trips.end(), std::make_move_iterator(rows.begin()),
                     std::make_move_iterator(rows.end()));
    }
    return trips;
}

// The order of steps matters: prepare, copy, change, build, set the mode, apply. Each row gets
// fresh battles, so no row depends on another.
TEST(MessageApplierTest, EveryLetterCarriesItsChangeToTheOtherCopy) {
    for (const RoundTrip& row : RoundTrips()) {
        SCOPED_TRACE(row.name);
        CBattle a;
        ASSERT_TRUE(fixture::LoadDemoBattle(a));
        // Rows leave unused steps as {}, and calling an empty std::function throws.
        if (row.prepare) {
            row.prepare(a);
        }
        CBattle b;
        ASSERT_TRUE(fixture::CopyBattle(a, b));
        // Made before the change, so the builder has to read A when a message is built, not when
        // it is constructed.
        const CMessageBuilder builder(a);
        const std::string message = row.change(a, builder);
        CRecordingEffects effects(b);
        if (row.mode) {
            row.mode(effects);
        }
        const CMessageResult result = CMessageApplier(b, effects).Apply(message);
        EXPECT_EQ(result.m_outcome, MessageOutcome::kApplied) << message;
        const MessageLetter letter = LetterOf(message);
        // Letters the player should have time to watch return a delay of 500; the others return 0,
        // so the next message can follow at once.
        const bool paced = letter == MessageLetter::kMeleeHex ||
                           letter == MessageLetter::kFireResult || letter == MessageLetter::kMove ||
                           letter == MessageLetter::kFullState;
        EXPECT_EQ(result.m_delay, paced ? 500 : 0);
        EXPECT_EQ(effects.m_calls, row.calls);
        // Holds for 'g' as well, though A's and B's spotting then differ, because the dump leaves
        // spotting out.
        EXPECT_EQ(fixture::CanonicalDump(b), fixture::CanonicalDump(a));
        EXPECT_TRUE(b.m_targetHex.IsNone()) << "no line of fire is left behind";
        if (letter == MessageLetter::kFullState || letter == MessageLetter::kHexStack) {
            EXPECT_EQ(fixture::BattleText(b), fixture::BattleText(a)) << "spotting included";
        }
        if (letter == MessageLetter::kHexChange) {
            // A holds 2 here after ChangeFort; B must still have its own 0.
            EXPECT_EQ(b.m_seen[1].At(9, 5), 0) << "spotting kept";
        }
    }
}

// An empty message and unknown letters give kIgnored, not kFailed. Case counts: 'A' is unknown
// although 'a' is a battle letter.
TEST(MessageApplierTest, LettersOtherThanTheBattleLettersAreIgnored) {
    CBattle b;
    ASSERT_TRUE(fixture::LoadDemoBattle(b));
    CRecordingEffects effects(b);
    CMessageApplier applier(b, effects);
    for (const char* message : {"", "A5", "c00hello", "j2", "q", "z", "Y", "#"}) {
        EXPECT_EQ(applier.Apply(message).m_outcome, MessageOutcome::kIgnored) << message;
    }
    EXPECT_TRUE(effects.m_calls.empty());
}

// The whole state is the sender's battle as it holds it: the computer opponent's part with each
// side's control mode and fog of war comes with it, and a text without that part does not read.
TEST(MessageApplierTest, FullStateReadsTheWholeBattleWithEachSidesFogOfWar) {
    CBattle demo;
    ASSERT_TRUE(fixture::LoadDemoBattle(demo));
    // Brings fog of war to side 1 only, so a reader that mixed up the sides would be caught.
    demo.SetAutomaticControl(1, true);
    demo.ClearCurrentScript();
    const std::string text = CMessageBuilder(demo).FullState(0);
    CBattle b;
    ASSERT_TRUE(fixture::LoadDemoBattle(b));
    CRecordingEffects effects(b);
    ASSERT_EQ(CMessageApplier(b, effects).Apply(text).m_outcome, MessageOutcome::kApplied);
    EXPECT_FALSE(b.IsFogOfWar(0));
    EXPECT_TRUE(b.IsFogOfWar(1));
    EXPECT_EQ(b.GetControlMode(1), kAutomaticControl);
    EXPECT_EQ(effects.m_calls, Calls{"full state 0"});
    // The text is the same good one as before; only the effects' refusal turns the outcome into a
    // failure.
    effects.m_acceptFullState = false;
    EXPECT_EQ(CMessageApplier(b, effects).Apply(text).m_outcome, MessageOutcome::kFailed)
        << "the frame's steps must succeed too";

    // The base text alone, as a scenario holds it, is no whole battle.
    effects.m_acceptFullState = true;
    std::ostringstream base;
    // The qualified call writes the base class's part alone, even if CBattle overrides
    // WriteBattle.
    ASSERT_TRUE(demo.CBattleBase::WriteBattle(base));
    // Taken only now, since the full states applied above may have changed B.
    const std::string before = fixture::BattleText(b);
    EXPECT_EQ(CMessageApplier(b, effects).Apply("s0\n" + base.str()).m_outcome,
              MessageOutcome::kFailed);
    EXPECT_EQ(fixture::BattleText(b), before);
}

// The letters of each hook's messages, in order.
std::string Letters(const CMessageBuilder::Messages& messages) {
    std::string letters;
    for (const std::string& message : messages) {
        // front() needs a message that is not empty, so no hook may send an empty one.
        letters += message.front();
    }
    return letters;
}

TEST(MessageBuilderTest, EachHookSendsItsMessagesInOrder) {
    CBattle a;
    ASSERT_TRUE(fixture::LoadDemoBattle(a));
    const CMessageBuilder builder(a);
    CHexList hexes;
    hexes.Append(kFort);
    hexes.Append(kBridge);
    EXPECT_EQ(Letters(builder.NotifyHexes(hexes)), "hhl");
    EXPECT_EQ(Letters(CMessageBuilder::NotifyReinforcements({1, 1})), "ii");
    EXPECT_EQ(Letters(CMessageBuilder::NotifyReleases({2})), "w");
    EXPECT_EQ(Letters(builder.NotifyFire(2, kRiverbank, kBridge)), "fgglv");
    EXPECT_EQ(Letters(builder.NotifyFire(3, kRiverbank, kBridge)), "gglv")
        << "a position that names no entry sends no 'f'";
    // The 'a', then a 'g' for each of six neighbours and one for the hex itself, then 'l' and 'v'.
    // At the corner 0 0 only three neighbours are on the map, which leaves four.
    EXPECT_EQ(Letters(builder.NotifyMelee(kFort)), "aggggggglv");
    EXPECT_EQ(Letters(builder.NotifyMelee(CHexLocation(0, 0))), "agggglv") << "a map corner";
    EXPECT_EQ(Letters(builder.NotifyLosses()), "lv");
    EXPECT_EQ(Letters(builder.NotifyPlacement(1, kFort)), "rhv");
    EXPECT_EQ(Letters(builder.NotifyObjectiveHex(kObjective)), "") << "a positive objective";
    a.m_objectives.At(5, 13).m_value = -1;
    EXPECT_EQ(builder.NotifyObjectiveHex(kObjective), CMessageBuilder::Messages{"b5 13 -1"});

    // The melee's neighbours come in direction order, then the hex itself.
    const CMessageBuilder::Messages melee = builder.NotifyMelee(kFort);
    std::vector<std::string> hexesSent;
    // Skips the 'a' in front and the 'l' and 'v' at the end: of ten messages, those at 1 to 7.
    // Adding 2 on the left avoids an unsigned wrap if the list were too short.
    for (std::size_t i = 1; i + 2 < melee.size(); ++i) {
        // After the letter come column and row; the record behind them is left unread.
        std::istringstream in(melee[i].substr(1));
        int column = 0;
        int row = 0;
        in >> column >> row;
        hexesSent.push_back(std::to_string(column) + " " + std::to_string(row));
    }
    EXPECT_EQ(hexesSent,
              (std::vector<std::string>{"9 4", "10 4", "10 5", "9 6", "8 5", "8 4", "9 5"}));
}

}  // namespace
