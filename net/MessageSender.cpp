#include "net/MessageSender.h"

#include <optional>
#include <utility>

#include "engine/HexDirection.h"
#include "engine/OobNode.h"
#include "engine/StackEntry.h"

namespace {

// Whom the table lets send a letter.
enum class Who : std::uint8_t {
    kNobody,
    kAnyone,
    kHost,
    kPlayerOfSideToMove,
    kHostOrPlayerOfSideToMove,
    kCommanderOfSideToMove,
    kHostOrCommanderOfSideToMove,
    kOtherPlayerOfSideToMove,
    kNewcomerToHost,
    kCommanderOppositeHostToHost,
    kHostOrCommanderOfNamedSide,
};

struct CLetterRule {
    MessageLetter letter;
    Who who;
};

// Who may send each letter, and when. A letter missing here is no message of the session and
// is passed over by every receiver.
constexpr CLetterRule kLetterRules[] = {
    // Orders and what they did come from the copy of the player who gave them, while his side
    // moves: a melee fought, a unit taken off the map (its exit objective), fire (automatic
    // defensive fire too: the moving player's copy resolves it for the other side), the hexes a
    // move, a stack order, fire or melee changed, a stack turned or formed, a placed group and
    // the reports of it all. The computer that plays a side runs on that side's copy.
    {MessageLetter::kMeleeHex, Who::kPlayerOfSideToMove},
    {MessageLetter::kObjectiveValue, Who::kPlayerOfSideToMove},
    {MessageLetter::kFireResult, Who::kPlayerOfSideToMove},
    {MessageLetter::kHexChange, Who::kPlayerOfSideToMove},
    {MessageLetter::kStackChange, Who::kPlayerOfSideToMove},
    {MessageLetter::kMove, Who::kPlayerOfSideToMove},
    {MessageLetter::kPlacement, Who::kPlayerOfSideToMove},
    {MessageLetter::kReport, Who::kPlayerOfSideToMove},
    // The phase belongs to the side: its commander ends it (the others only say they are
    // done), and the checks of the phase that begins run on the copy of the new side's
    // commander, which tells the arrivals and the command report. Only he runs the turn timer.
    {MessageLetter::kPhaseAdvance, Who::kCommanderOfSideToMove},
    {MessageLetter::kArrival, Who::kCommanderOfSideToMove},
    {MessageLetter::kSideReport, Who::kCommanderOfSideToMove},
    {MessageLetter::kTimerWarning, Who::kCommanderOfSideToMove},
    {MessageLetter::kReady, Who::kOtherPlayerOfSideToMove},
    // A new battle is the host's: the whole state, the releases, the changed hexes and the
    // losses follow it whoever moves. The phase's checks send releases too; placements and the
    // computer's steps send hexes, losses and totals, as every order does. The whole state also
    // comes from the Resync of a copy whose side is to move.
    {MessageLetter::kRelease, Who::kHostOrCommanderOfSideToMove},
    {MessageLetter::kHexStack, Who::kHostOrPlayerOfSideToMove},
    {MessageLetter::kLossRecords, Who::kHostOrPlayerOfSideToMove},
    {MessageLetter::kBattleTotals, Who::kHostOrPlayerOfSideToMove},
    {MessageLetter::kFullState, Who::kHostOrPlayerOfSideToMove},
    // No copy ever sends a report without a hex.
    {MessageLetter::kRemoteReport, Who::kNobody},
    // The session's settings are the host's: the timer, the sides of the players, their
    // commanders, the swap of the sides.
    {MessageLetter::kTimer, Who::kHost},
    {MessageLetter::kSideAssignment, Who::kHost},
    {MessageLetter::kSwapSides, Who::kHost},
    {MessageLetter::kSideChange, Who::kHost},
    {MessageLetter::kPromotion, Who::kHost},
    // A caller announces himself to the host once; a side once had is changed by the host's
    // switch, never by joining again.
    {MessageLetter::kJoin, Who::kNewcomerToHost},
    // The key protects the host's battle file: the commander of the side opposite the host
    // types it, for the host alone.
    {MessageLetter::kEncryptionKey, Who::kCommanderOppositeHostToHost},
    // A side's commander hands out its organisations; the host tells a newcomer everyone's.
    {MessageLetter::kAssignments, Who::kHostOrCommanderOfNamedSide},
    // Anyone in the session may talk.
    {MessageLetter::kChat, Who::kAnyone},
    // The host tells the sender of a message it refused.
    {MessageLetter::kRefusal, Who::kHost},
};

// Past the table, a battle letter from a player is judged by what the receiving copy's own rules
// could have made of its battle (CPeerRules in net/PeerRules.h, with what the sender began in the
// phase kept in CPeerActions); a message they could not have made is dropped whole:
//   'x'  JudgeMove: neighbouring hexes; what stays behind unchanged; the units that left as the
//        receiver's movement rules let them leave (terrain, water and bridges, the allowance, the
//        zones of control, stacking, formation and column rules) and as the step leaves them
//        (points, facing, disorder); the hex entered keeps its units but for lone enemy leaders
//        captured; the computer's walk told step by step with its end state.
//   'o'  JudgeHex: only facing, formation, extended order, dismounting, the stack's order and
//        layout of the sender's own units, in their Movement Phase, no points given back.
//   'g'  JudgeHex: the same as 'o', and the results of the fire or melee told before it: only
//        the hexes they touched, no strength raised, at most the target unit and leaders taken
//        by each fire, units moved only between a defender's hex and the hexes around it, the
//        loser's wagons there joining the winner's train at half strength; the sender's units
//        leaving through an exit hex.
//   'h'  JudgeHex: as 'g'; the checks of a new phase before any order in it may change any unit
//        of the side to move but raise a strength (a leader's command value aside) and run a
//        routed unit at most six hexes, and clear the check marks of the other side's; a placed
//        group's hexes, and the enemy its protection routs or clears.
//   'f'  JudgeFire: the firer stands in its hex and may fire at the target, directly or with an
//        indirect weapon within its range and the scatter.
//   'a'  JudgeMelee: in the Melee Phase of phased play, at a hex the sender's side does not hold.
//   'r'  JudgePlacement: in the Movement Phase; its hexes as 'h'.
//   'i'  JudgeArrival, 'w' JudgeRelease: with the checks of a phase, and due for the side to move.
//   'l'  JudgeLosses: records only added, a lost leader's marked replaced by the phase's checks.
//   'v'  JudgeTotals: no tally falls; ammunition rises only with a placement.
//   'b'  JudgeObjective: an exit objective loses exactly the points of the units that left by it.
//   's'  JudgeUnitsOnce, and from a copy other than the host's JudgeFullState: the same battle
//        but in what the orders of the phase could have changed in place.
// After every message each unit stands once on the map and waits in no list of arrivals.

std::optional<Who> RuleOf(MessageLetter letter) {
    for (const CLetterRule& rule : kLetterRules) {
        if (rule.letter == letter) {
            return rule.who;
        }
    }
    return std::nullopt;
}

bool IsSide(int side) {
    return side == 0 || side == 1;
}

// The values an order changes. The flag word is left out: each copy marks its own entries
// while it spots, so the flags of an untouched entry may differ between copies.
bool SameValues(const CStackEntry& a, const CStackEntry& b) {
    return a.m_facing == b.m_facing && a.m_counterPosition == b.m_counterPosition &&
           a.m_strength == b.m_strength && a.m_fatigue == b.m_fatigue &&
           a.m_movementUsed == b.m_movementUsed;
}

constexpr const char* kNotCommanded = "it orders a unit its sender does not command";

}  // namespace

