#include "engine/battle/BattleFire.h"

CBattleFire::~CBattleFire() = default;
