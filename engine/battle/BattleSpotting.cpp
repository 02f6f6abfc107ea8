#include "engine/battle/BattleSpotting.h"

CBattleSpotting::~CBattleSpotting() = default;
