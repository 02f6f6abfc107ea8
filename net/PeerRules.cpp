#include "net/PeerRules.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "ai/Battle.h"
#include "engine/GameTime.h"
#include "engine/HexDirection.h"
#include "engine/HexMath.h"
#include "engine/OobNode.h"
#include "engine/StackEntry.h"
#include "engine/SupplyWagon.h"
#include "engine/battle/BattleCommand.h"
#include "engine/battle/OptionalRules.h"

namespace {

// Marks each copy sets on its own as it looks and searches, and the computer's mark of the
// leaders it has placed: a copy's units may differ from another's in these and in nothing else.
constexpr std::uint32_t kMarkFlags =
    kFiredAutomaticallyFlag | kSpottedFixedFlag | kMeleeAttackerFlag | kPlacedLeaderFlag;
// The marks of a phase's checks: rolled for, checked for morale, routed in the check.
constexpr std::uint32_t kCheckMarks = kRolledFlag | kMoraleCheckFlag | kRoutedInCheckFlag;
// What an order in place changes of a unit's state: formation and extended order both ways; a
// cavalry unit dismounting and an unlimbering in the dark only set theirs.
constexpr std::uint32_t kToggledByOrders = kFormationFlag | kExtendedOrderFlag;
constexpr std::uint32_t kSetByOrders = kDismountingFlag | kDisruptedFlag;
// How far the phase's checks let a routed unit run.
constexpr int kRoutedRetreatReach = 6;

constexpr const char* kRaisesStrength = "it raises a unit's strength";
constexpr const char* kChangesUnit = "it changes a unit as no order does";
constexpr const char* kChangesOthers = "it changes a unit its sender does not command";
constexpr const char* kFromNowhere = "it puts a unit on the map that was not there";
constexpr const char* kFromElsewhere = "it takes a unit out of another hex";
constexpr const char* kTakesOff = "it takes a unit off the map";
constexpr const char* kWaiting = "it puts a unit on the map that has not arrived";
constexpr const char* kMoveResult = "its moved units are not as the move leaves them";

bool IsNeighbour(CHexLocation a, CHexLocation b) {
    return CHexDirection::Between(a, b).IsValid();
}

bool Holds(const std::vector<CHexLocation>& hexes, CHexLocation hex) {
    return std::find(hexes.begin(), hexes.end(), hex) != hexes.end();
}

// Whether any entry of a stack passes the test.
template <typename Test>
bool AnyEntry(const CStackList& entries, Test test) {
    for (const CStackEntry& entry : entries) {
        if (test(entry)) {
            return true;
        }
    }
    return false;
}

int CountNonLeaders(const std::vector<const CStackEntry*>& entries) {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const CStackEntry* e) { return !e->IsLeader(); }));
}

// The side of a stack's units; -1 for an empty stack.
int SideOf(const CStackList& stack) {
    const CStackEntry* top = stack.GetFirst();
    return top ? top->GetSide() : -1;
}

// A copy of the entry as a step of a move leaves it before its dice: the points the step
// costs spent, and turned toward the move when it moves in formation or is a gun.
CStackEntry Stepped(const CStackEntry& entry, CHexDirection move, int cost) {
    CStackEntry stepped = entry;
    stepped.m_movementUsed = static_cast<int>(
        std::min<long long>(static_cast<long long>(entry.m_movementUsed) + cost, INT32_MAX));
    if (entry.HasFlags(kFormationFlag) || entry.IsGun()) {
        stepped.m_facing = TurnTowardMove(entry.m_facing, move);
    }
    return stepped;
}

// The battle's text without what may differ between copies or what the hexes carry: the units
// (1), the status bytes (6), the objectives (7, whose values are compared apart), the seen
// values (8), the casualty marks (9), the removed and eliminated entries (12, 13), and the
// entries of the current script.
std::string AgreedText(const CBattleBase& battle) {
    std::ostringstream header;
    battle.WriteBattleHeader(header);
    std::ostringstream whole;
    battle.CBattleBase::WriteBattle(whole);
    const std::string text = whole.str();
    std::string agreed = header.str();
    std::size_t at = agreed.size();
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view line(text.data() + at, end - at);
        at = end + 1;
        if (line == "0") {
            break;
        }
        const std::string_view type = line.substr(0, line.find(' '));
        if (type != "1" && type != "6" && type != "7" && type != "8" && type != "9" &&
            type != "12" && type != "13") {
            agreed.append(line);
            agreed += '\n';
        }
    }
    std::ostringstream scripts;
    scripts << battle.m_scripts.size() << ' ' << battle.m_currentScript << '\n';
    for (std::size_t i = 0; i < battle.m_scripts.size(); ++i) {
        const CAIScript& script = battle.m_scripts[i];
        if (static_cast<int>(i) == battle.m_currentScript) {
            CAIScript(script.m_name).Write(scripts, battle.m_oob, 0, 0);
        } else {
            script.Write(scripts, battle.m_oob, 0, 0);
        }
    }
    return agreed + scripts.str();
}

}  // namespace

CHexView CHexView::Of(const CHexContents& contents) {
    CHexView view;
    view.m_entries = &contents.m_entries;
    view.m_owner = contents.m_owner;
    view.m_status = contents.m_status;
    view.m_casualties = contents.m_casualties;
    view.m_breastworks = contents.m_breastworks;
    view.m_bridge = contents.m_bridge;
    return view;
}

