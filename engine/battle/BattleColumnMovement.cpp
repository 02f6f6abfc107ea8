#include "engine/battle/BattleColumnMovement.h"

CBattleColumnMovement::~CBattleColumnMovement() = default;
