// CBattleColumnMovement: layer 20 of the battle object: column movement.
#pragma once

#include "engine/battle/BattlePathFinder.h"

class CBattleColumnMovement : public CBattlePathFinder {
public:
    CBattleColumnMovement() = default;
    ~CBattleColumnMovement() override;
};
