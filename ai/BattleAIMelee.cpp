#include "ai/BattleAIMelee.h"

CBattleAIMelee::~CBattleAIMelee() = default;