CHexView CHexView::Of(const CBattleBase& battle, CHexLocation hex) {
    CHexView view;
    view.m_entries = battle.GetStackList(hex.m_column, hex.m_row);
    view.m_owner = battle.m_objectives.At(hex.m_column, hex.m_row).m_owner;
    view.m_status = battle.m_status.At(hex.m_column, hex.m_row);
    view.m_casualties = {battle.m_casualties[0].At(hex.m_column, hex.m_row),
                         battle.m_casualties[1].At(hex.m_column, hex.m_row)};
    view.m_breastworks = battle.m_breastworks.At(hex.m_column, hex.m_row);
    view.m_bridge = battle.m_bridges.At(hex.m_column, hex.m_row);
    return view;
}

// Where the hex lies.

bool CPeerRules::RunsPhaseChecks() const {
    return m_record.m_phaseChecks && m_sender.RunsSideToMove();
}

CPeerRules::CScope CPeerRules::ScopeOf(MessageLetter letter, CHexLocation hex) const {
    CScope scope;
    // A stack changed in place is an order, and the phase's checks come as hexes with their
    // seen values.
    if (letter == MessageLetter::kStackChange) {
        return scope;
    }
    scope.m_phaseChecks = letter == MessageLetter::kHexStack && RunsPhaseChecks();
    scope.m_fired = Holds(m_record.m_firers, hex);
    scope.m_targeted =
        static_cast<int>(std::count(m_record.m_targets.begin(), m_record.m_targets.end(), hex));
    for (CHexLocation defender : m_record.m_melees) {
        scope.m_meleeCentre = scope.m_meleeCentre || defender == hex;
        scope.m_meleeRing = scope.m_meleeRing || IsNeighbour(defender, hex);
    }
    if (m_record.m_placing) {
        const CUnitGroup& group = *m_record.m_placing;
        scope.m_placing = hex == group.m_hex || HexDistance(hex, group.m_hex) < group.m_protection;
    }
    return scope;
}

// The parts of a hex.

// What takes an objective: a unit other than a leader or a wagon, not routed, standing in it
// or passing through it.
bool HoldsObjective(const CStackEntry& entry, int side) {
    return entry.m_unit != nullptr && !entry.IsLeader() && !entry.IsSupplyWagon() &&
           !entry.HasFlags(kRoutedFlag) && entry.GetSide() == side;
}

const char* CPeerRules::JudgeHexValues(CHexLocation hex, const CHexView& now, const CScope& scope,
                                       const std::vector<const CStackEntry*>& passing) const {
    const CHexView was = CHexView::Of(m_battle, hex);
    if (now.m_breastworks != was.m_breastworks ||
        now.m_bridge.m_direction != was.m_bridge.m_direction ||
        now.m_bridge.m_strength != was.m_bridge.m_strength) {
        return "it changes a hex's breastworks or bridge";
    }
    if (!scope.HasResults() &&
        (now.m_status != was.m_status || now.m_casualties != was.m_casualties)) {
        return "it marks a hex that no fire or melee touched";
    }
    if (now.m_owner != was.m_owner) {
        const int side = now.m_owner;
        const bool held =
            AnyEntry(*now.m_entries,
                     [side](const CStackEntry& e) { return HoldsObjective(e, side); }) ||
            std::any_of(passing.begin(), passing.end(),
                        [side](const CStackEntry* e) { return HoldsObjective(*e, side); });
        if (m_battle.m_objectives.At(hex.m_column, hex.m_row).m_value <= 0 || !held) {
            return "it gives an objective to a side that does not hold it";
        }
    }
    return nullptr;
}

const char* CPeerRules::JudgeStackShape(const CStackList& entries) {
    const int side = SideOf(entries);
    for (const CStackEntry& entry : entries) {
        if (entry.GetSide() != side) {
            return "it puts both sides in one hex";
        }
        if (entry.IsSupplyWagon()) {
            continue;
        }
        for (const CStackEntry* other = entry.m_next; other != nullptr; other = other->m_next) {
            if (IsSameUnit(entry, *other)) {
                return "it puts a unit in a hex twice";
            }
        }
    }
    return nullptr;
}

bool CPeerRules::MarksOnly(const CStackEntry& was, const CStackEntry& now) {
    return was.m_facing == now.m_facing && was.m_counterPosition == now.m_counterPosition &&
           was.m_strength == now.m_strength && was.m_fatigue == now.m_fatigue &&
           was.m_movementUsed == now.m_movementUsed &&
           ((was.m_flags ^ now.m_flags) & ~kMarkFlags) == 0;
}

bool CPeerRules::RegainsPoints(const CStackEntry& was, const CStackEntry& now) const {
    if (now.m_movementUsed >= was.m_movementUsed) {
        return false;
    }
    // Only a cavalry unit that mounts or dismounts counts its points against a new allowance.
    const bool mountedBefore = was.HasFlags(kFormationFlag);
    if (!was.IsCavalry() || mountedBefore == now.HasFlags(kFormationFlag)) {
        return true;
    }
    const CParameterData& parameters = m_battle.m_parameters;
    const auto allowance = [&parameters](bool mounted) -> long long {
        return mounted ? parameters.GetCavalryAllowance() : parameters.GetInfantryAllowance();
    };
    const long long before = allowance(mountedBefore);
    if (before == 0) {
        return true;
    }
    return now.m_movementUsed < was.m_movementUsed * allowance(!mountedBefore) / before;
}

bool CPeerRules::RaisedByCommand(const CStackEntry& now, const CScope& scope) const {
    return scope.m_phaseChecks && now.IsLeader() && now.GetSide() == m_sender.GetSideToMove() &&
           now.m_strength <= CBattleCommand::kMostCommandValue;
}

