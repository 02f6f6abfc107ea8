#include "engine/battle/BattleMelee.h"

CBattleMelee::~CBattleMelee() = default;
