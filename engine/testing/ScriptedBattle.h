// A fixed, simple script that plays both sides of a battle through the battle object's orders,
// as the frame would call them: arrivals placed, stacks formed near the enemy and moved toward
// it (step by step, along found paths and as road columns), fire at what is in reach, melee
// against what is next to own units, the automated fire after each order in unphased play, then
// the next phase with its checks. It is a test helper, not a computer opponent: it never looks
// ahead and makes the same choices from the same state. Each order is followed by a callback
// that learns the order's kind and hexes (the whole-battle test checks its invariants there, the
// lock-step test tells a second copy of the battle), and everything the battle reports goes into
// the log.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/HexMath.h"
#include "engine/OobNode.h"
#include "engine/battle/BattleBase.h"
#include "engine/battle/OptionalRules.h"

namespace fixture {

enum class ScriptedOrderKind {
    kPlacement,      // an arrived group placed at its entry hex
    kFormation,      // a stack's formation changed
    kTurn,           // a stack turned one hexside
    kMove,           // units moved to the next hex
    kColumnMove,     // one stack of a road column moved to the next hex
    kFire,           // direct or indirect fire
    kAutomatedFire,  // the other side's automated fire
    kMarksCleared,   // a search for automated fire found none and let the units around fire again
    kMelee,          // a melee resolved
    kPhaseAdvance,   // the phase is about to advance
    kPhaseEnd,       // the checks of the new phase have run
};

// What an order did, as the frame learns it to tell a peer or a recording.
struct CScriptedOrder {
    ScriptedOrderKind m_kind = ScriptedOrderKind::kMove;
    CHexLocation m_hex;     // where the order was given (the entry hex of a placement)
    CHexLocation m_target;  // the move's destination, the fire's target, the melee's defender
    int m_position = 0;  // the placed group's place in its arrived list, the firer's in its stack
    CText m_report;      // the battle's answer (a move's capture, the phase report)
    const CHexList* m_changed = nullptr;        // the hexes the checks changed, or the marks
    const CHexList* m_retreated = nullptr;      // phase end: the hexes of routed units' steps
    const CPositionList* m_arrivals = nullptr;  // phase end: the groups that arrived
    const CPositionList* m_releases = nullptr;  // phase end: the releases that fired
};

template <class Battle>
class CBattleScript {
public:
    using Callback = std::function<void(const CScriptedOrder&)>;

    // `afterOrder` runs after every order that was carried out.
    explicit CBattleScript(Battle& battle, std::function<void()> afterOrder = {})
        : m_battle(battle) {
        if (afterOrder) {
            m_afterOrder = [afterOrder = std::move(afterOrder)](const CScriptedOrder& order) {
                if (order.m_kind != ScriptedOrderKind::kPhaseAdvance &&
                    order.m_kind != ScriptedOrderKind::kPhaseEnd) {
                    afterOrder();
                }
            };
        }
    }
    // `afterOrder` runs after every order that was carried out, before each phase advance and
    // after each phase's checks.
    CBattleScript(Battle& battle, Callback afterOrder)
        : m_battle(battle), m_afterOrder(std::move(afterOrder)) {}

    // Plays the side to move's part of the phase that has begun.
    void PlayPhase() {
        switch (m_battle.m_clock.m_phase) {
            case kMovementPhase:
                PlaceArrivals();
                FormNearTheEnemy();
                MoveAll();
                FaceTheEnemy();
                if (!m_battle.IsPhasedPlay()) {
                    FireAll();
                    MeleeAll();
                }
                break;
            case kDefensiveFirePhase:
            case kOffensiveFirePhase:
                FireAll();
                break;
            case kMeleePhase:
                MeleeAll();
                break;
            default:
                break;
        }
        m_battle.ClearUndo();
    }

    // Advances the clock and runs the checks of the new phase; false when the battle is over.
    bool NextPhase() {
        Tell(Order(ScriptedOrderKind::kPhaseAdvance));
        if (!m_battle.AdvanceClock()) {
            return false;
        }
        CPhaseChanges changes;
        Log(m_battle.GetTurnCaption());
        CScriptedOrder end = Order(ScriptedOrderKind::kPhaseEnd);
        end.m_report = m_battle.RunPhaseEnd(changes);
        Log(end.m_report);
        end.m_changed = &changes.m_redraw;
        end.m_retreated = &changes.m_retreatRedraw;
        end.m_arrivals = &changes.m_arrivals;
        end.m_releases = &changes.m_releases;
        Tell(end);
        return true;
    }

    // Plays phase after phase until the battle is over; answers the number of phases begun.
    int PlayToTheEnd() {
        int phases = 0;
        do {
            PlayPhase();
            ++phases;
        } while (NextPhase());
        return phases;
    }

