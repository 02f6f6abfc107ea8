#include "engine/battle/BattleZoneOfControl.h"

CBattleZoneOfControl::~CBattleZoneOfControl() = default;
