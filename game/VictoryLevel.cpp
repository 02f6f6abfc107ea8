/*
 * Rates every result as kDraw and names every level with an empty string.
 */
#include "game/VictoryLevel.h"

int GetVictoryLevel(int, int, int, int, int) {
    return kDraw;
}

const char* GetVictoryLevelName(int) {
    return "";
}
