// Planning: the top-level orders of the side to move, their review and issue down the order of
// battle, and the closing steps once everything is issued.
#include <limits>

#include "ai/Battle.h"
#include "engine/HexMath.h"
#include "engine/OobNode.h"
#include "engine/Organisation.h"
#include "engine/battle/RuleArithmetic.h"

namespace {

// A posture the scenario may hold but planning does not know plans as "No Order".
int PostureOf(int value) {
    return value >= kDefendExtreme && value <= kAttackExtreme ? value : kNoOrder;
}

}  // namespace

bool CBattle::IsCommanderLeader(const COobNode* node) const {
    return node && GetCommanderLeaders(m_clock.m_side).Contains(node);
}

// Top-level orders.

CAIOrder CBattle::MakeTopLevelOrder(COobNode* organisation, int posture) {
    const int side = m_clock.m_side;
    const CAIOrgSummary* summary = &GetPlanningSummary(organisation);
    const CAIOrder none(organisation, summary, kNoOrder, CHexLocation::None());
    if (!summary || summary->GetTotalStrength() == 0 || posture == kNoOrder) {
        return none;
    }
    const CObjectiveTarget* target = nullptr;
    if (posture == kDefendExtreme || posture == kDefend) {
        target = ChooseDefenceObjective(side);
    } else if (IsDaylight()) {
        target = ChooseAttackObjective(side);
    }
    return target ? CAIOrder(organisation, summary, posture, target->m_hex) : none;
}

void CBattle::PlanOrders() {
    const int side = m_clock.m_side;
    // The enemy's distances as the battle now stands, whenever planning runs.
    FillDistanceGrid();
    // The side's organisations summed up and the objectives scored and weighted.
    RebuildSummaries(side);
    BuildObjectiveTargets();
    ScoreObjectives(side);
    WeightObjectives(side);
    m_pendingOrders.RemoveAll();
    m_closingStepsDue = true;
    // An order for each top-level organisation, by posture.
    const int posture = PostureOf(m_aiValues[Index(side)]);
    bool enemyHoldsObjective = false;
    for (const CObjectiveTarget& target : m_objectiveTargets) {
        enemyHoldsObjective = enemyHoldsObjective || target.m_owner == OtherSide(side);
    }
    for (COobNode& node : m_oob.GetTopLevel()) {
        if (node.m_side != side || node.GetType() > kOobRegiment) {
            continue;
        }
        const CAIOrder* order = FindOrder(&node);
        // A taken attack target is planned again while there is something left to take.
        const bool taken =
            order && order->IsAttack() && !order->m_target.IsNone() &&
            GetOccupyingSide(order->m_target.m_column, order->m_target.m_row) == side &&
            posture != kNoOrder && enemyHoldsObjective;
        ::AppendOrder(m_pendingOrders,
                      order && !taken ? *order : MakeTopLevelOrder(&node, posture));
    }
}

// Distribution and issue.

bool CBattle::SplitOrder(const CAIOrder& order, CAIOrderList& subOrders) {
    subOrders.RemoveAll();
    const CAIOrder* stored = FindOrder(order.m_unit);
    const int storedType = stored ? stored->m_type : kNoOrder;
    const CHexLocation storedTarget = stored ? stored->m_target : CHexLocation::None();
    const bool changed = order.m_type != storedType || order.m_target != storedTarget;
    if (!order.m_unit || order.m_unit->GetType() > kOobRegiment) {
        return changed;
    }
    for (const CAIOrder& sub : GetOrderTable().GetOrders(order.m_unit->m_side)) {
        if (sub.m_unit && sub.m_unit->m_parent == order.m_unit) {
            ::AppendOrder(subOrders, sub);
        }
    }
    const auto& organisation = static_cast<const COrganisation&>(*order.m_unit);
    for (COobNode& child : organisation.m_children) {
        if (child.GetType() <= kOobRegiment && !FindOrder(&child)) {
            ::AppendOrder(subOrders, CAIOrder(&child, &GetPlanningSummary(&child), kNoOrder,
                                              CHexLocation::None()));
        }
    }
    return changed;
}

bool CBattle::NeedsReview(const CAIOrder& order) const {
    const CStackEntry& leader = order.m_leaderEntry;
    return leader.m_unit && IsCommanderLeader(leader.m_unit) && !leader.HasFlags(kAnonymousFlag) &&
           leader.m_unit != order.m_unit;
}

bool CBattle::NextOrderForReview(CAIOrder& order, CAIOrderList& subOrders) {
    // The pending orders, last first.
    while (CAIOrder* pending = m_pendingOrders.GetLast()) {
        CAIOrder next = *pending;
        // Split by the order's type, then the script's entries applied.
        bool changed = SplitOrder(next, subOrders);
        ApplyScriptEntries(next, changed);
        // The script's entries are spent: what they gave stays with the order under review.
        *pending = next;
        // An order a person must see stops here for review.
        if (NeedsReview(next)) {
            order = next;
            return true;
        }
        // Otherwise shared out among the sub-organisations and issued.
        DistributeOrder(next, subOrders, changed);
        IssuePendingOrder(next, subOrders);
    }
    // None left: the closing steps, once per planning.
    subOrders.RemoveAll();
    if (m_closingStepsDue) {
        m_closingStepsDue = false;
        RunClosingSteps();
    }
    return false;
}

