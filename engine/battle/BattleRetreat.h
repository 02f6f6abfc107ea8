// CBattleRetreat: layer 8 of the battle object: retreat.
#pragma once

#include "engine/battle/BattleMovement.h"

class CBattleRetreat : public CBattleMovement {
public:
    CBattleRetreat() = default;
    ~CBattleRetreat() override;
};
