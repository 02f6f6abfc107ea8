#include "engine/battle/BattleFatigue.h"

CBattleFatigue::~CBattleFatigue() = default;
