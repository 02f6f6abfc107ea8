// CBattleAIMelee: layer 22 of the battle object: the computer opponent's melee.
#pragma once

#include "ai/BattleAIOrders.h"

class CBattleAIMelee : public CBattleAIOrders {
public:
    CBattleAIMelee() = default;
    ~CBattleAIMelee() override;
};
