#include "engine/battle/BattleMovement.h"

CBattleMovement::~CBattleMovement() = default;
