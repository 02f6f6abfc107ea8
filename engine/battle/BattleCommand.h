// CBattleCommand: layer 16 of the battle object: command control.
#pragma once

#include "engine/battle/BattleResupply.h"

class CBattleCommand : public CBattleResupply {
public:
    CBattleCommand() = default;
    ~CBattleCommand() override;
};
