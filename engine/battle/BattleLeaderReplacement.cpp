#include "engine/battle/BattleLeaderReplacement.h"

CBattleLeaderReplacement::~CBattleLeaderReplacement() = default;
