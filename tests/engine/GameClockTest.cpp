/*
 * Checks the arithmetic and texts of game times, the order in which the clock passes through
 * sides, phases and turns, and the table of game values. The clock tests set a start and a last
 * turn, then let RunClock list each stop until the clock refuses to go on. Side names and the
 * default year come from the values of the current game, which are shared by the whole program.
 * The last test replaces those values and has to put them back.
 */
#include "engine/GameClock.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/GameInfo.h"

TEST(GameTimeTest, AddMinutesCarriesFully) {
    struct Case {
        CGameTime start;
        int minutes;
        CGameTime expected;
    };
    // The calendar has no leap day: an hour after 23:30 on 28 February 1780 it is 1 March. In the
    // longest case, 61 minutes lead from 31 December 1780, 23:00 to 1 January 1781, 0:01, and two
    // years of 365 days then end in 1783. Negative minutes carry backwards in the same way.
    const Case cases[] = {
        {{1780, 12, 31, 23, 50}, 20, {1781, 1, 1, 0, 10}},
        {{1780, 5, 3, 10, 30}, 60, {1780, 5, 3, 11, 30}},
        {{1780, 2, 28, 23, 30}, 60, {1780, 3, 1, 0, 30}},
        {{1780, 5, 3, 10, 30}, 150, {1780, 5, 3, 13, 0}},
        {{1780, 12, 31, 23, 0}, 60 * 24 * 365 * 2 + 61, {1783, 1, 1, 0, 1}},
        {{1780, 3, 1, 0, 10}, -20, {1780, 2, 28, 23, 50}},
        {{1780, 1, 1, 0, 0}, -1, {1779, 12, 31, 23, 59}},
        // A day beyond its month, as the date lists allow, moves to the first of the next month
        // whether or not midnight passes, and a midnight passed lands on that same first.
        {{1780, 2, 31, 10, 0}, 20, {1780, 3, 1, 10, 20}},
        {{1780, 2, 30, 23, 50}, 20, {1780, 3, 1, 0, 10}},
        {{1780, 4, 31, 9, 0}, 0, {1780, 5, 1, 9, 0}},
        {{1780, 12, 31, 8, 0}, 30, {1780, 12, 31, 8, 30}},
    };
    for (const Case& c : cases) {
        CGameTime time = c.start;
        time.AddMinutes(c.minutes);
        EXPECT_EQ(time, c.expected) << time.GetText() << " after " << c.minutes;
    }
}

TEST(GameTimeTest, TextsAndSuffixes) {
    // The texts are padded so that the date starts in the same column: a one-digit hour gets a
    // blank in front, and N or M a second blank behind. Only the exact hour is N or M; 0:15 is
    // 12:15AM.
    EXPECT_EQ(CGameTime(1700, 5, 3, 6, 5).GetText(), " 6:05AM May 3 1700");
    EXPECT_EQ(CGameTime(1700, 5, 3, 12, 0).GetText(), "12:00N  May 3 1700");
    EXPECT_EQ(CGameTime(1700, 5, 3, 0, 0).GetText(), "12:00M  May 3 1700");
    EXPECT_EQ(CGameTime(1700, 5, 3, 0, 15).GetText(), "12:15AM May 3 1700");
    EXPECT_EQ(CGameTime(1700, 5, 3, 12, 40).GetText(), "12:40PM May 3 1700");
    EXPECT_EQ(CGameTime(1700, 5, 3, 23, 59).GetText(), "11:59PM May 3 1700");
    // Months outside 1 to 12 give an empty name, not a null pointer, and DaysInMonth falls back to
    // 31.
    EXPECT_STREQ(GetMonthName(0), "");
    EXPECT_STREQ(GetMonthName(13), "");
    EXPECT_EQ(DaysInMonth(-4), 31);
}

TEST(GameTimeTest, DefaultIsNoonOfTheFirstYearAndOrderingCompares) {
    const CGameTime time;
    EXPECT_EQ(time, CGameTime(CurrentGame().m_firstYear, 1, 1, 12, 0));
    const CGameTime earlier(1780, 5, 3, 9, 0);
    const CGameTime later(1780, 5, 3, 9, 1);
    // IsNotLater accepts equal times and IsEarlier does not, which matters where a moment itself
    // has to count.
    EXPECT_TRUE(IsNotLater(earlier, later));
    EXPECT_TRUE(IsNotLater(earlier, earlier));
    EXPECT_TRUE(IsEarlier(earlier, later));
    EXPECT_FALSE(IsEarlier(earlier, earlier));
    EXPECT_FALSE(IsNotLater(later, earlier));
}

