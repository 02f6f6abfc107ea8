#include "ai/BattleAIMovement.h"

#include <istream>
#include <ostream>

CBattleAIMovement::~CBattleAIMovement() = default;

bool CBattleAIMovement::ReadBattle(std::istream& in, bool newScenario) {
    return CBattleAIOrders::ReadBattle(in, newScenario);
}

bool CBattleAIMovement::WriteBattle(std::ostream& out) const {
    return CBattleAIOrders::WriteBattle(out);
}