    std::string m_log;
    int m_orders = 0;  // orders carried out
    int m_placed = 0;  // arrived groups placed

private:
    void Log(const CText& text) {
        if (!text.IsEmpty()) {
            m_log += text.str();
            m_log += "\n";
        }
    }
    static CScriptedOrder Order(ScriptedOrderKind kind, CHexLocation hex = {},
                                CHexLocation target = {}, int position = 0) {
        CScriptedOrder order;
        order.m_kind = kind;
        order.m_hex = hex;
        order.m_target = target;
        order.m_position = position;
        return order;
    }
    void Tell(const CScriptedOrder& order) {
        if (m_afterOrder) {
            m_afterOrder(order);
        }
    }
    void Done(CScriptedOrder order, const CText& report) {
        ++m_orders;
        Log(report);
        m_battle.ClearUndo();
        order.m_report = report;
        Tell(order);
    }
    int Side() const { return m_battle.m_clock.m_side; }
    int Enemy() const { return OtherSide(Side()); }

    // The hexes held by the side to move, in map order, as they stand now.
    std::vector<CHexLocation> OwnHexes() const {
        std::vector<CHexLocation> hexes;
        for (int c = 0; c < m_battle.m_map.GetWidth(); ++c) {
            for (int r = 0; r < m_battle.m_map.GetHeight(); ++r) {
                if (m_battle.IsHeldBy(c, r, Side())) {
                    hexes.emplace_back(c, r);
                }
            }
        }
        return hexes;
    }
    // The nearest hex showing enemy units (the first in map order at that distance); none.
    CHexLocation NearestEnemy(CHexLocation from, int within) const {
        CHexLocation nearest = CHexLocation::None();
        int best = within + 1;
        const CHexBox box = m_battle.m_map.GetBoxAround(from.m_column, from.m_row, within);
        for (int c = box.m_minColumn; c <= box.m_maxColumn; ++c) {
            for (int r = box.m_minRow; r <= box.m_maxRow; ++r) {
                const int d = HexDistance(from.m_column, from.m_row, c, r);
                if (d < best && m_battle.IsHeldBy(c, r, Enemy()) &&
                    m_battle.HexHasVisibleUnits(c, r)) {
                    best = d;
                    nearest = CHexLocation(c, r);
                }
            }
        }
        return nearest;
    }
    // The positions of the hex's entries that may still move (not fixed, no movement used).
    CSelection Movers(CHexLocation hex) const {
        CSelection movers;
        int position = 1;
        for (const CStackEntry* e = m_battle.GetStack(hex.m_column, hex.m_row); e;
             e = e->m_next, ++position) {
            if (!e->HasFlags(kFixedFlag) && e->m_movementUsed == 0) {
                movers.push_back(position);
            }
        }
        return movers;
    }
    // The frame asks for automated fire at a hex where the side to move acted, and resolves
    // each shot found; true when there was one.
    bool AutomatedFire(CHexLocation hex) {
        if (m_battle.IsPhasedPlay()) {
            return false;
        }
        bool fired = false;
        for (int shots = 0; shots < 4 && m_battle.CheckAutoFire(hex.m_column, hex.m_row); ++shots) {
            const CScriptedOrder shot =
                Order(ScriptedOrderKind::kAutomatedFire, m_battle.GetAutoFiringHex(),
                      m_battle.GetAutoTargetHex(), m_battle.GetAutoFirer());
            CText ammunition;
            const CText report = m_battle.ResolveAutoFire(ammunition);
            Done(shot, report + ammunition);
            fired = true;
        }
        if (!m_battle.GetClearedMarks().IsEmpty()) {
            CScriptedOrder cleared = Order(ScriptedOrderKind::kMarksCleared, hex, hex);
            cleared.m_changed = &m_battle.GetClearedMarks();
            Tell(cleared);
        }
        return fired;
    }

    void PlaceArrivals() {
        CUnitGroupList& arrived = m_battle.GetArrivedList(-1);
        int position = 1;
        for (CUnitGroupNode* node = arrived.GetFirst(); node; ++position) {
            CUnitGroupNode* next = node->m_next;
            CHexList redraw;
            const CText refusal = m_battle.PlaceUnit(node->m_group, redraw);
            if (refusal.IsEmpty()) {
                const CHexLocation hex = node->m_group.m_hex;
                arrived.Remove(node);
                ++m_placed;
                Done(Order(ScriptedOrderKind::kPlacement, hex, hex, position), "placed");
                --position;  // the next group moves up into its place
                AutomatedFire(hex);
            }
            node = next;
        }
    }