TEST(GameTimeTest, ReaderRefusesTimesOutsideTheCalendar) {
    // Each text breaks a single field, and the last one lacks the minutes.
    const char* bad[] = {"1780 0 1 10 0", "1780 13 1 10 0", "1780 5 0 10 0",  "1780 5 32 10 0",
                         "1780 5 3 24 0", "1780 5 3 -1 0",  "1780 5 3 10 60", "1780 5 3"};
    for (const char* text : bad) {
        std::istringstream in(text);
        // The start value differs from the default time, so the check below can tell an untouched
        // time from one that was reset.
        CGameTime time(1790, 1, 2, 3, 4);
        EXPECT_FALSE(time.Read(in)) << text;
        EXPECT_TRUE(in.fail()) << text;
        EXPECT_EQ(time, CGameTime(1790, 1, 2, 3, 4)) << text;
    }
    std::istringstream good("1780 5 3 10 45");
    CGameTime time;
    EXPECT_TRUE(time.Read(good));
    std::ostringstream out;
    time.Write(out);
    EXPECT_EQ(out.str(), "1780 5 3 10 45");
}

namespace {

struct Step {
    int side;
    int phase;
    int turn;
};

// The clock is taken by value: the caller's clock stays at its start and can be advanced again
// afterwards.
std::vector<Step> RunClock(CGameClock clock, int firstSide, bool phased) {
    // The list opens with the position before the first Advance, so it has one entry more than
    // there were successful steps.
    std::vector<Step> steps{{clock.m_side, clock.m_phase, clock.m_turn}};
    while (clock.Advance(firstSide, 30, phased)) {
        steps.push_back({clock.m_side, clock.m_phase, clock.m_turn});
    }
    return steps;
}

// Comparing the vectors of steps in the tests needs this operator.
bool operator==(const Step& a, const Step& b) {
    return a.side == b.side && a.phase == b.phase && a.turn == b.turn;
}

}  // namespace

TEST(GameClockTest, UnphasedTurns) {
    CGameClock clock;
    clock.Init(CGameTime(1780, 5, 3, 23, 45), 0, 0);
    clock.m_lastTurn = 2;
    const std::vector<Step> expected{{0, 0, 1}, {1, 0, 1}, {0, 0, 2}, {1, 0, 2}};
    EXPECT_EQ(RunClock(clock, 0, false), expected);

    // The first step only passes play to side 1. The second opens turn 2 and adds the 30 minutes,
    // so 23:45 becomes 0:15 on the next day.
    EXPECT_TRUE(clock.Advance(0, 30, false));
    EXPECT_TRUE(clock.Advance(0, 30, false));
    EXPECT_EQ(clock.m_time, CGameTime(1780, 5, 4, 0, 15)) << "a new turn adds its minutes";
}

TEST(GameClockTest, PhasedTurnRunsThroughBothSides) {
    CGameClock clock;
    clock.Init(CGameTime(1780, 5, 3, 12, 0), 1, 0);
    clock.m_lastTurn = 2;
    // Within each half of a turn, phase 1 belongs to the other side and phases 0, 2 and 3 to the
    // side whose half it is. Eight steps make a turn, and the number rises when the first side,
    // here 1, is back at phase 0.
    const std::vector<Step> expected{
        {1, 0, 1}, {0, 1, 1}, {1, 2, 1}, {1, 3, 1}, {0, 0, 1}, {1, 1, 1}, {0, 2, 1}, {0, 3, 1},
        {1, 0, 2}, {0, 1, 2}, {1, 2, 2}, {1, 3, 2}, {0, 0, 2}, {1, 1, 2}, {0, 2, 2}, {0, 3, 2}};
    EXPECT_EQ(RunClock(clock, 1, true), expected);
}

