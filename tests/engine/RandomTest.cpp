/*
 * Pins the random generator to exact numbers: a draw advances a 32-bit state to state * 1103515245
 * + 12345, wrapping, and answers its low 31 bits divided by 2^31. Seed 1 thus gives 1103527590 /
 * 2^31. The free functions draw from one global generator and read one global clock, so the tests
 * that need a known value set these first.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

TEST(RandomTest, KnownFirstDraws) {
    CRandom fromZero(0);
    EXPECT_DOUBLE_EQ(fromZero.Next(), 12345.0 / 2147483648.0);
    EXPECT_EQ(fromZero.GetSeed(), 12345);
    CRandom fromOne(1);
    EXPECT_DOUBLE_EQ(fromOne.Next(), 1103527590.0 / 2147483648.0);
    EXPECT_EQ(fromOne.GetSeed(), 1103527590);
}

TEST(RandomTest, LongRunMatchesTheRecurrenceAndStaysInRange) {
    CRandom generator(-7);
    std::uint32_t state = static_cast<std::uint32_t>(-7);
    bool sawTopBit = false;
    for (int i = 0; i < 100000; ++i) {
        state = state * 1103515245u + 12345u;
        // The top bit stays in the state but is masked out of the draw, so the draws cannot show
        // it and the seed is compared as well.
        sawTopBit |= (state & 0x80000000u) != 0;
        const double draw = generator.Next();
        ASSERT_EQ(draw, (state & 0x7FFFFFFFu) / 2147483648.0);
        ASSERT_GE(draw, 0.0);
        ASSERT_LT(draw, 1.0);
    }
    EXPECT_TRUE(sawTopBit);
    // A fixed point of the sequence: the 100000th state from seed -7.
    EXPECT_EQ(static_cast<std::uint32_t>(generator.GetSeed()), state);
}

TEST(RandomTest, RandomIntBounds) {
    SetRandomSeed(99);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(RandomInt(1), 1);
        EXPECT_EQ(RandomInt(0), 1);
        const int die = RandomInt(6);
        EXPECT_GE(die, 1);
        EXPECT_LE(die, 6);
    }
}

TEST(RandomTest, SameSeedSameSequenceAndGlobalReseed) {
    CRandomPtr a = NewRandom(2024);
    CRandomPtr b = NewRandom(2024);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(a->Next(), b->Next());
    }
    SetRandomSeed(5);
    const double first = RandomReal();
    SetRandomSeed(5);
    EXPECT_EQ(RandomReal(), first);
}

TEST(RandomTest, ClockSeedSwapsTheHalvesOfTheCalendarTime) {
    SetCalendarClock([] { return static_cast<std::int32_t>(0x12345678); });
    EXPECT_EQ(static_cast<std::uint32_t>(ClockSeed()), 0x56781234u);
    EXPECT_EQ(CRandom().GetSeed(), ClockSeed());
    // The upper half FFFF comes down as 7FFF, without its top bit; 1234 above has that bit clear
    // and passes unchanged.
    SetCalendarClock([] { return static_cast<std::int32_t>(0xFFFF0001u); });
    EXPECT_EQ(static_cast<std::uint32_t>(ClockSeed()), 0x00017FFFu);
    SetCalendarClock(nullptr);
}

TEST(RandomTest, SkipJumpsAsManyDraws) {
    CRandom stepped(-77);
    // The comparison comes before the step, so at each n the stepped generator has made exactly n
    // draws, none at first.
    for (std::uint64_t n = 0; n <= 600; ++n) {
        CRandom jumped(-77);
        jumped.Skip(n);
        ASSERT_EQ(jumped.GetSeed(), stepped.GetSeed()) << n;
        stepped.Next();
    }
    // The state repeats after 2^32 draws.
    CRandom full(9);
    full.Skip(std::uint64_t{1} << 32);
    EXPECT_EQ(full.GetSeed(), 9);
}
