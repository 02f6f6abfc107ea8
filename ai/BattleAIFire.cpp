#include "ai/BattleAIFire.h"

CBattleAIFire::~CBattleAIFire() = default;