bool CPeerRules::IsWaiting(const COobNode* unit) const {
    for (const CReinforcementGroup& group : m_battle.m_reinforcements) {
        for (const CStackEntry& entry : group.m_entries) {
            if (entry.m_unit == unit) {
                return true;
            }
        }
    }
    for (const CUnitGroupList& arrived : m_battle.m_arrived) {
        for (const CUnitGroupNode& node : arrived) {
            for (const CStackEntry& entry : node.m_group.m_entries) {
                if (entry.m_unit == unit) {
                    return true;
                }
            }
        }
    }
    return false;
}

CHexLocation CPeerRules::FindOnMap(const CStackEntry& entry, CHexLocation except) const {
    for (int column = 0; column < m_battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < m_battle.m_map.GetHeight(); ++row) {
            const CHexLocation hex(column, row);
            if (hex != except && FindSameUnit(m_battle.GetStackList(column, row), entry)) {
                return hex;
            }
        }
    }
    return CHexLocation::None();
}

// The units of a hex.

const char* CPeerRules::JudgeOrder(const CStackEntry& was, const CStackEntry& now) const {
    const std::uint32_t changed = was.m_flags ^ now.m_flags;
    if (now.m_strength != was.m_strength || now.m_fatigue != was.m_fatigue ||
        (changed & ~(kToggledByOrders | kSetByOrders | kMarkFlags)) != 0 ||
        (changed & kSetByOrders & was.m_flags) != 0) {
        return kChangesUnit;
    }
    if (RegainsPoints(was, now)) {
        return "it gives a unit back movement points";
    }
    const bool ordered =
        (changed & (kToggledByOrders | kSetByOrders)) != 0 || now.m_facing != was.m_facing;
    if (!ordered) {
        return nullptr;
    }
    if (m_battle.m_clock.m_phase != kMovementPhase) {
        return "it turns or forms units outside their Movement Phase";
    }
    if ((was.IsCombatUnit() || was.IsGun()) && was.HasFlags(kFiredFlag | kMeleedFlag)) {
        return "it turns or forms a unit that has fired or meleed";
    }
    return nullptr;
}

const char* CPeerRules::JudgeChange(const CStackEntry& was, const CStackEntry& now,
                                    const CScope& scope) const {
    if (now.m_strength > was.m_strength && !RaisedByCommand(now, scope)) {
        return kRaisesStrength;
    }
    // The dice of fire and melee change anything on the hexes they touched but a strength.
    if (scope.m_fired || scope.m_targeted > 0 || scope.m_meleeCentre) {
        return nullptr;
    }
    // The phase's checks are the side to move's; around a defender only the attackers fought.
    const bool moving = now.GetSide() == m_sender.GetSideToMove();
    if (moving && (scope.m_phaseChecks || scope.m_meleeRing)) {
        return nullptr;
    }
    // The checks clear the marks of the checks before on the other side's units too.
    if (!moving && scope.m_phaseChecks) {
        CStackEntry cleared = was;
        cleared.m_flags = (was.m_flags & ~kCheckMarks) | (now.m_flags & kCheckMarks);
        if (MarksOnly(cleared, now)) {
            return nullptr;
        }
    }
    // A placement's protection routs the enemy around its hex.
    if (!moving && scope.m_placing) {
        CStackEntry routed = was;
        routed.Rout();
        if (MarksOnly(routed, now)) {
            return nullptr;
        }
    }
    return JudgeInPlace(was, now);
}

const char* CPeerRules::JudgeInPlace(const CStackEntry& was, const CStackEntry& now) const {
    if (!m_sender.Commands(was)) {
        return MarksOnly(was, now) ? nullptr : kChangesOthers;
    }
    return JudgeOrder(was, now);
}