TEST(GameClockTest, LastTurnBelowTheTurnStillEnds) {
    CGameClock clock;
    clock.Init(CGameTime(1780, 5, 3, 12, 0), 1, 0);
    clock.m_turn = 5;
    clock.m_lastTurn = 3;
    const CGameClock before = clock;
    // With side 0 moving first, side 1 closes the turn. Turn 5 is already past the last turn 3, so
    // an equality test on the turn would never end this game.
    EXPECT_FALSE(clock.Advance(0, 30, false));
    EXPECT_EQ(clock.m_side, before.m_side);
    EXPECT_EQ(clock.m_turn, before.m_turn);
    clock.m_phase = kMeleePhase;
    EXPECT_FALSE(clock.Advance(0, 30, true));
    // The first side's melee phase is only half of the turn, so the clock still goes on to side 1.
    clock.m_side = 0;
    EXPECT_TRUE(clock.Advance(0, 30, false));
}

TEST(GameClockTest, CaptionTexts) {
    CGameClock clock;
    clock.Init(CGameTime(1700, 5, 3, 12, 0), 0, 0);
    clock.m_lastTurn = 20;
    EXPECT_EQ(clock.GetText(true), "12:00N  May 3 1700 American Movement Phase, Turn 1 of 20");
    EXPECT_EQ(clock.GetText(false), "12:00N  May 3 1700 American Turn, Turn 1 of 20");
    EXPECT_STREQ(GetSideName(1), "British");
    EXPECT_STREQ(GetSideName(2), "Unknown");
    EXPECT_STREQ(GetSideName(-1), "Unknown");
    EXPECT_STREQ(GetPhaseName(4), "");
    EXPECT_EQ(OtherSide(0), 1);
    EXPECT_EQ(OtherSide(1), 0);
    // A side that is neither 0 nor 1 comes back unchanged instead of turning into a real one.
    EXPECT_EQ(OtherSide(-1), -1);
}

TEST(GameClockTest, ReadAndWrite) {
    std::istringstream in("1780 5 3 10 45 1 2 -5 12");
    CGameClock clock;
    ASSERT_TRUE(clock.Read(in));
    // A negative turn is not refused but raised to 0, unlike a side or phase out of range, which
    // fails the read below.
    EXPECT_EQ(clock.m_turn, 0);
    EXPECT_EQ(clock.m_side, 1);
    EXPECT_EQ(clock.m_phase, 2);
    std::ostringstream out;
    clock.Write(out);
    EXPECT_EQ(out.str(), "1780 5 3 10 45 1 2 0 12");

    for (const char* bad : {"1780 5 3 10 45 2 0 1 12", "1780 5 3 10 45 -1 0 1 12",
                            "1780 5 3 10 45 0 4 1 12", "1780 5 3 10 45 0 -1 1 12"}) {
        std::istringstream badIn(bad);
        CGameClock unchanged;
        EXPECT_FALSE(unchanged.Read(badIn)) << bad;
        EXPECT_EQ(unchanged.m_side, 0) << bad;
        EXPECT_EQ(unchanged.m_phase, 0) << bad;
    }
}

TEST(GameInfoTest, RowsAndFilledValues) {
    EXPECT_STREQ(GetGameInfo(1).m_programCode, "vondra");
    EXPECT_STREQ(GetGameInfo(1).m_title, "Farrowmark");
    for (int i = 0; i < kGameCount; ++i) {
        const GameInfo& row = GetGameInfo(i);
        EXPECT_LT(row.m_lastYear, 1866);
        EXPECT_LE(row.m_firstYear, row.m_lastYear);
    }
    // This overwrites the values that CurrentGame and GetSideName read, for the whole test
    // program.
    FillGameValues(2);
    EXPECT_EQ(CurrentGame().m_title, "Quenmoor");
    EXPECT_FALSE(CurrentGame().m_snow);
    EXPECT_STREQ(GetSideName(1), "Mexican");
    // Without this, later tests in the same run would see the names and years of row 2.
    FillGameValues(kThisGameIndex);
    EXPECT_EQ(CurrentGame().m_sideNames[0], "American");
    EXPECT_EQ(CurrentGame().m_symbolCells[4], 3);
    EXPECT_EQ(CurrentGame().m_firstYear, 1775);
}