bool IsSameUnit(const CStackEntry& a, const CStackEntry& b) {
    return a.m_unit == b.m_unit && a.HasFlags(kAnonymousFlag) == b.HasFlags(kAnonymousFlag);
}

const CStackEntry* FindSameUnit(const CStackList* stack, const CStackEntry& wanted) {
    if (stack == nullptr) {
        return nullptr;
    }
    for (const CStackEntry& entry : *stack) {
        if (IsSameUnit(entry, wanted)) {
            return &entry;
        }
    }
    return nullptr;
}

CUnitPairs::CUnitPairs(std::vector<const CStackEntry*> was, std::vector<const CStackEntry*> now)
    : m_was(std::move(was)), m_now(std::move(now)), m_wasOfNow(m_now.size(), -1) {
    std::vector<bool> taken(m_was.size(), false);
    // How far apart two entries of one unit are.
    const auto distance = [](const CStackEntry& was, const CStackEntry& now) {
        if (SameValues(was, now)) {
            return 0;
        }
        if (now.m_strength > was.m_strength) {
            return 3;
        }
        return now.m_strength != was.m_strength ? 2 : 1;
    };
    for (int pass : {0, 1}) {
        for (std::size_t i = 0; i < m_now.size(); ++i) {
            if (m_wasOfNow[i] >= 0) {
                continue;
            }
            int best = -1;
            int bestDistance = 0;
            for (std::size_t j = 0; j < m_was.size(); ++j) {
                if (taken[j] || !IsSameUnit(*m_was[j], *m_now[i])) {
                    continue;
                }
                const int d = distance(*m_was[j], *m_now[i]);
                if ((pass == 1 || d == 0) && (best < 0 || d < bestDistance)) {
                    best = static_cast<int>(j);
                    bestDistance = d;
                }
            }
            if (best >= 0) {
                m_wasOfNow[i] = best;
                taken[static_cast<std::size_t>(best)] = true;
            }
        }
    }
}

