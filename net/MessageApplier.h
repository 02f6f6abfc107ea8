// CMessageApplier: the receiving side of the battle messages.
#pragma once

#include <string_view>

#include "engine/HexLocation.h"

class CBattle;
class CMessageEffects;
class CMessageFields;

enum class MessageOutcome {
    kApplied,
    kFailed,   // malformed or refused: the battle is as it was before the message
    kIgnored,  // not a battle message
};

struct CMessageResult {
    MessageOutcome m_outcome = MessageOutcome::kIgnored;
    int m_delay = 0;  // milliseconds a replay waits before its next message
};

// Parses a battle message whole, checks every field, and only then changes the battle, so that a
// message either applies completely or leaves the battle as it was. Everything else it does goes
// through the effects. The battle letters are 'a', 'b', 'f', 'g', 'h', 'i', 'l', 'o', 'p', 'r',
// 's', 'v', 'w', 'x', 'B', 'm' and 'n'; they are taken from any player of the session.
class CMessageApplier {
public:
    // A replay shows a move, fire or melee this long.
    static constexpr int kActionDelay = 500;

    CMessageApplier(CBattle& battle, CMessageEffects& effects)
        : m_battle(battle), m_effects(effects) {}

    // Applies one whole message, letter first.
    CMessageResult Apply(std::string_view message);

private:
    bool ReceiveMeleeHex(CMessageFields& fields);              // 'a'
    bool ReceiveObjectiveValue(CMessageFields& fields);        // 'b'
    bool ReceiveFireResult(CMessageFields& fields);            // 'f'
    bool ReceiveHexChange(CMessageFields& fields);             // 'g'
    bool ReceiveHexStack(CMessageFields& fields);              // 'h'
    bool ReceiveReinforcementArrival(CMessageFields& fields);  // 'i'
    bool ReceiveLossRecords(CMessageFields& fields);           // 'l'
    bool ReceiveStackChange(CMessageFields& fields);           // 'o'
    bool ReceivePhaseAdvance(CMessageFields& fields);          // 'p'
    bool ReceivePlacement(CMessageFields& fields);             // 'r'
    bool ReceiveFullState(CMessageFields& fields);             // 's'
    bool ReceiveBattleTotals(CMessageFields& fields);          // 'v'
    bool ReceiveRelease(CMessageFields& fields);               // 'w'
    bool ReceiveMove(CMessageFields& fields);                  // 'x'
    bool ReceiveReport(CMessageFields& fields);                // 'B'
    bool ReceiveRemoteReport(CMessageFields& fields);          // 'm'
    bool ReceiveSideReport(CMessageFields& fields);            // 'n'

    // A hex on the map, then its record, with nothing after it; replaces the hex.
    bool ReplaceHex(CMessageFields& fields, bool applySpotting, CHexLocation& hex);
    // A report at the hex: one line goes onto the map, more into the report box.
    void ShowReport(CHexLocation hex, std::string_view text);

    CBattle& m_battle;
    CMessageEffects& m_effects;
};
