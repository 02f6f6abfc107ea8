#include "ai/BattleAIMovement.h"

CBattleAIMovement::~CBattleAIMovement() = default;
