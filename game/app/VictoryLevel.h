// VictoryLevel: where a score falls among a scenario's four victory thresholds.
#pragma once

// The levels a battle ends at, from the measured side's point of view.
enum VictoryLevel : int {
    kMajorDefeat = 0,
    kMinorDefeat = 1,
    kDraw = 2,
    kMinorVictory = 3,
    kMajorVictory = 4,
};

// The level of `score` with the thresholds major defeat `t1`, minor defeat `t2`, minor victory
// `t3` and major victory `t4`: at most t1 is 0, at most t2 is 1, below t3 is 2, below t4 is 3,
// else 4. A score equal to a victory threshold already reaches it.
int GetVictoryLevel(int score, int t1, int t2, int t3, int t4);

// "Major Defeat", "Minor Defeat", "Draw", "Minor Victory" or "Major Victory"; empty for any
// other level.
const char* GetVictoryLevelName(int level);
