// CPeerRules: whether this copy of a battle, under its own rules, could have made what a peer's
// battle message carries.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/HexLocation.h"
#include "engine/battle/BattleBase.h"
#include "net/MessageLetter.h"
#include "net/MessageSender.h"
#include "net/PeerActions.h"

class CBattle;

// One hex as a message or a battle read whole gives it: its stack and the values that travel
// with it (the seen values are each copy's own and are not judged).
struct CHexView {
    const CStackList* m_entries = nullptr;
    int m_owner = -1;
    std::uint8_t m_status = 0;
    std::array<int, 2> m_casualties = {0, 0};
    CHexDirection m_breastworks = 0;
    CHexBridge m_bridge;
    static CHexView Of(const CHexContents& contents);
    static CHexView Of(const CBattleBase& battle, CHexLocation hex);
};

// Every judgement answers null when the message may apply, or the reason it may not, and
// changes nothing of the battle; what an accepted message began is noted in the sender's record
// of the phase, for the messages that follow it.
//
// Orders are judged by the rules of this copy: a move by its movement rules (the hexes
// neighbours, the terrain, water and bridges, the allowance, the zones of control, stacking, a
// capture), with the units formed as they stood, as they arrived or in column, since an order in
// place may come before or after a step without a message of its own; an order in place by what
// the order changes (facing, formation, extended order, stack order, the counters' layout, the
// points it spends, never points given back); an order changes only the units its sender
// commands, and marks of no rule's weight on the others. The results of fire and melee come
// from dice that only the sender's copy rolled: they may change only the hexes the fire or melee
// of the phase touched, never raise a strength, take a unit away only as fire and melee take
// them (at most the target unit and leaders for each fire), and move units only between a
// defender's hex and the hexes around it. The checks of a new phase are the commander's and may
// change any unit of the side to move except to raise a strength (but a leader's, to his command
// value), the other side's only in the marks of the checks; routed units run at most six hexes. A
// placement's protection routs the enemy around its hex and clears the hex itself. After every
// message each unit stands once on the map and is in no list of units still to arrive.
class CPeerRules {
public:
    // Entries that an accepted hex takes out of other hexes whose own messages come later (a
    // defender retreating, a routed unit running): the hex and the entry's unit.
    using CVacated = std::vector<std::pair<CHexLocation, CStackEntry>>;

    CPeerRules(CBattle& battle, const CMessageSender& sender, CPeerActions::CRecord& record)
        : m_battle(battle), m_sender(sender), m_record(record) {}

    // 'x': the two hexes as the move left them.
    const char* JudgeMove(CHexLocation from, const CHexView& fromNew, CHexLocation to,
                          const CHexView& toNew);
    // 'g', 'h' and 'o': one hex.
    const char* JudgeHex(MessageLetter letter, CHexLocation hex, const CHexView& now,
                         CVacated& vacated);
    // 'f': the unit that fired, from and at.
    const char* JudgeFire(const COobNode& unit, CHexLocation firer, CHexLocation target);
    // 'a': the defender's hex.
    const char* JudgeMelee(CHexLocation hex);
    // 'r': the arrived group being placed.
    const char* JudgePlacement(const CUnitGroup& group);
    // 'i': the scheduled group that arrives.
    const char* JudgeArrival(const CReinforcementGroup& group);
    // 'w': the release that comes due.
    const char* JudgeRelease(const CReleaseRecord& release);
    // 'l': the whole loss list as the message writes it.
    const char* JudgeLosses(std::string_view records) const;
    // 'v': the ammunition and the loss tallies the message carries.
    const char* JudgeTotals(const std::array<int, 2>& ammunition,
                            const std::array<int, 8>& tallies) const;
    // 'b': an exit objective's new value.
    const char* JudgeObjective(CHexLocation hex, int value);
    // 's' from a copy other than the host's: the battle the message holds, read aside.
    const char* JudgeFullState(const CBattleBase& sent);

