// CBattleMorale: layer 12 of the battle object: morale, disruption, rout and rally.
#pragma once

#include "engine/battle/BattleFire.h"

class CBattleMorale : public CBattleFire {
public:
    CBattleMorale() = default;
    ~CBattleMorale() override;
};
