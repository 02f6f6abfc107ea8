// CBattleFatigue: layer 6 of the battle object: fatigue from fire and effort, and the fatigue
// level that fire, melee, morale and command read.
#pragma once

#include "engine/battle/BattleLeaderReplacement.h"

class CBattleFatigue : public CBattleLeaderReplacement {
public:
    CBattleFatigue() = default;
    ~CBattleFatigue() override;

    // 0 below 30, 1 below 60, else 2, whatever the maximum fatigue.
    static int GetFatigueLevel(const CStackEntry& entry);
    // Below the maximum the fatigue grows by the amount (twice that for militia), never past
    // the maximum; at the maximum the entry is marked for a morale check instead.
    void AddFatigue(CStackEntry& entry, int amount) const;
    // The fatigue a loss causes: the loss plus a random share of up to twice the loss (one draw).
    static int AddFireFatigue(int loss);
    // A combat unit or gun gets the fatigue and is marked as having received fire; every entry
    // is marked as exerted.
    void TakeFireFatigue(CStackEntry& entry, int amount) const;
    // TakeFireFatigue, and a combat unit or gun is marked for a morale check.
    void TakeFireFatigueWithCheck(CStackEntry& entry, int amount) const;
};
