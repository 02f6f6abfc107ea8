// CRandom: the one pseudo-random generator behind all chance in the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

// A linear congruential generator with one 32-bit state. Peers reproduce its draws, so the
// arithmetic is exact unsigned 32-bit and every draw happens in the order the rules give.
class CRandom {
public:
    // Seeded from the calendar clock (see ClockSeed).
    CRandom();
    explicit CRandom(std::int32_t seed) : m_seed(static_cast<std::uint32_t>(seed)) {}
    virtual ~CRandom() = default;

    // Advances the state and answers (state AND 0x7FFFFFFF) / 2^31, a real in [0, 1).
    virtual double Next();

    // Advances the state as `draws` calls of Next would, in O(log draws).
    void Skip(std::uint64_t draws);

    std::int32_t GetSeed() const { return static_cast<std::int32_t>(m_seed); }
    void SetSeed(std::int32_t seed) { m_seed = static_cast<std::uint32_t>(seed); }

private:
    std::uint32_t m_seed;
};

// An owning handle of a generator on the heap.
using CRandomPtr = std::unique_ptr<CRandom>;

// A heap generator with the given seed.
CRandomPtr NewRandom(std::int32_t seed);
// A heap generator seeded from the clock.
CRandomPtr NewRandom();

// The seed a generator takes "from the clock": the low 16 bits of the calendar time in seconds
// become the high half, bits 16 to 30 the low half.
std::int32_t ClockSeed();
// Replaces the calendar clock that ClockSeed reads (seconds); an empty function restores it.
void SetCalendarClock(std::function<std::int32_t()> clock);

// The global generator of the battle, seeded from the clock at program start.
CRandom& GlobalRandom();
// One draw of the global generator, in [0, 1).
double RandomReal();
// One draw of the global generator as an integer: trunc(RandomReal() x n + 1), 1 to n for n >= 1.
int RandomInt(int n);
// Sets the global generator's state, so that two machines draw the same sequence.
void SetRandomSeed(std::int32_t seed);
