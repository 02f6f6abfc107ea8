// Helpers for tests of the computer's movement: a 10 x 10 battle over movement.oob (orders.oob
// with a gunboat) in side 0's Movement phase by day, with the movement layer's inner rules
// reachable.
#pragma once

#include <string>
#include <string_view>

#include "tests/ai/AIFixture.h"

namespace fixture {

// movement.oob: the nodes of orders.oob (fixture::oob) and side 0's gunboat.
inline constexpr const char* kGunboat = "1.3";

// The battle with the movement layer's protected rules opened for tests.
class CMovementBattle : public CBattle {
public:
    using CBattleAIMovement::ChooseSlot;
    using CBattleAIMovement::FindNearestOwnHex;
};

// One step's narrative and hexes.
struct CMovementStep {
    std::string m_narrative;
    std::vector<CHexLocation> m_hexes;
};

inline CMovementStep Step(CBattle& battle) {
    CMoveStepReport told;
    battle.DoMovementStep(told);
    CMovementStep step{told.m_narrative.str(), {}};
    for (const CHexListNode& node : told.m_hexes) {
        step.m_hexes.push_back(node.m_hex);
    }
    return step;
}

// Loads a `width` x `height` open battle (every hex Clear) with tests/ai/fixtures/movement.pdt
// (or the given parameter fixture of that folder), side 0 to move in its Movement phase at noon,
// every generator seeded.
inline bool LoadMovementBattle(CBattle& battle, std::string_view name, int width = 10,
                               int height = 10, std::string_view parameters = "movement.pdt") {
    CHexMap map;
    if (!map.Resize(width, height) ||
        !LoadBattleWithMap(battle, name, map, AIFixturePath("movement.oob"),
                           AIFixturePath(parameters))) {
        return false;
    }
    battle.m_clock.m_time = CGameTime(1778, 6, 14, 12, 0);
    battle.m_clock.m_side = 0;
    battle.m_clock.m_phase = kMovementPhase;
    battle.m_artilleryAmmunition = {100, 100};
    // Paths, automatic fire and the facing draws from fixed generators.
    battle.m_tieRandom->SetSeed(1);
    battle.m_choiceRandom->SetSeed(1);
    SetRandomSeed(1);
    return true;
}

// The order of the node for side 0 with its area and leader from the map, alone at the front
// of the orders with the cursor on it; the distance grid filled for side 0.
inline CAIOrder* GiveOrder(CBattle& battle, const char* path, int type, CHexLocation target) {
    battle.FillDistanceGrid();
    CAIOrder order;
    order.m_unit = battle.m_oob.FindByPath(path);
    order.m_type = type;
    order.m_target = target;
    battle.ReplaceOrderAtFront(order);
    battle.RefreshOrderAreas(0);
    CAIOrder* given = battle.FindOrder(order.m_unit);
    if (given && !given->m_area.IsEmpty()) {
        given->SetTarget(type, target);
    }
    battle.RestartCursor();
    return given;
}

}  // namespace fixture
