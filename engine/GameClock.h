// CGameClock: side to move, phase, turn and last turn over a game time; side and phase names.
#pragma once

#include <iosfwd>

#include "engine/GameTime.h"
#include "engine/Text.h"

enum GamePhase : int {
    kMovementPhase = 0,
    kDefensiveFirePhase = 1,
    kOffensiveFirePhase = 2,
    kMeleePhase = 3,
};

class CGameClock {
public:
    // Default time, side 0, Movement Phase, turn 1 of 1.
    CGameClock() = default;

    // The given time, side and phase; turn 1, last turn 1.
    void Init(const CGameTime& time, int side, int phase);
    // The default clock.
    void Reset() { *this = CGameClock(); }
    void Assign(const CGameClock& other) { *this = other; }

    // Moves to the next side, phase or turn; `firstSide` moves first in each turn and every new
    // turn adds `minutesPerTurn`. Answers false, changing nothing, when the last turn has ended.
    bool Advance(int firstSide, int minutesPerTurn, bool phased);

    // True when the last side's turn of the last turn (or a later one) is under way.
    bool IsLastTurnEnding(int firstSide, bool phased) const;

    // "12:00N  May 3 1700 American Movement Phase, Turn 1 of 20" (phased) or "... American
    // Turn, Turn 1 of 20" (unphased).
    CText GetText(bool phased) const;

    // Time, side, phase, turn, last turn. A negative turn reads as 0. A side other than 0 or 1, a
    // phase outside 0-3 or a bad time fails the stream and leaves the clock unchanged.
    [[nodiscard]] bool Read(std::istream& in);
    // Time, then side, phase, turn and last turn after single blanks; no line end.
    void Write(std::ostream& out) const;

    CGameTime m_time;
    int m_side = 0;
    int m_phase = kMovementPhase;
    int m_turn = 1;
    int m_lastTurn = 1;
};

// The side names of the game's row ("American" and "British" here); "Unknown" for other values.
const char* GetSideName(int side);
// 0 gives 1, 1 gives 0, anything else -1.
int OtherSide(int side);
// The four phase names; empty for any other value.
const char* GetPhaseName(int phase);