const char* CPeerRules::JudgeAppearance(const CStackEntry& now, CHexLocation hex,
                                        const CScope& scope, CVacated& vacated) {
    // One hex into or out of a defender's hex, within that melee's hexes.
    const auto meleeStep = [this, hex](CHexLocation from) {
        if (!IsNeighbour(from, hex)) {
            return false;
        }
        return std::any_of(m_record.m_melees.begin(), m_record.m_melees.end(),
                           [from, hex](CHexLocation defender) {
                               return (from == defender && IsNeighbour(hex, defender)) ||
                                      (hex == defender && IsNeighbour(from, defender));
                           });
    };
    // Wagons taken in a melee join the winner's train at half their strength. The train is one
    // unit whose wagons may stand in many hexes, so where else it stands says nothing: each
    // wagon taken stands for one of the loser's that left the defender's hex.
    const int side = m_sender.GetSideToMove();
    if (scope.m_meleeCentre && now.IsSupplyWagon() && side >= 0 &&
        now.m_unit == static_cast<const COobNode*>(m_battle.m_oob.GetSupplyWagon(side))) {
        const auto taken =
            std::find_if(m_record.m_departed.begin(), m_record.m_departed.end(),
                         [&](const CPeerActions::CDeparted& d) {
                             return d.m_from == hex && d.m_entry.IsSupplyWagon() &&
                                    d.m_entry.GetSide() != side &&
                                    std::max(1, d.m_entry.m_strength / 2) == now.m_strength;
                         });
        if (taken == m_record.m_departed.end()) {
            return kFromNowhere;
        }
        m_record.m_departed.erase(taken);
        return nullptr;
    }
    const bool moving = now.GetSide() == side;
    const auto reaches = [&](CHexLocation from) {
        return meleeStep(from) ||
               (moving && scope.m_phaseChecks && HexDistance(from, hex) <= kRoutedRetreatReach);
    };
    const auto raised = [&](const CStackEntry& was) {
        return now.m_strength > was.m_strength && !RaisedByCommand(now, scope);
    };
    const CHexLocation at = FindOnMap(now, hex);
    if (!at.IsNone()) {
        if (!reaches(at)) {
            return kFromElsewhere;
        }
        // It comes from the first entry of its unit there, which that hex gives up.
        if (raised(*FindSameUnit(m_battle.GetStackList(at.m_column, at.m_row), now))) {
            return kRaisesStrength;
        }
        vacated.emplace_back(at, now);
        return nullptr;
    }
    // Of the unit's entries that left a hex (a train's wagons may be several), the first that
    // may have become this one.
    const char* refusal = nullptr;
    for (auto it = m_record.m_departed.begin(); it != m_record.m_departed.end(); ++it) {
        if (!IsSameUnit(it->m_entry, now)) {
            continue;
        }
        if (!reaches(it->m_from)) {
            refusal = refusal != nullptr ? refusal : kFromElsewhere;
        } else if (raised(it->m_entry)) {
            refusal = refusal != nullptr ? refusal : kRaisesStrength;
        } else {
            m_record.m_departed.erase(it);
            return nullptr;
        }
    }
    if (refusal != nullptr) {
        return refusal;
    }
    if (IsWaiting(now.m_unit)) {
        return kWaiting;
    }
    if (m_record.m_placing) {
        // The group at its entry hex, or as far on as its walk could take it.
        const CUnitGroup& group = *m_record.m_placing;
        if (FindSameUnit(&group.m_entries, now) != nullptr) {
            int reach = 0;
            for (const CStackEntry& entry : group.m_entries) {
                reach = std::max(reach, m_battle.GetMovementAllowance(entry));
            }
            // Any of the unit's entries in the group (a train's wagons may be several).
            if (!AnyEntry(group.m_entries, [&now](const CStackEntry& e) {
                    return IsSameUnit(e, now) && now.m_strength <= e.m_strength;
                })) {
                return kRaisesStrength;
            }
            return HexDistance(hex, group.m_hex) <= reach ? nullptr : kFromElsewhere;
        }
    }
    // A leader who replaces one that was lost.
    if (moving && scope.m_phaseChecks && now.IsLeader() && now.HasFlags(kAnonymousFlag)) {
        return nullptr;
    }
    return kFromNowhere;
}

const char* CPeerRules::JudgeDeparture(const CStackEntry& was, CHexLocation hex,
                                       const CScope& scope, int& nonLeadersGone) {
    const bool moving = was.GetSide() == m_sender.GetSideToMove();
    if (scope.m_meleeCentre || (moving && (scope.m_phaseChecks || scope.m_meleeRing))) {
        m_record.m_departed.push_back({was, hex});
        return nullptr;
    }
    // Each fire takes at most its target unit, and the leaders it hits.
    if (scope.m_targeted > 0 && (was.IsLeader() || ++nonLeadersGone <= scope.m_targeted)) {
        return nullptr;
    }
    // A placement's protection clears its hex of the enemy.
    if (!moving && scope.m_placing && m_record.m_placing && hex == m_record.m_placing->m_hex) {
        return nullptr;
    }
    // The sender's own units leave through an exit.
    if (m_sender.Commands(was) && m_battle.m_clock.m_phase == kMovementPhase &&
        !was.HasFlags(kFixedFlag) && m_battle.IsExitHex(hex.m_column, hex.m_row)) {
        m_record.m_exits.push_back(
            {hex, m_battle.GetExitPoints(was), m_battle.GetOccupyingSide(hex.m_column, hex.m_row)});
        return nullptr;
    }
    return kTakesOff;
}

const char* CPeerRules::JudgeHex(MessageLetter letter, CHexLocation hex, const CHexView& now,
                                 CVacated& vacated) {
    const bool order = letter != MessageLetter::kHexStack;
    if (m_record.m_newBattle) {
        return nullptr;
    }
    const CScope scope = ScopeOf(letter, hex);
    if (const char* why = JudgeHexValues(hex, now, scope)) {
        return why;
    }
    if (const char* why = JudgeStackShape(*now.m_entries)) {
        return why;
    }
    const CStackList& was = *m_battle.GetStackList(hex.m_column, hex.m_row);
    const CUnitPairs pairs(&was, now.m_entries);
    // The departures are judged first: they are what a unit arriving may have left.
    int nonLeadersGone = 0;
    for (const CStackEntry& entry : was) {
        if (pairs.NowOf(entry) == nullptr) {
            if (const char* why = JudgeDeparture(entry, hex, scope, nonLeadersGone)) {
                return why;
            }
        }
    }
    for (const CStackEntry& entry : *now.m_entries) {
        const CStackEntry* before = pairs.WasOf(entry);
        const char* why = before ? JudgeChange(*before, entry, scope)
                                 : JudgeAppearance(entry, hex, scope, vacated);
        if (why != nullptr) {
            return why;
        }
    }
    if (order) {
        m_record.m_phaseChecks = false;
    }
    return nullptr;
}

// Moves.

// The formation and extended order of an entry as `flags` give them.
std::uint32_t Formed(const CStackEntry& entry, std::uint32_t flags) {
    return (entry.m_flags & ~kToggledByOrders) | (flags & kToggledByOrders);
}

// Puts formations on the live entries of a hex for the rules to look at, and takes them off
// again: the battle is as it was once it goes.
class CFormationsAside {
public:
    void Set(CStackEntry& entry, std::uint32_t flags) {
        m_saved.emplace_back(&entry, entry.m_flags);
        entry.m_flags = Formed(entry, flags);
    }
    ~CFormationsAside() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            it->first->m_flags = it->second;
        }
    }

private:
    std::vector<std::pair<CStackEntry*, std::uint32_t>> m_saved;
};

