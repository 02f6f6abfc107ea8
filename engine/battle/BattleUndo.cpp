#include "engine/battle/BattleUndo.h"

CBattleUndo::~CBattleUndo() = default;
