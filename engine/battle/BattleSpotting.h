// CBattleSpotting: layer 10 of the battle object: spotting and fog of war.
#pragma once

#include "engine/battle/BattleLineOfSight.h"

class CBattleSpotting : public CBattleLineOfSight {
public:
    CBattleSpotting() = default;
    ~CBattleSpotting() override;
};