const char* CPeerRules::JudgeMoved(const CStackEntry& expected, const CStackEntry& now,
                                   bool formationOpen) const {
    const std::uint32_t changed = expected.m_flags ^ now.m_flags;
    // The line may have fallen into disorder on the way; a unit that has not fought may have
    // turned and formed as orders do, before or after its steps; a stop in a zone of control
    // spends the whole allowance, and turning and forming spend points too, so the points are
    // at least what the steps cost.
    const bool orderable = !((expected.IsCombatUnit() || expected.IsGun()) &&
                             expected.HasFlags(kFiredFlag | kMeleedFlag));
    std::uint32_t free = kDisruptedFlag | kMarkFlags;
    if (orderable || formationOpen) {
        free |= kToggledByOrders;
    }
    if (now.m_strength != expected.m_strength || now.m_fatigue != expected.m_fatigue ||
        (!orderable && now.m_facing != expected.m_facing) || (changed & ~free) != 0 ||
        (changed & kDisruptedFlag & expected.m_flags) != 0 ||
        now.m_movementUsed < expected.m_movementUsed) {
        return kMoveResult;
    }
    return nullptr;
}

int CPeerRules::WalkerStepCost(const CStackEntry& entry, CHexLocation from, CHexLocation to,
                               int moving) const {
    const int side = entry.GetSide();
    // Only lone leaders of the enemy are taken on the way.
    const CStackList& entered = *m_battle.GetStackList(to.m_column, to.m_row);
    if (SideOf(entered) >= 0 && SideOf(entered) != side &&
        AnyEntry(entered, [](const CStackEntry& e) { return !e.IsLeader(); })) {
        return 0;
    }
    if (m_battle.m_map.GetTerrain(to.m_column, to.m_row) == kBlocked) {
        return 0;
    }
    if ((m_battle.m_optionalRules & kWeakZocRule) == 0 &&
        m_battle.IsInEnemyZoc(from.m_column, from.m_row, side) &&
        m_battle.IsInEnemyZoc(to.m_column, to.m_row, side)) {
        return 0;
    }
    const CHexDirection move = CHexDirection::Between(from, to);
    const int cost = m_battle.GetMoveCost(entry, from.m_column, from.m_row, move, moving);
    if (cost == 0 ||
        (entry.m_movementUsed > 0 && static_cast<long long>(entry.m_movementUsed) + cost >
                                         m_battle.GetMovementAllowance(entry))) {
        return 0;
    }
    return cost;
}

const char* CPeerRules::JudgeWalkerStep(CPeerActions::CWalker& walker, CHexLocation from,
                                        CHexLocation to) const {
    // A walker whose formation is still open steps in whichever the rules let it, and is held
    // to the cheaper.
    CStackEntry best = walker.m_entry;
    int cost = WalkerStepCost(walker.m_entry, from, to, walker.m_moving);
    if (walker.m_formationOpen && walker.m_entry.IsCombatUnit()) {
        CStackEntry other = walker.m_entry;
        other.m_flags ^= kFormationFlag;
        const int otherCost = WalkerStepCost(other, from, to, walker.m_moving);
        if (otherCost > 0 && (cost == 0 || otherCost < cost)) {
            best = other;
            cost = otherCost;
        }
    }
    if (cost == 0) {
        return "its walk takes a step the rules do not allow";
    }
    walker.m_entry = Stepped(best, CHexDirection::Between(from, to), cost);
    walker.m_at = to;
    return nullptr;
}

