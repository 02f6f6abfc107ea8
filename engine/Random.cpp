#include "engine/Random.h"

#include <array>
#include <bit>
#include <cstddef>
#include <ctime>

namespace {

// x -> m x + c.
struct CAffineStep {
    std::uint32_t m_multiplier;
    std::uint32_t m_increment;
};

// The generator's step applied 2^k times, for k = 0 to 63: each the one before applied twice.
constexpr std::array<CAffineStep, 64> kPowerSteps = [] {
    std::array<CAffineStep, 64> steps{};
    CAffineStep step{1103515245u, 12345u};
    for (CAffineStep& power : steps) {
        power = step;
        step = CAffineStep{step.m_multiplier * step.m_multiplier,
                           step.m_increment * (step.m_multiplier + 1u)};
    }
    return steps;
}();

std::function<std::int32_t()>& CalendarClock() {
    static std::function<std::int32_t()> clock;
    return clock;
}

}  // namespace

CRandom::CRandom() : m_seed(static_cast<std::uint32_t>(ClockSeed())) {}

double CRandom::Next() {
    m_seed = m_seed * 1103515245u + 12345u;
    return static_cast<double>(m_seed & 0x7FFFFFFFu) * (1.0 / 2147483648.0);
}

void CRandom::Skip(std::uint64_t draws) {
    // n steps of x -> a x + c are the steps of n's set bits, each power of two one affine map of
    // its own; all of them are powers of one map, so they apply in any order.
    for (; draws != 0; draws &= draws - 1) {
        const CAffineStep& step = kPowerSteps[static_cast<std::size_t>(std::countr_zero(draws))];
        m_seed = m_seed * step.m_multiplier + step.m_increment;
    }
}

CRandomPtr NewRandom(std::int32_t seed) {
    return std::make_unique<CRandom>(seed);
}

CRandomPtr NewRandom() {
    return std::make_unique<CRandom>();
}

std::int32_t ClockSeed() {
    const std::function<std::int32_t()>& clock = CalendarClock();
    const auto seconds =
        static_cast<std::uint32_t>(clock ? clock() : static_cast<std::int32_t>(std::time(nullptr)));
    // Bits 16 to 30 of the time: an arithmetic shift masked to 15 bits gives the same either way.
    return static_cast<std::int32_t>((seconds << 16) + ((seconds >> 16) & 0x7FFFu));
}

void SetCalendarClock(std::function<std::int32_t()> clock) {
    CalendarClock() = std::move(clock);
}

CRandom& GlobalRandom() {
    static CRandom generator;
    return generator;
}

double RandomReal() {
    return GlobalRandom().Next();
}

int RandomInt(int n) {
    return static_cast<int>(RandomReal() * n + 1.0);
}

void SetRandomSeed(std::int32_t seed) {
    GlobalRandom().SetSeed(seed);
}
