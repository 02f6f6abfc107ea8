#include "ai/BattleAIOrders.h"

#include <istream>
#include <ostream>

CBattleAIOrders::~CBattleAIOrders() = default;

bool CBattleAIOrders::ReadBattle(std::istream& in, bool newScenario) {
    return CBattlePhases::ReadBattle(in, newScenario);
}

bool CBattleAIOrders::WriteBattle(std::ostream& out) const {
    return CBattleBase::WriteBattle(out);
}