const char* CPeerRules::JudgeMove(CHexLocation from, const CHexView& fromNew, CHexLocation to,
                                  const CHexView& toNew) {
    const CHexDirection move = CHexDirection::Between(from, to);
    if (!move.IsValid()) {
        return "its two hexes are not neighbours";
    }
    const CScope none;
    if (const char* why = JudgeHexValues(from, fromNew, none)) {
        return why;
    }
    for (const CHexView* now : {&fromNew, &toNew}) {
        if (const char* why = JudgeStackShape(*now->m_entries)) {
            return why;
        }
    }
    const CStackList& fromLive = m_battle.m_stacks.At(from.m_column, from.m_row);
    const CStackList& fromWas = fromLive;
    const CStackList& toWas = *m_battle.GetStackList(to.m_column, to.m_row);
    // What stays behind stays as it was, or as an order in place changes it (the computer marks
    // the units it tried to move by spending a point), and nothing comes into the hex the move
    // left.
    const CUnitPairs stayed(&fromWas, fromNew.m_entries);
    for (const CStackEntry& entry : *fromNew.m_entries) {
        const CStackEntry* was = stayed.WasOf(entry);
        if (was == nullptr) {
            return kFromNowhere;
        }
        if (const char* why = JudgeInPlace(*was, entry)) {
            return why;
        }
    }
    // The newcomers of the hex entered, and the entries that left, as the mover selected them:
    // those that arrived in the order the move put them on top of the hex, then those that
    // went on.
    std::vector<const CStackEntry*> gone;
    for (const CStackEntry& entry : fromWas) {
        if (stayed.NowOf(entry) == nullptr) {
            gone.push_back(&entry);
        }
    }
    const CUnitPairs held(&toWas, toNew.m_entries);
    std::vector<const CStackEntry*> newcomers;
    for (const CStackEntry& entry : *toNew.m_entries) {
        if (held.WasOf(entry) == nullptr) {
            newcomers.push_back(&entry);
        }
    }
    const CUnitPairs moved(gone, newcomers);
    std::vector<CStackEntry*> left;
    const auto byPosition = [&fromLive](const CStackEntry* wanted) {
        for (CStackEntry& entry : fromLive) {
            if (&entry == wanted) {
                return &entry;
            }
        }
        return static_cast<CStackEntry*>(nullptr);
    };
    std::vector<const CStackEntry*> unexplained;
    for (const CStackEntry* entry : newcomers) {
        if (const CStackEntry* was = moved.WasOf(*entry)) {
            left.push_back(byPosition(was));
        } else if (!entry->IsSupplyWagon() && FindSameUnit(fromNew.m_entries, *entry) != nullptr) {
            return "it puts a unit on the map twice";
        } else {
            unexplained.push_back(entry);
        }
    }
    for (CStackEntry& entry : fromLive) {
        if (stayed.NowOf(entry) == nullptr &&
            std::find(left.begin(), left.end(), &entry) == left.end()) {
            left.push_back(&entry);
        }
    }
    // Where each entry that left stands in the hex entered; null for one that went on.
    std::vector<const CStackEntry*> arrived;
    for (const CStackEntry* entry : left) {
        arrived.push_back(moved.NowOf(*entry));
    }
    // Walkers at the hex left go on with the move.
    std::vector<std::size_t> walking;
    for (std::size_t i = 0; i < m_record.m_walkers.size(); ++i) {
        if (m_record.m_walkers[i].m_at == from) {
            walking.push_back(i);
        }
    }
    // The hex entered takes its objective from the units that entered it, those that went on
    // included.
    std::vector<const CStackEntry*> passing(left.begin(), left.end());
    for (std::size_t index : walking) {
        passing.push_back(&m_record.m_walkers[index].m_entry);
    }
    if (const char* why = JudgeHexValues(to, toNew, none, passing)) {
        return why;
    }
    // The hex entered: what was there stays (but what the move captured), and every newcomer
    // comes from the hex left or walks on.
    const int mover = !left.empty()      ? left.front()->GetSide()
                      : !walking.empty() ? m_record.m_walkers[walking.front()].m_entry.GetSide()
                                         : m_sender.GetSideToMove();
    for (const CStackEntry& entry : toWas) {
        const CStackEntry* now = held.NowOf(entry);
        if (now == nullptr) {
            // Lone leaders of the enemy are captured.
            if (!entry.IsLeader() || entry.GetSide() == mover || SideOf(toWas) == mover) {
                return "it takes units from the hex it enters that a move cannot capture";
            }
        } else if (const char* why = JudgeInPlace(entry, *now)) {
            return why;
        }
    }
    std::vector<CPeerActions::CWalker> walkers;
    if (!left.empty()) {
        if (const char* why = JudgeLeaving(from, to, left, arrived, walkers)) {
            return why;
        }
    }
    // The walkers take their step; the newcomers no entry of the hex left explains are theirs.
    std::vector<CPeerActions::CWalker> stepping;
    std::vector<const CStackEntry*> steppers;
    for (std::size_t index : walking) {
        stepping.push_back(m_record.m_walkers[index]);
        if (const char* why = JudgeWalkerStep(stepping.back(), from, to)) {
            return why;
        }
    }
    for (const CPeerActions::CWalker& walker : stepping) {
        steppers.push_back(&walker.m_entry);
    }
    const CUnitPairs walked(steppers, unexplained);
    for (const CPeerActions::CWalker& walker : stepping) {
        if (const CStackEntry* now = walked.NowOf(walker.m_entry)) {
            if (const char* why = JudgeMoved(walker.m_entry, *now, walker.m_formationOpen)) {
                return why;
            }
        } else {
            walkers.push_back(walker);
        }
    }
    // Every newcomer was accounted for above.
    for (const CStackEntry* entry : unexplained) {
        if (walked.WasOf(*entry) == nullptr) {
            return kFromNowhere;
        }
    }
    // The walkers that moved on replace those that were at the hex left.
    std::vector<CPeerActions::CWalker> kept;
    for (std::size_t i = 0; i < m_record.m_walkers.size(); ++i) {
        if (std::find(walking.begin(), walking.end(), i) == walking.end()) {
            kept.push_back(m_record.m_walkers[i]);
        }
    }
    kept.insert(kept.end(), walkers.begin(), walkers.end());
    m_record.m_walkers = std::move(kept);
    m_record.m_phaseChecks = false;
    m_record.m_newBattle = false;
    return nullptr;
}

