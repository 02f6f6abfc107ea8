// Seeded random small battles stepped through one Movement phase of the computer: every step
// with a narrative changes the battle, and the phase ends by itself after a few steps per entry.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "ai/BattleAIMovement.h"
#include "tests/ai/MovementFixture.h"

namespace {

using namespace fixture::oob;

// Side 0's placeable nodes of orders.oob.
constexpr const char* kOwnPieces[] = {
    kGenTop,  kGenDiv,       kBrigMid, kColLow,  kFirstFoot,    kSecondFoot,   kMajAide,
    kHussars, kHorseBattery, kScouts,  kBattery, kBrigadeTrain, kDivisionFoot,
};
constexpr const char* kEnemyPieces[] = {kGenEnemy, kColEnemy, kEnemyFoot, kEnemySecondFoot};

// Everything the steps may change: every hex, the removed units and the waiting groups.
std::size_t BattleHash(const CBattle& battle) {
    std::ostringstream out;
    for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
            battle.WriteHex(out, CHexLocation(column, row));
        }
    }
    out << battle.m_removed.GetCount() << ' ' << battle.m_arrived[0].GetCount();
    return std::hash<std::string>{}(out.str());
}

// A scenario drawn from `seed`: some Forest, Water, roads and creeks, the pieces at random hexes
// with random facings and formations, objectives for both sides, and side 0 planned as an
// attacker or a defender.
void MakeScenario(CBattle& battle, int seed) {
    CRandom random(seed);
    const auto draw = [&random](int n) { return static_cast<int>(random.Next() * n); };
    CHexMap& map = battle.m_map;
    for (int i = 0; i < 12; ++i) {
        CHexRecord* hex = map.GetHexForEdit(draw(10), draw(10));
        hex->m_terrain = draw(3) == 0 ? kWater : kForest;
    }
    for (int i = 0; i < 10; ++i) {
        fixture::SetHexside(map, draw(10), draw(10), kDirections[draw(6)],
                            draw(2) == 0 ? kRoad : kCreek);
    }
    const auto placeAll = [&](const auto& pieces, int columnFrom, int columns) {
        for (const char* path : pieces) {
            if (draw(5) == 0) {
                continue;
            }
            const CHexLocation hex(columnFrom + draw(columns), draw(10));
            const std::uint32_t flags = draw(2) == 0 ? std::uint32_t{kFormationFlag} : 0U;
            fixture::Place(battle, path, hex, flags, kDirections[draw(6)]);
        }
    };
    placeAll(kOwnPieces, 0, 6);
    placeAll(kEnemyPieces, 6, 4);
    battle.m_objectives.At(2 + draw(3), draw(10)) = {10, 0};
    battle.m_objectives.At(6 + draw(4), draw(10)) = {10, 1};
    if (draw(3) == 0) {
        battle.m_objectives.At(0, draw(10)) = {-5, 0};  // an exit of side 0's
    }
    if (draw(2) == 0) {
        auto group = std::make_unique<CUnitGroupNode>();
        group->m_group.m_hex = CHexLocation(0, draw(10));
        AppendStackEntry(group->m_group.m_entries, fixture::Entry(battle.m_oob, kDivisionFoot));
        battle.GetArrivedList(0).Append(std::move(group));
    }
    battle.m_aiValues = {draw(2) == 0 ? 3 : 1, 1};
    battle.RecomputeSpotting();
    battle.SetAutomaticControl(0, false);
    CAIOrder order;
    CAIOrderList subOrders;
    for (int reviews = 0; battle.NextOrderForReview(order, subOrders) && reviews < 50; ++reviews) {
        battle.IssuePendingOrder(order, subOrders);
    }
}

// The entries of the side on the map and in its arrived groups.
int CountEntries(const CBattle& battle, int side) {
    int count = 0;
    for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
            if (battle.GetOccupyingSide(column, row) == side) {
                count += static_cast<int>(battle.GetStackList(column, row)->GetCount());
            }
        }
    }
    for (const CUnitGroupNode& group : battle.m_arrived[side]) {
        count += static_cast<int>(group.m_group.m_entries.GetCount());
    }
    return count;
}

TEST(BattleAIMovementTerminationTest, EveryStepChangesTheBattleAndThePhaseEndsByItself) {
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // Every other scenario turns and changes formation for nothing.
        CBattle battle;
        ASSERT_TRUE(fixture::LoadMovementBattle(battle, "ai-movement-termination", 10, 10,
                                                seed % 2 ? "movement.pdt" : "movement-free.pdt"));
        SetRandomSeed(seed);
        MakeScenario(battle, seed);
        // Far more than any entry can do in a phase: moving, re-forming and turning a few times.
        const int bound = 20 * CountEntries(battle, 0) + 100;
        int steps = 0;
        for (;;) {
            const std::size_t before = BattleHash(battle);
            const fixture::CMovementStep step = fixture::Step(battle);
            if (step.m_narrative.empty()) {
                break;
            }
            ++steps;
            ASSERT_NE(BattleHash(battle), before) << "step " << steps << ": " << step.m_narrative;
            ASSERT_LT(steps, bound);
        }
    }
}

}  // namespace
