// CBattleIsolation: layer 17 of the battle object: isolation.
#pragma once

#include "engine/battle/BattleCommand.h"

class CBattleIsolation : public CBattleCommand {
public:
    CBattleIsolation() = default;
    ~CBattleIsolation() override;
};