    // Every unit on the battle's map stands there once and waits in no arrival list; null, or
    // the reason.
    static const char* JudgeUnitsOnce(const CBattleBase& battle);

private:
    // Where a hex lies among what the sender's actions of the phase touched.
    struct CScope {
        bool m_phaseChecks = false;
        bool m_fired = false;        // a hex that fired
        int m_targeted = 0;          // the fires at it
        bool m_meleeCentre = false;  // a defender's hex
        bool m_meleeRing = false;    // a hex around one
        bool m_placing = false;      // the placed group's hex or its protected area
        bool HasResults() const {
            return m_phaseChecks || m_fired || m_targeted > 0 || m_meleeCentre || m_meleeRing ||
                   m_placing;
        }
    };
    CScope ScopeOf(MessageLetter letter, CHexLocation hex) const;
    bool RunsPhaseChecks() const;

    // The values beside the units: breastworks and bridges never change; the status and the
    // casualties only as results do; the objective's owner only to a side whose unit holds it.
    // `passing`: the units a move took into or through the hex.
    const char* JudgeHexValues(CHexLocation hex, const CHexView& now, const CScope& scope,
                               const std::vector<const CStackEntry*>& passing = {}) const;
    // One side at most, each unit once (captured trains share their side's wagon).
    static const char* JudgeStackShape(const CStackList& entries);
    const char* JudgeChange(const CStackEntry& was, const CStackEntry& now,
                            const CScope& scope) const;
    const char* JudgeOrder(const CStackEntry& was, const CStackEntry& now) const;
    // A unit that stays in its hex: an order of its sender's, or marks only.
    const char* JudgeInPlace(const CStackEntry& was, const CStackEntry& now) const;
    const char* JudgeAppearance(const CStackEntry& now, CHexLocation hex, const CScope& scope,
                                CVacated& vacated);
    const char* JudgeDeparture(const CStackEntry& was, CHexLocation hex, const CScope& scope,
                               int& nonLeadersGone);
    // A unit moved: from `expected`, as the steps' rules leave it, to `now`; with
    // `formationOpen`, the formation it stepped in is not known.
    const char* JudgeMoved(const CStackEntry& expected, const CStackEntry& now,
                           bool formationOpen) const;
    // The units that left the hex a move left, as the rules let them leave, each as it stands
    // in the hex entered (`arrived`, null for one that went on); those that went on join
    // `walkers`.
    const char* JudgeLeaving(CHexLocation from, CHexLocation to,
                             const std::vector<CStackEntry*>& left,
                             const std::vector<const CStackEntry*>& arrived,
                             std::vector<CPeerActions::CWalker>& walkers);
    // One step of a walk this copy did not see begin; the walker takes the step.
    const char* JudgeWalkerStep(CPeerActions::CWalker& walker, CHexLocation from,
                                CHexLocation to) const;
    // What the step costs the entry; 0 when the rules do not allow it.
    int WalkerStepCost(const CStackEntry& entry, CHexLocation from, CHexLocation to,
                       int moving) const;

    // A unit of the stack changed only in the marks each copy keeps of its own.
    static bool MarksOnly(const CStackEntry& was, const CStackEntry& now);
    // The entry spends no fewer points than it had spent (a cavalry unit changing formation
    // keeps its share of the allowance).
    bool RegainsPoints(const CStackEntry& was, const CStackEntry& now) const;
    // A leader of the side to move whose strength the phase's command rolls set: it holds his
    // command value.
    bool RaisedByCommand(const CStackEntry& now, const CScope& scope) const;
    // The unit waits to arrive: in a scheduled group or an arrived one.
    bool IsWaiting(const COobNode* unit) const;
    // The hex of the unit's entry on the map other than `except`; none when it is not there.
    CHexLocation FindOnMap(const CStackEntry& entry, CHexLocation except) const;

    CBattle& m_battle;
    const CMessageSender& m_sender;
    CPeerActions::CRecord& m_record;
};
