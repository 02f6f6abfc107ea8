#include "engine/battle/BattlePhases.h"

CBattlePhases::~CBattlePhases() = default;
