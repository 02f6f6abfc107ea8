#include "engine/battle/BattlePathFinder.h"

CBattlePathFinder::~CBattlePathFinder() = default;
