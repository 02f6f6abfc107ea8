/*
 * Keeps the fatigue of entries and the marks that go with it. AddFireFatigue turns a loss into an
 * amount, and the TakeFireFatigue methods pass that amount through AddFatigue and set the flags.
 */
#include "engine/battle/BattleFatigue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/OobNode.h"
#include "engine/Random.h"
#include "engine/battle/RuleArithmetic.h"

CBattleFatigue::~CBattleFatigue() = default;

int CBattleFatigue::GetFatigueLevel(const CStackEntry& entry) {
    if (entry.m_fatigue < 30) {
        return 0;
    }
    return entry.m_fatigue < 60 ? 1 : 2;
}

void CBattleFatigue::AddFatigue(CStackEntry& entry, int amount) const {
    const int maximum = m_parameters.GetMaxFatigue();
    if (entry.m_fatigue >= maximum) {
        entry.SetFlags(kMoraleCheckFlag);
        return;
    }
    const long long added = (entry.m_unit && entry.m_unit->IsMilitia()) ? 2LL * amount : amount;
    // From 95 with a maximum of 100, militia given 5 would reach 105 and stops at 100 unmarked;
    // the next call finds it at the maximum and marks it.
    entry.m_fatigue = SaturateToInt(std::min<long long>(entry.m_fatigue + added, maximum));
}

int CBattleFatigue::AddFireFatigue(int loss) {
    // The added 1 lets the share reach twice the loss: a loss of 3 gives 0 to 6 more, a loss of 0
    // gives nothing.
    const double share = std::floor(RandomReal() * (2.0 * loss + 1.0));
    return SaturateToInt(static_cast<long long>(loss) + static_cast<long long>(share));
}

void CBattleFatigue::TakeFireFatigue(CStackEntry& entry, int amount) const {
    if (entry.IsCombatUnit() || entry.IsGun()) {
        AddFatigue(entry, amount);
        entry.SetFlags(kReceivedFireFlag);
    }
    entry.SetFlags(kExertedFlag);
}

void CBattleFatigue::TakeFireFatigueWithCheck(CStackEntry& entry, int amount) const {
    TakeFireFatigue(entry, amount);
    if (entry.IsCombatUnit() || entry.IsGun()) {
        entry.SetFlags(kMoraleCheckFlag);
    }
}
