// CMessageApplier: the receiving side of the battle messages.
#pragma once

#include <string_view>

#include "engine/HexLocation.h"
#include "net/MessageSender.h"
#include "net/PeerActions.h"
#include "net/PeerRules.h"

class CBattle;
class CMessageEffects;
class CMessageFields;

enum class MessageOutcome {
    kApplied,
    kFailed,   // malformed or refused: the battle is as it was before the message
    kIgnored,  // not a battle message
    kRefused,  // its sender may not send it now: the battle is as it was
};

struct CMessageResult {
    MessageOutcome m_outcome = MessageOutcome::kIgnored;
    int m_delay = 0;                  // milliseconds a replay waits before its next message
    const char* m_refusal = nullptr;  // why a refused message was refused
};

// Parses a battle message whole, checks every field, and only then changes the battle, so that a
// message either applies completely or leaves the battle as it was. Everything else it does goes
// through the effects. The battle letters are 'a', 'b', 'f', 'g', 'h', 'i', 'l', 'o', 'p', 'r',
// 's', 'v', 'w', 'x', 'B', 'm' and 'n'. A session's message is taken only when its sender may
// send it (CMessageSender's table), its orders only for the units he commands, and only what
// this copy's rules could have made of it (CPeerRules); a log's always.
class CMessageApplier {
public:
    // A replay shows a move, fire or melee, and a battle read whole, this long.
    static constexpr int kActionDelay = 500;

    // `actions` keeps what the session's senders did in the phase, from one message to the
    // next; without it a session's message is judged as if its sender had done nothing yet.
    CMessageApplier(CBattle& battle, CMessageEffects& effects,
                    const CMessageSender& sender = CMessageSender(),
                    CPeerActions* actions = nullptr)
        : m_battle(battle), m_effects(effects), m_sender(sender), m_actions(actions) {}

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

    // The sender's unit rule for a hex that a letter replaces; null for none.
    using HexRule = const char* (CMessageSender::*)(const CBattleBase&, CHexLocation,
                                                    const CStackList&) const;
    // A hex on the map, then its record, with nothing after it; replaces the hex when the rule
    // lets the sender change it so.
    bool ReplaceHex(CMessageFields& fields, MessageLetter letter, bool applySpotting, HexRule rule,
                    CHexLocation& hex);
    // A report at the hex: one line goes onto the map, more into the report box.
    void ShowReport(CHexLocation hex, std::string_view text);

    // Notes why the sender may not give what it sent; answers false for the handler to return.
    bool Refuse(const char* why);
    // The rules' judgement of a session's message; null (allowed) for a log's.
    template <class Judge>
    const char* Judged(Judge judge) {
        return m_rules != nullptr ? judge(*m_rules) : nullptr;
    }
    // Takes the entries an accepted hex brought in out of the hexes they stood in.
    void Vacate(const CPeerRules::CVacated& vacated);

    CBattle& m_battle;
    CMessageEffects& m_effects;
    const CMessageSender m_sender;
    CPeerActions* m_actions;
    CPeerRules* m_rules = nullptr;  // during Apply, for a session's message
    std::string_view m_fields;      // the message after its letter, during Apply
    const char* m_refusal = nullptr;
};
