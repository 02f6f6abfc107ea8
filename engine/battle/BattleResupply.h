// CBattleResupply: layer 15 of the battle object: resupply.
#pragma once

#include "engine/battle/BattleAutoDefensiveFire.h"

class CBattleResupply : public CBattleAutoDefensiveFire {
public:
    CBattleResupply() = default;
    ~CBattleResupply() override;
};
