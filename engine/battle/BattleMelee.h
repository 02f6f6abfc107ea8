// CBattleMelee: layer 13 of the battle object: melee.
#pragma once

#include "engine/battle/BattleMorale.h"

class CBattleMelee : public CBattleMorale {
public:
    CBattleMelee() = default;
    ~CBattleMelee() override;
};
