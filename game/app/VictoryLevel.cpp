/*
 * Grades a score by testing the thresholds from the lowest up and names the grade. The first match
 * wins, so the thresholds must be given in ascending order.
 */
#include "game/app/VictoryLevel.h"

int GetVictoryLevel(int score, int t1, int t2, int t3, int t4) {
    if (score <= t1) {
        return kMajorDefeat;
    }
    if (score <= t2) {
        return kMinorDefeat;
    }
    // The test is strict here but not above: with 10, 20, 30 and 40, a score of 20 is a minor
    // defeat, 21 a draw and 30 a minor victory.
    if (score < t3) {
        return kDraw;
    }
    if (score < t4) {
        return kMinorVictory;
    }
    return kMajorVictory;
}

const char* GetVictoryLevelName(int level) {
    switch (level) {
        case kMajorDefeat:
            return "Major Defeat";
        case kMinorDefeat:
            return "Minor Defeat";
        case kDraw:
            return "Draw";
        case kMinorVictory:
            return "Minor Victory";
        case kMajorVictory:
            return "Major Victory";
        default:
            return "";
    }
}