CUnitPairs::CUnitPairs(const CStackList* was, const CStackList* now)
    : CUnitPairs(Entries(was), Entries(now)) {}

const CStackEntry* CUnitPairs::WasOf(const CStackEntry& now) const {
    for (std::size_t i = 0; i < m_now.size(); ++i) {
        if (m_now[i] == &now) {
            return m_wasOfNow[i] >= 0 ? m_was[static_cast<std::size_t>(m_wasOfNow[i])] : nullptr;
        }
    }
    return nullptr;
}

const CStackEntry* CUnitPairs::NowOf(const CStackEntry& was) const {
    for (std::size_t i = 0; i < m_now.size(); ++i) {
        if (m_wasOfNow[i] >= 0 && m_was[static_cast<std::size_t>(m_wasOfNow[i])] == &was) {
            return m_now[i];
        }
    }
    return nullptr;
}

std::vector<const CStackEntry*> CUnitPairs::Entries(const CStackList* stack) {
    std::vector<const CStackEntry*> entries;
    if (stack != nullptr) {
        for (const CStackEntry& entry : *stack) {
            entries.push_back(&entry);
        }
    }
    return entries;
}

CMessageSender::CMessageSender(std::uint32_t id, std::uint32_t hostId, bool receiverIsHost,
                               int sideToMove, const CPlayerList& side0, const CPlayerList& side1)
    : m_checked(true),
      m_id(id),
      m_hostId(hostId),
      m_receiverIsHost(receiverIsHost),
      m_sideToMove(sideToMove),
      m_side0(&side0),
      m_side1(&side1) {}

int CMessageSender::GetSide() const {
    if (!m_checked) {
        return -1;
    }
    for (int side : {0, 1}) {
        if (Players(side).Find(m_id) >= 0) {
            return side;
        }
    }
    return -1;
}

bool CMessageSender::IsPlayerOf(int side) const {
    return IsSide(side) && Players(side).Find(m_id) >= 0;
}

