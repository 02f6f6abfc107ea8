// CBattleFire: layer 11 of the battle object: fire.
#pragma once

#include "engine/battle/BattleSpotting.h"

class CBattleFire : public CBattleSpotting {
public:
    CBattleFire() = default;
    ~CBattleFire() override;
};