const char* CPeerRules::JudgeLeaving(CHexLocation from, CHexLocation to,
                                     const std::vector<CStackEntry*>& left,
                                     const std::vector<const CStackEntry*>& arrived,
                                     std::vector<CPeerActions::CWalker>& walkers) {
    const CHexDirection move = CHexDirection::Between(from, to);
    const CStackList& fromWas = m_battle.m_stacks.At(from.m_column, from.m_row);
    CSelection selection;
    for (const CStackEntry* entry : left) {
        int position = 1;
        for (const CStackEntry* e = fromWas.GetFirst(); e != entry; e = e->m_next) {
            ++position;
        }
        selection.push_back(position);
    }
    // The formations the units may have stepped off in: as they stood, as the hex entered shows
    // them (a unit that went on shows none), and all in column, as the computer marches. An
    // order in place may have formed them before the step, or after it.
    const auto shown = [&left, &arrived](std::size_t i) {
        return arrived[i] != nullptr ? arrived[i]->m_flags : left[i]->m_flags;
    };
    const auto marching = [&left](std::size_t i) {
        return left[i]->IsCombatUnit() ? left[i]->m_flags | kFormationFlag : left[i]->m_flags;
    };
    const std::function<std::uint32_t(std::size_t)> choices[] = {
        [&left](std::size_t i) { return left[i]->m_flags; }, shown, marching};
    // Guns move as boats do, a point a hex.
    const bool boats =
        std::all_of(left.begin(), left.end(), [](const CStackEntry* e) { return e->IsGun(); });
    const int moving = CountNonLeaders({left.begin(), left.end()});
    // For each entry, the cheapest step among the formations the rules allowed.
    std::vector<std::optional<CStackEntry>> cheapest(left.size());
    std::vector<bool> open(left.size(), false);
    const char* refusal = nullptr;
    for (const auto& formationOf : choices) {
        std::vector<std::uint32_t> flags;
        for (std::size_t i = 0; i < left.size(); ++i) {
            flags.push_back(Formed(*left[i], formationOf(i)));
        }
        std::vector<CStackEntry> stepped;
        {
            CFormationsAside aside;
            for (std::size_t i = 0; i < left.size(); ++i) {
                // A unit that has fought keeps its formation.
                const bool orderable = !((left[i]->IsCombatUnit() || left[i]->IsGun()) &&
                                         left[i]->HasFlags(kFiredFlag | kMeleedFlag));
                if (orderable || flags[i] == left[i]->m_flags) {
                    aside.Set(*left[i], flags[i]);
                }
            }
            if (!m_battle.CanHaveMoved(from.m_column, from.m_row, to.m_column, to.m_row,
                                       selection)) {
                refusal = refusal != nullptr ? refusal : m_battle.GetRefusal();
                continue;
            }
            for (const CStackEntry* entry : left) {
                const int cost =
                    boats ? 1
                          : m_battle.GetMoveCost(*entry, from.m_column, from.m_row, move, moving);
                stepped.push_back(Stepped(*entry, move, cost));
            }
        }
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (cheapest[i] && cheapest[i]->m_flags != stepped[i].m_flags) {
                open[i] = true;
            }
            if (!cheapest[i] || stepped[i].m_movementUsed < cheapest[i]->m_movementUsed) {
                cheapest[i] = stepped[i];
            }
        }
    }
    if (!cheapest.front()) {
        return refusal != nullptr ? refusal : kMoveResult;
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (const CStackEntry* now = arrived[i]) {
            if (const char* why = JudgeMoved(*cheapest[i], *now, open[i])) {
                return why;
            }
        } else {
            walkers.push_back({*cheapest[i], to, moving, open[i]});
        }
    }
    return nullptr;
}

// Fire and melee.

const char* CPeerRules::JudgeFire(const COobNode& unit, CHexLocation firer, CHexLocation target) {
    const CStackEntry* entry = nullptr;
    for (const CStackEntry& e : *m_battle.GetStackList(firer.m_column, firer.m_row)) {
        if (e.m_unit == &unit) {
            entry = &e;
            break;
        }
    }
    if (entry == nullptr) {
        return "its firing unit does not stand in the firing hex";
    }
    if (firer == target) {
        return "it fires at its own hex";
    }
    // Indirect fire may have scattered two hexes from where it was aimed.
    constexpr int kScatter = 2;
    const bool direct = m_battle.CanUnitFireAt(*entry, firer, target, false, false);
    const bool indirect =
        !direct && m_battle.HasIndirectFireWeapon(&unit, firer.m_column, firer.m_row) &&
        m_battle.CanUnitFire(*entry, false) &&
        HexDistance(firer, target) <= m_battle.GetMaxRange(unit.GetWeapon()) + kScatter;
    if (!direct && !indirect) {
        return "its unit cannot fire at the hex";
    }
    m_record.m_firers.push_back(firer);
    m_record.m_targets.push_back(target);
    m_record.m_phaseChecks = false;
    m_record.m_newBattle = false;
    return nullptr;
}

const char* CPeerRules::JudgeMelee(CHexLocation hex) {
    if (m_battle.IsPhasedPlay() && m_battle.m_clock.m_phase != kMeleePhase) {
        return "it melees outside the Melee Phase";
    }
    if (m_battle.IsHeldBy(hex.m_column, hex.m_row, m_sender.GetSideToMove())) {
        return "it melees against its own side";
    }
    if (!Holds(m_record.m_melees, hex)) {
        m_record.m_melees.push_back(hex);
    }
    m_record.m_phaseChecks = false;
    m_record.m_newBattle = false;
    return nullptr;
}

// Arrivals, placements, releases.

const char* CPeerRules::JudgePlacement(const CUnitGroup& group) {
    if (m_battle.m_clock.m_phase != kMovementPhase) {
        return "it places units outside the Movement Phase";
    }
    m_record.m_placing = group;
    m_record.m_phaseChecks = false;
    return nullptr;
}

const char* CPeerRules::JudgeArrival(const CReinforcementGroup& group) {
    if (!RunsPhaseChecks() && !m_record.m_newBattle) {
        return "reinforcements arrive only with the checks of a phase";
    }
    if (m_battle.m_clock.m_phase != kMovementPhase || group.GetSide() != m_battle.m_clock.m_side ||
        !IsNotLater(group.m_time, m_battle.m_clock.m_time)) {
        return "the group is not due";
    }
    return nullptr;
}

const char* CPeerRules::JudgeRelease(const CReleaseRecord& release) {
    if (!RunsPhaseChecks() && !m_record.m_newBattle) {
        return "units are released only with the checks of a phase";
    }
    if (m_battle.m_clock.m_phase != kMovementPhase || release.m_node == nullptr ||
        release.m_node->m_side != m_battle.m_clock.m_side ||
        !IsNotLater(release.m_time, m_battle.m_clock.m_time)) {
        return "the release is not due";
    }
    return nullptr;
}

// Totals.

