#include "engine/battle/BattleIsolation.h"

CBattleIsolation::~CBattleIsolation() = default;
