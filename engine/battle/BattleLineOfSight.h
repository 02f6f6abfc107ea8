// CBattleLineOfSight: layer 9 of the battle object: line of sight.
#pragma once

#include "engine/battle/BattleRetreat.h"

class CBattleLineOfSight : public CBattleRetreat {
public:
    CBattleLineOfSight() = default;
    ~CBattleLineOfSight() override;
};
