// VictoryLevelText: a victory level as the bid dialogs show it.
#pragma once

#include "engine/Text.h"

// "Draw" alone for level 2; otherwise the side's name, a blank and the level's name ("Major
// Defeat", "Minor Defeat", "Minor Victory", "Major Victory"). Empty for a level outside 0-4.
CText FormatVictoryLevel(int side, int level);
