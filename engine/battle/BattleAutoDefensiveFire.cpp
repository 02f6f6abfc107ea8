#include "engine/battle/BattleAutoDefensiveFire.h"

CBattleAutoDefensiveFire::~CBattleAutoDefensiveFire() = default;