void CBattle::IssuePendingOrder(const CAIOrder& order, const CAIOrderList& subOrders) {
    // Copies first: the caller may hand in the pending node itself.
    const CAIOrder issued = order;  // NOLINT(performance-unnecessary-copy-initialization)
    CAIOrderList subs;
    AppendOrderList(subs, subOrders);
    if (CAIOrder* last = m_pendingOrders.GetLast()) {
        m_pendingOrders.Remove(last);
    }
    ReplaceOrderAtFront(issued);
    AppendOrderList(m_pendingOrders, subs);
}

// Closing steps.

void CBattle::RunClosingSteps() {
    FillDistanceGridForSideToMove();
    SendArrivals();
    FallBackSpentOrganisations();
    if (m_clock.m_phase == kMovementPhase) {
        CounterAttack();
        ApplyUnitScriptEntries();
    }
}

void CBattle::SendArrivals() {
    const int side = m_clock.m_side;
    for (const CAIOrgSummary& summary : GetOrderTable().GetSummaries()) {
        if (!summary.m_arriving || summary.GetTotalStrength() == 0) {
            continue;
        }
        const CAIOrder* order = FindOrder(summary.m_node);
        if (order && order->m_type != kNoOrder) {
            continue;
        }
        int type = kDefend;
        CObjectiveTarget* target = ChooseDefenceObjective(side);
        if (!target) {
            type = kAttack;
            target = ChooseAttackObjective(side);
        }
        if (!target) {
            continue;
        }
        AddSaturated(target->m_support, summary.GetEffectiveTotal());
        ReplaceOrderAtEnd(CAIOrder(summary.m_node, &summary, type, target->m_hex));
    }
}

CHexLocation CBattle::FindFallBackHex(CHexLocation from) const {
    const int contact = m_aiParameters.m_contactDistance;
    CRandom random(GetSweepSeed());
    CHexLocation at = from;
    int distance = GetEnemyDistance(at);
    bool moved = false;
    // Each step leaves the enemy farther behind, so the walk ends by the grid's depth.
    while (distance < contact) {
        CHexLocation chosen = CHexLocation::None();
        int candidates = 0;
        for (int d : kDirections) {
            CHexLocation neighbour;
            if (m_map.GetNeighbour(d, at.m_column, at.m_row, neighbour) &&
                GetEnemyDistance(neighbour) > distance && TakesKthCandidate(++candidates, random)) {
                chosen = neighbour;
            }
        }
        if (chosen.IsNone()) {
            break;
        }
        at = chosen;
        distance = GetEnemyDistance(at);
        moved = true;
    }
    return moved ? at : CHexLocation::None();
}

void CBattle::FallBackSpentOrganisations() {
    const CAIParameters& parameters = m_aiParameters;
    const CAIOrgSummaryList& summaries = GetOrderTable().GetSummaries();
    for (const CAIOrgSummary* summary = summaries.GetLast(); summary;
         summary = summaries.GetPrevious(summary)) {
        const CHexLocation average = summary->GetAverageHex();
        CAIOrder* order = FindOrder(summary->m_node);
        if (summary->m_node->GetType() <= kOobDivision || average.IsNone() || !order) {
            continue;
        }
        const int threshold = summary->m_allMounted     ? parameters.m_mountedSpentHealth
                              : summary->m_allArtillery ? parameters.m_artillerySpentHealth
                                                        : parameters.m_spentHealth;
        const int health = summary->GetHealth();
        const bool extreme = order->m_type == kDefendExtreme || order->m_type == kAttackExtreme;
        const bool spent = extreme ? health == 0 : health < threshold;
        // A person's leader decides for his own troops.
        const CStackEntry& leader = order->m_leaderEntry;
        if (!spent || (IsCommanderLeader(leader.m_unit) && !leader.HasFlags(kAnonymousFlag))) {
            continue;
        }
        const int here = GetEnemyDistance(average);
        if (here >= parameters.m_contactDistance ||
            !(order->m_type == kNoOrder || average == order->m_target ||
              GetEnemyDistance(order->m_target) < here)) {
            continue;
        }
        const CHexLocation back = FindFallBackHex(average);
        if (!back.IsNone()) {
            order->SetTarget(order->m_type == kNoOrder ? kDefend : order->m_type, back);
        }
    }
}

void CBattle::CounterAttack() {
    const CObjectiveTarget* threatened = ChooseDefenceObjective(m_clock.m_side);
    if (!threatened || threatened->m_support >= 0) {
        return;
    }
    CAIOrder* nearest = nullptr;
    int nearestDistance = std::numeric_limits<int>::max();
    for (CAIOrder& order : GetOrderTable().GetOrders(m_clock.m_side)) {
        if (order.m_type != kNoOrder || !order.m_unit || order.m_unit->GetType() != kOobRegiment ||
            !order.m_leaderEntry.HasFlags(kPlacedLeaderFlag) || order.m_leaderHex.IsNone()) {
            continue;
        }
        const int distance = HexDistance(order.m_leaderHex, threatened->m_hex);
        if (distance < nearestDistance) {
            nearest = &order;
            nearestDistance = distance;
        }
    }
    if (nearest) {
        nearest->SetTarget(kAttack, threatened->m_hex);
    }
}