    // Stacks in column within three hexes of the enemy deploy, so that they can fire.
    void FormNearTheEnemy() {
        for (const CHexLocation hex : OwnHexes()) {
            if (NearestEnemy(hex, 3).IsNone()) {
                continue;
            }
            CSelection formed;
            int position = 1;
            for (const CStackEntry* e = m_battle.GetStack(hex.m_column, hex.m_row); e;
                 e = e->m_next, ++position) {
                if (e->IsCombatUnit() && e->HasFlags(kFormationFlag) && !e->HasFlags(kRoutedFlag)) {
                    formed.push_back(position);
                }
            }
            if (!formed.empty() &&
                m_battle.ChangeFormation(hex.m_column, hex.m_row, formed).IsEmpty()) {
                Done(Order(ScriptedOrderKind::kFormation, hex, hex), "formed");
                AutomatedFire(hex);
            }
        }
    }

    // Stacks near the enemy turn until the nearest enemy hex lies in front of their first unit.
    void FaceTheEnemy() {
        for (const CHexLocation hex : OwnHexes()) {
            const CHexLocation target = NearestEnemy(hex, 4);
            const CStackEntry* first = m_battle.GetNthNonLeader(hex.m_column, hex.m_row, 1);
            if (target.IsNone() || !first) {
                continue;
            }
            int clockwise = 0;
            CHexDirection facing = first->m_facing;
            while (clockwise < 6 && !IsInDirectionArc(hex, facing, target)) {
                facing = facing.NextClockwise();
                ++clockwise;
            }
            if (clockwise == 0 || clockwise == 6) {
                continue;
            }
            CSelection all;
            int position = 1;
            for (const CStackEntry* e = m_battle.GetStack(hex.m_column, hex.m_row); e;
                 e = e->m_next, ++position) {
                all.push_back(position);
            }
            const bool right = clockwise <= 3;
            for (int turn = 0; turn < (right ? clockwise : 6 - clockwise); ++turn) {
                const CText refusal =
                    right ? m_battle.TurnClockwise(hex.m_column, hex.m_row, all)
                          : m_battle.TurnCounterclockwise(hex.m_column, hex.m_row, all);
                if (!refusal.IsEmpty()) {
                    break;
                }
                Done(Order(ScriptedOrderKind::kTurn, hex, hex), "turned");
                AutomatedFire(hex);
            }
        }
    }

    void MoveAll() {
        int stack = 0;
        for (const CHexLocation hex : OwnHexes()) {
            if (!m_battle.IsHeldBy(hex.m_column, hex.m_row, Side())) {
                continue;  // moved away or eliminated meanwhile
            }
            const CHexLocation goal = NearestEnemy(hex, 30);
            CSelection movers = Movers(hex);
            if (goal.IsNone() || movers.empty() || HexDistance(hex, goal) <= 1) {
                continue;
            }
            switch (stack++ % 3) {
                case 0:
                    StepToward(hex, goal, movers);
                    break;
                case 1:
                    FollowPath(hex, goal, movers);
                    break;
                default:
                    MoveColumn(hex, goal, movers);
                    break;
            }
        }
    }
    // The neighbours of `hex` nearer to `goal` than it, in direction order.
    std::vector<CHexLocation> NearerNeighbours(CHexLocation hex, CHexLocation goal) const {
        std::vector<CHexLocation> nearer;
        const int here = HexDistance(hex, goal);
        for (int d : kDirections) {
            CHexLocation next;
            if (m_battle.m_map.GetNeighbour(d, hex.m_column, hex.m_row, next) &&
                HexDistance(next, goal) < here) {
                nearer.push_back(next);
            }
        }
        return nearer;
    }
    // One hex toward the goal: the first nearer neighbour the move is allowed into.
    void StepToward(CHexLocation hex, CHexLocation goal, const CSelection& movers) {
        for (const CHexLocation next : NearerNeighbours(hex, goal)) {
            CSelection selection = movers;
            CText capture;
            if (m_battle
                    .MoveUnits(hex.m_column, hex.m_row, next.m_column, next.m_row, selection,
                               capture)
                    .IsEmpty()) {
                Done(Order(ScriptedOrderKind::kMove, hex, next), capture);
                AutomatedFire(next);
                return;
            }
        }
    }
    // Up to three hexes along a found path, stopping at the first refused move.
    void FollowPath(CHexLocation hex, CHexLocation goal, const CSelection& movers) {
        CSelection selection = movers;
        CHexList path;
        m_battle.FindPath(hex.m_column, hex.m_row, goal.m_column, goal.m_row, selection, path);
        CHexLocation at = hex;
        int steps = 0;
        for (const CHexListNode& node : path) {
            if (node.m_hex == hex) {
                continue;
            }
            if (steps++ == 3 || HexDistance(node.m_hex, goal) == 0) {
                break;
            }
            CText capture;
            if (!m_battle
                     .MoveUnits(at.m_column, at.m_row, node.m_hex.m_column, node.m_hex.m_row,
                                selection, capture)
                     .IsEmpty()) {
                break;
            }
            Done(Order(ScriptedOrderKind::kMove, at, node.m_hex), capture);
            at = node.m_hex;
            if (AutomatedFire(at)) {
                break;  // drew fire: the path move stops
            }
        }
    }
    // A column: the head steps toward the goal, the stacks behind follow.
    void MoveColumn(CHexLocation hex, CHexLocation goal, const CSelection& movers) {
        for (CHexLocation next : NearerNeighbours(hex, goal)) {
            CSelection selection = {movers.front()};
            CText capture;
            if (!m_battle
                     .MoveByColumn(hex.m_column, hex.m_row, next.m_column, next.m_row, selection,
                                   capture)
                     .IsEmpty()) {
                continue;
            }
            Done(Order(ScriptedOrderKind::kColumnMove, hex, next), capture);
            // The column goes on after each step that drew no fire.
            for (int follow = 0; follow < 4 && !AutomatedFire(next); ++follow) {
                CHexLocation from;
                const CText result = m_battle.FindNextColumnHex(from, next, capture);
                if (from.IsNone() || !result.IsEmpty()) {
                    break;
                }
                Done(Order(ScriptedOrderKind::kColumnMove, from, next), capture);
            }
            return;
        }
    }

