/*
 * Steps a battle through sides, phases and turns, and turns that state into text and back.
 * Unphased play just alternates the sides, while phased play walks four phases for each side.
 * m_side is the side acting now, so in the Defensive Fire Phase it is the opponent of the side
 * whose turn it is. The clock stores neither the first side nor the mode of play, so callers must
 * pass the same ones throughout a battle.
 */
#include "engine/GameClock.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "engine/GameInfo.h"

void CGameClock::Init(const CGameTime& time, int side, int phase) {
    m_time = time;
    m_side = side;
    m_phase = phase;
    m_turn = 1;
    // A caller that wants a longer battle sets m_lastTurn after this call, as Init puts it back to
    // 1.
    m_lastTurn = 1;
}

// The phase test matters in phased play: the second side also acts in the first side's Defensive
// Fire Phase, which must not end the battle.
bool CGameClock::IsLastTurnEnding(int firstSide, bool phased) const {
    // "At or past" the last turn: a last turn below the current one still ends the battle.
    return m_side == OtherSide(firstSide) && m_turn >= m_lastTurn &&
           (!phased || m_phase == kMeleePhase);
}

bool CGameClock::Advance(int firstSide, int minutesPerTurn, bool phased) {
    if (IsLastTurnEnding(firstSide, phased)) {
        return false;
    }
    if (!phased) {
        m_phase = kMovementPhase;
        m_side = OtherSide(m_side);
        // The turn is over once the move comes back to the side that began it.
        if (m_side == firstSide) {
            ++m_turn;
            m_time.AddMinutes(minutesPerTurn);
        }
        return true;
    }
    // Undoes the swap made on entering defensive fire, so that offensive fire and melee belong to
    // the side whose turn it is.
    if (m_phase == kDefensiveFirePhase) {
        m_side = OtherSide(m_side);
    }
    // With first side 0, side and phase run 0/0, 1/1, 0/2, 0/3, then 1/0, 0/1, 1/2, 1/3, and then
    // 0/0 of the next turn.
    if (++m_phase > kMeleePhase) {
        m_phase = kMovementPhase;
        if (m_side == firstSide) {
            m_side = OtherSide(firstSide);
        } else {
            ++m_turn;
            m_side = firstSide;
            m_time.AddMinutes(minutesPerTurn);
        }
    }
    if (m_phase == kDefensiveFirePhase) {
        m_side = OtherSide(m_side);
    }
    return true;
}

CText CGameClock::GetText(bool phased) const {
    std::ostringstream text;
    text << m_time.GetText() << ' ' << GetSideName(m_side) << ' '
         << (phased ? GetPhaseName(m_phase) : "Turn") << ", Turn " << m_turn << " of "
         << m_lastTurn;
    return CText(text);
}

bool CGameClock::Read(std::istream& in) {
    CGameTime time;
    int side = 0;
    int phase = 0;
    int turn = 0;
    int lastTurn = 0;
    if (!time.Read(in) || !(in >> side >> phase >> turn >> lastTurn)) {
        return false;
    }
    if ((side != 0 && side != 1) || phase < kMovementPhase || phase > kMeleePhase) {
        in.setstate(std::ios::failbit);
        return false;
    }
    // The members are set only after every check has passed, which keeps the old clock whole on
    // failure.
    m_time = time;
    m_side = side;
    m_phase = phase;
    m_turn = turn < 0 ? 0 : turn;
    // Kept even when it is below the current turn; IsLastTurnEnding copes with that by comparing
    // with >=.
    m_lastTurn = lastTurn;
    return true;
}

void CGameClock::Write(std::ostream& out) const {
    m_time.Write(out);
    out << ' ' << m_side << ' ' << m_phase << ' ' << m_turn << ' ' << m_lastTurn;
}

const char* GetSideName(int side) {
    if (side == 0 || side == 1) {
        // The pointer belongs to the process-wide values, so it must not be kept across a call of
        // FillGameValues.
        return CurrentGame().m_sideNames[side].c_str();
    }
    return "Unknown";
}

int OtherSide(int side) {
    if (side == 0) {
        return 1;
    }
    return side == 1 ? 0 : -1;
}

const char* GetPhaseName(int phase) {
    switch (phase) {
        case kMovementPhase:
            return "Movement Phase";
        case kDefensiveFirePhase:
            return "Defensive Fire Phase";
        case kOffensiveFirePhase:
            return "Offensive Fire Phase";
        case kMeleePhase:
            return "Melee Phase";
        default:
            return "";
    }
}
