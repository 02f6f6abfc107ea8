// CBattle: layer 25, the battle object itself, with the computer opponent's control modes.
#pragma once

#include "ai/BattleAIMovement.h"

class CBattle : public CBattleAIMovement {
public:
    CBattle() = default;
    ~CBattle() override;
};