    // Every stack fires at the nearest enemy hex it can reach, all together or one by one.
    void FireAll() {
        for (const CHexLocation hex : OwnHexes()) {
            if (!m_battle.IsHeldBy(hex.m_column, hex.m_row, Side())) {
                continue;
            }
            const CHexLocation target = NearestEnemy(hex, 4);
            if (target.IsNone()) {
                continue;
            }
            CSelection all;
            int position = 1;
            for (const CStackEntry* e = m_battle.GetStack(hex.m_column, hex.m_row); e;
                 e = e->m_next, ++position) {
                if (!e->IsLeader()) {
                    all.push_back(position);
                }
            }
            std::vector<CSelection> tries = {all};
            for (int p : all) {
                tries.push_back({p});
            }
            for (const CSelection& selection : tries) {
                if (m_battle.CanFireIndirect(selection, hex, target) &&
                    m_battle.CheckIndirectFire(hex, target, selection).IsEmpty()) {
                    CHexLocation scattered = target;
                    m_battle.ScatterTarget(scattered);
                    CText ammunition;
                    const CText report =
                        m_battle.ResolveIndirectFire(hex, scattered, selection, ammunition);
                    Done(Order(ScriptedOrderKind::kFire, hex, scattered, selection.front()),
                         report + ammunition);
                    AutomatedFire(hex);
                    break;
                }
                if (m_battle.CheckDirectFire(hex, target, selection).IsEmpty()) {
                    m_battle.SetFireDisplay(selection, hex, target, 1);
                    CText ammunition;
                    const CText report =
                        m_battle.ResolveFire(hex, target, selection, 1, ammunition);
                    Done(Order(ScriptedOrderKind::kFire, hex, target, selection.front()),
                         report + ammunition);
                    AutomatedFire(hex);
                    break;
                }
            }
        }
    }

    // Every enemy hex next to own units is attacked by everything around it that may attack.
    void MeleeAll() {
        std::vector<CHexLocation> targets;
        for (int c = 0; c < m_battle.m_map.GetWidth(); ++c) {
            for (int r = 0; r < m_battle.m_map.GetHeight(); ++r) {
                if (!m_battle.IsHeldBy(c, r, Enemy())) {
                    continue;
                }
                for (int d : kDirections) {
                    CHexLocation next;
                    if (m_battle.m_map.GetNeighbour(d, c, r, next) &&
                        m_battle.IsHeldBy(next.m_column, next.m_row, Side())) {
                        targets.emplace_back(c, r);
                        break;
                    }
                }
            }
        }
        for (const CHexLocation target : targets) {
            if (!m_battle.SetDefenderHex(target.m_column, target.m_row).IsEmpty()) {
                continue;
            }
            for (int d : kDirections) {
                CHexLocation next;
                if (!m_battle.m_map.GetNeighbour(d, target.m_column, target.m_row, next) ||
                    !m_battle.IsHeldBy(next.m_column, next.m_row, Side())) {
                    continue;
                }
                const int count =
                    static_cast<int>(m_battle.m_stacks.At(next.m_column, next.m_row).GetCount());
                for (int p = 1; p <= count; ++p) {
                    m_battle.AddAttacker(next.m_column, next.m_row, {p});
                }
            }
            if (m_battle.GetMeleeReadiness().IsEmpty()) {
                Done(Order(ScriptedOrderKind::kMelee, target, target), m_battle.ResolveMelee());
                AutomatedFire(target);
            } else {
                m_battle.ClearMelee();
            }
        }
    }

    Battle& m_battle;
    Callback m_afterOrder;
};

}  // namespace fixture
