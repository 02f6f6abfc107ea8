#include "engine/battle/BattleMorale.h"

CBattleMorale::~CBattleMorale() = default;
