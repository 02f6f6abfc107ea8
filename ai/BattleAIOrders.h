// CBattleAIOrders: layer 21 of the battle object: the computer opponent's orders.
#pragma once

#include "engine/battle/BattleColumnMovement.h"

class CBattleAIOrders : public CBattleColumnMovement {
public:
    CBattleAIOrders() = default;
    ~CBattleAIOrders() override;
};
