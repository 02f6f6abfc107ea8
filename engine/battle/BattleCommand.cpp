#include "engine/battle/BattleCommand.h"

CBattleCommand::~CBattleCommand() = default;
