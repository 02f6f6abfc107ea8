#include "engine/battle/BattleResupply.h"

CBattleResupply::~CBattleResupply() = default;
