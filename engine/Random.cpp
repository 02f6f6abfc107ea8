#include "engine/Random.h"

#include <ctime>

namespace {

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
    // n steps of x -> a x + c form one affine map; it is built from the maps of the powers of
    // two, each the previous one applied twice.
    std::uint32_t multiplier = 1103515245u;
    std::uint32_t increment = 12345u;
    std::uint32_t totalMultiplier = 1u;
    std::uint32_t totalIncrement = 0u;
    for (; draws != 0; draws >>= 1) {
        if ((draws & 1u) != 0) {
            totalMultiplier *= multiplier;
            totalIncrement = totalIncrement * multiplier + increment;
        }
        increment *= multiplier + 1u;
        multiplier *= multiplier;
    }
    m_seed = m_seed * totalMultiplier + totalIncrement;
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
