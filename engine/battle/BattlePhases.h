// CBattlePhases: layer 18 of the battle object: the phase driver.
#pragma once

#include "engine/battle/BattleIsolation.h"

class CBattlePhases : public CBattleIsolation {
public:
    CBattlePhases() = default;
    ~CBattlePhases() override;
};
