#include "engine/battle/BattleLineOfSight.h"

CBattleLineOfSight::~CBattleLineOfSight() = default;
