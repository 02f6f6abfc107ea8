#include "ai/BattleAIOrders.h"

CBattleAIOrders::~CBattleAIOrders() = default;