const char* CPeerRules::JudgeLosses(std::string_view records) const {
    if (m_record.m_newBattle) {
        return nullptr;
    }
    // Records are only ever added, and a lost leader's is marked once he is replaced: each
    // record as this copy has it begins the new list in its place, but for that mark.
    std::ostringstream out;
    m_battle.WriteEliminated(out);
    const std::string was = out.str();
    const auto lines = [](std::string_view text) {
        std::vector<std::string_view> all;
        std::size_t at = text.find('\n');
        while (at != std::string_view::npos) {
            const std::size_t end = text.find('\n', at + 1);
            all.push_back(text.substr(at + 1, end == std::string_view::npos ? end : end - at - 1));
            at = end;
        }
        return all;
    };
    const std::vector<std::string_view> old = lines(was);
    const std::vector<std::string_view> now = lines(records);
    if (now.size() < old.size()) {
        return "it takes losses off the loss list";
    }
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (now[i] == old[i]) {
            continue;
        }
        // The mark is the record's last field.
        const std::size_t mark = old[i].rfind(' ');
        const bool marked = mark != std::string_view::npos && now[i].size() == old[i].size() &&
                            now[i].substr(0, mark) == old[i].substr(0, mark) &&
                            old[i].substr(mark) == " 0" && now[i].substr(mark) == " 1";
        if (!marked || !RunsPhaseChecks()) {
            return "it changes a loss on the loss list";
        }
    }
    return nullptr;
}

const char* CPeerRules::JudgeTotals(const std::array<int, 2>& ammunition,
                                    const std::array<int, 8>& tallies) const {
    if (m_record.m_newBattle) {
        return nullptr;
    }
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        if (tallies[i] < m_battle.m_lossTallies[i]) {
            return "it lowers the losses";
        }
    }
    // Only a placed group brings artillery ammunition.
    for (std::size_t side = 0; side < ammunition.size(); ++side) {
        if (ammunition[side] > m_battle.m_artilleryAmmunition[side] && !m_record.m_placing) {
            return "it raises the artillery ammunition";
        }
    }
    return nullptr;
}

const char* CPeerRules::JudgeObjective(CHexLocation hex, int value) {
    const CObjective& objective = m_battle.m_objectives.At(hex.m_column, hex.m_row);
    if (objective.m_value >= 0) {
        return "the hex is no exit objective";
    }
    // The units that left through the hex take their points off their side's objective.
    long long expected = objective.m_value;
    for (auto it = m_record.m_exits.begin(); it != m_record.m_exits.end();) {
        if (it->m_hex == hex) {
            if (it->m_holder >= 0 && objective.m_owner == it->m_holder) {
                expected -= it->m_points;
            }
            it = m_record.m_exits.erase(it);
        } else {
            ++it;
        }
    }
    expected = std::max<long long>(expected, INT32_MIN);
    return value == expected ? nullptr : "it sets an exit objective that no exit gave";
}

// The whole battle.

const char* CPeerRules::JudgeUnitsOnce(const CBattleBase& battle) {
    std::map<std::pair<const COobNode*, bool>, int> seen;
    for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
            for (const CStackEntry& entry : *battle.GetStackList(column, row)) {
                if (!entry.IsSupplyWagon() &&
                    ++seen[{entry.m_unit, entry.HasFlags(kAnonymousFlag)}] > 1) {
                    return "it puts a unit on the map twice";
                }
            }
        }
    }
    const auto onMap = [&seen](const CStackList& entries) {
        return AnyEntry(entries, [&seen](const CStackEntry& e) {
            return !e.IsSupplyWagon() && seen.count({e.m_unit, e.HasFlags(kAnonymousFlag)}) > 0;
        });
    };
    for (const CReinforcementGroup& group : battle.m_reinforcements) {
        if (onMap(group.m_entries)) {
            return "it puts a unit on the map that has not arrived";
        }
    }
    for (const CUnitGroupList& arrived : battle.m_arrived) {
        for (const CUnitGroupNode& node : arrived) {
            if (onMap(node.m_group.m_entries)) {
                return "it puts a unit on the map that has not arrived";
            }
        }
    }
    return nullptr;
}

const char* CPeerRules::JudgeFullState(const CBattleBase& sent) {
    if (sent.m_map.GetWidth() != m_battle.m_map.GetWidth() ||
        sent.m_map.GetHeight() != m_battle.m_map.GetHeight() ||
        AgreedText(sent) != AgreedText(m_battle)) {
        return "it differs from this battle in more than its units";
    }
    for (int column = 0; column < m_battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < m_battle.m_map.GetHeight(); ++row) {
            if (sent.m_objectives.At(column, row).m_value !=
                m_battle.m_objectives.At(column, row).m_value) {
                return "it differs from this battle in more than its units";
            }
        }
    }
    // Each hex as an order could have changed it; what moves between hexes comes by moves.
    CPeerActions::CRecord record = m_record;
    record.m_phaseChecks = false;
    record.m_newBattle = false;
    CPeerRules judge(m_battle, m_sender, record);
    for (int column = 0; column < m_battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < m_battle.m_map.GetHeight(); ++row) {
            const CHexLocation hex(column, row);
            // The sent battle's units are its own: the hex is read again into this one's.
            std::stringstream text;
            sent.WriteHex(text, hex);
            CHexContents contents;
            if (!m_battle.ReadHexContents(text, contents)) {
                return "it differs from this battle in more than its units";
            }
            CVacated vacated;
            if (const char* why = judge.JudgeHex(MessageLetter::kHexChange, hex,
                                                 CHexView::Of(contents), vacated)) {
                return why;
            }
            if (!vacated.empty()) {
                return kFromElsewhere;
            }
        }
    }
    return JudgeUnitsOnce(sent);
}