bool CMessageSender::IsCommanderOf(int side) const {
    if (!IsSide(side)) {
        return false;
    }
    const CPlayerRecord* commander = Players(side).GetAt(0);
    return commander != nullptr && commander->m_id == m_id;
}

bool CMessageSender::IsHostForEmptySide() const {
    return m_checked && m_id == m_hostId && IsSide(m_sideToMove) && Players(m_sideToMove).IsEmpty();
}

const char* CMessageSender::Refusal(MessageLetter letter, int namedSide,
                                    std::uint32_t namedId) const {
    const std::optional<Who> who = RuleOf(letter);
    if (!m_checked || !who) {
        return nullptr;
    }
    const bool host = m_id == m_hostId;
    // Nobody plays the side to move: the host stands in for it, as for a new battle.
    const bool playsSideToMove = IsPlayerOf(m_sideToMove) || IsHostForEmptySide();
    const bool commandsSideToMove = IsCommanderOf(m_sideToMove) || IsHostForEmptySide();
    switch (*who) {
        case Who::kNobody:
            return "no copy sends it";
        case Who::kAnyone:
            return nullptr;
        case Who::kHost:
            return host ? nullptr : "only the host sends it";
        case Who::kPlayerOfSideToMove:
            return playsSideToMove ? nullptr : "its sender does not play the side to move";
        case Who::kHostOrPlayerOfSideToMove:
            return host || playsSideToMove ? nullptr
                                           : "its sender is neither the host nor a player of "
                                             "the side to move";
        case Who::kCommanderOfSideToMove:
            return commandsSideToMove ? nullptr : "its sender does not command the side to move";
        case Who::kHostOrCommanderOfSideToMove:
            return host || commandsSideToMove ? nullptr
                                              : "its sender is neither the host nor the "
                                                "commander of the side to move";
        case Who::kOtherPlayerOfSideToMove:
            if (namedId != m_id) {
                return "it speaks for another player";
            }
            return IsPlayerOf(m_sideToMove) && !IsCommanderOf(m_sideToMove)
                       ? nullptr
                       : "its sender is no player of the side to move below its commander";
        case Who::kNewcomerToHost:
            if (!m_receiverIsHost) {
                return "only the host takes it";
            }
            if (namedId != m_id) {
                return "it speaks for another player";
            }
            return GetSide() < 0 ? nullptr : "its sender has a side already";
        case Who::kCommanderOppositeHostToHost: {
            if (!m_receiverIsHost) {
                return "only the host takes it";
            }
            int hostSide = -1;
            for (int side : {0, 1}) {
                if (Players(side).Find(m_hostId) >= 0) {
                    hostSide = side;
                }
            }
            return hostSide >= 0 && IsCommanderOf(1 - hostSide)
                       ? nullptr
                       : "its sender does not command the side opposite the host";
        }
        case Who::kHostOrCommanderOfNamedSide:
            return host || IsCommanderOf(namedSide) ? nullptr
                                                    : "its sender is neither the host nor the "
                                                      "commander of that side";
    }
    return nullptr;
}

bool CMessageSender::Commands(const CStackEntry& entry) const {
    if (!m_checked) {
        return true;
    }
    if (IsHostForEmptySide()) {
        return entry.GetSide() == m_sideToMove;
    }
    return IsAssigned(entry);
}

bool CMessageSender::IsAssigned(const CStackEntry& entry) const {
    const COobNode* organisation = entry.GetOrganisation();
    if (organisation == nullptr || !IsSide(organisation->m_side)) {
        return false;
    }
    const std::optional<std::uint32_t> commander =
        Players(organisation->m_side).GetCommandingPlayer(organisation);
    return commander && *commander == m_id;
}

