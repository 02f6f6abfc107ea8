// CBattleUndo: layer 3 of the battle object: undoing moves.
#pragma once

#include "engine/battle/BattleParameters.h"

class CBattleUndo : public CBattleParameters {
public:
    CBattleUndo() = default;
    ~CBattleUndo() override;
};
