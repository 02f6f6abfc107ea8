// CBattlePathFinder: layer 19 of the battle object: path finding.
#pragma once

#include "engine/battle/BattlePhases.h"

class CBattlePathFinder : public CBattlePhases {
public:
    CBattlePathFinder() = default;
    ~CBattlePathFinder() override;
};