const char* CMessageSender::RefuseOrderedStack(const CStackList* before, const CStackList& after,
                                               bool captures) const {
    const CUnitPairs pairs(before, &after);
    for (const CStackEntry& entry : after) {
        if (Commands(entry)) {
            continue;
        }
        const CStackEntry* was = pairs.WasOf(entry);
        if (was == nullptr || !SameValues(*was, entry)) {
            return kNotCommanded;
        }
    }
    if (before == nullptr) {
        return nullptr;
    }
    for (const CStackEntry& entry : *before) {
        if (Commands(entry) || pairs.NowOf(entry) != nullptr) {
            continue;
        }
        // Enemy leaders alone in the hex a move enters are captured by it.
        const bool captured = captures && entry.IsLeader() && entry.m_unit != nullptr &&
                              entry.m_unit->m_side != m_sideToMove;
        if (!captured) {
            return kNotCommanded;
        }
    }
    return nullptr;
}

const char* CMessageSender::RefuseMove(const CBattleBase& battle, CHexLocation from,
                                       const CStackList& fromNew, CHexLocation to,
                                       const CStackList& toNew) const {
    if (!m_checked || IsHostForEmptySide()) {
        return nullptr;
    }
    if (const char* why =
            RefuseOrderedStack(battle.GetStackList(from.m_column, from.m_row), fromNew, false)) {
        return why;
    }
    return RefuseOrderedStack(battle.GetStackList(to.m_column, to.m_row), toNew, true);
}

const char* CMessageSender::RefuseStackChange(const CBattleBase& battle, CHexLocation hex,
                                              const CStackList& stack) const {
    if (!m_checked || IsHostForEmptySide()) {
        return nullptr;
    }
    return RefuseOrderedStack(battle.GetStackList(hex.m_column, hex.m_row), stack, false);
}

const char* CMessageSender::RefuseHexChange(const CBattleBase& battle, CHexLocation hex,
                                            const CStackList& stack) const {
    if (!m_checked || IsHostForEmptySide()) {
        return nullptr;
    }
    // Fire and melee results change and take away units of either side, and defenders retreat
    // into other hexes; only the moving side's units that come into the hex are an order, the
    // sender's own.
    const CUnitPairs pairs(battle.GetStackList(hex.m_column, hex.m_row), &stack);
    for (const CStackEntry& entry : stack) {
        const bool moving = entry.m_unit != nullptr && entry.m_unit->m_side == m_sideToMove;
        if (moving && pairs.WasOf(entry) == nullptr && !Commands(entry)) {
            return kNotCommanded;
        }
    }
    return nullptr;
}

const char* CMessageSender::RefuseFirer(const COobNode& unit) const {
    if (!m_checked || IsHostForEmptySide()) {
        return nullptr;
    }
    // The other side's unit fired automatically at the mover, on the mover's copy.
    if (unit.m_side != m_sideToMove) {
        return nullptr;
    }
    CStackEntry firer(const_cast<COobNode*>(&unit));
    return Commands(firer) ? nullptr : kNotCommanded;
}

const char* CMessageSender::RefuseMelee(const CBattleBase& battle, CHexLocation hex) const {
    if (!m_checked || IsHostForEmptySide()) {
        return nullptr;
    }
    // The attackers stand next to the hex they fought; the sender commands one of them.
    for (int bit = 1; bit <= CHexDirection::kUpperLeft; bit <<= 1) {
        const CHexLocation next = NeighbourOf(hex, CHexDirection(bit));
        const CStackList* stack =
            battle.m_map.IsOnMap(next) ? battle.GetStackList(next.m_column, next.m_row) : nullptr;
        if (stack == nullptr) {
            continue;
        }
        for (const CStackEntry& entry : *stack) {
            if (entry.m_unit != nullptr && entry.m_unit->m_side == m_sideToMove &&
                Commands(entry)) {
                return nullptr;
            }
        }
    }
    return "its sender commands no unit next to the hex";
}

const char* CMessageSender::RefuseFullStateSide(int senderSide) const {
    if (!m_checked || m_id == m_hostId) {
        return nullptr;
    }
    return senderSide == GetSide() ? nullptr : "its sender says it plays a side it does not";
}
