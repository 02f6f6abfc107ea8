#include "engine/battle/BattleRetreat.h"

CBattleRetreat::~CBattleRetreat() = default;
