/*
 * Adds one entry's current strength to an organisation's totals, counting 0 for leaders, wagons
 * and other kinds.
 */
#include "engine/StrengthTally.h"

#include "engine/OobNode.h"
#include "engine/Saturate.h"
#include "engine/StackEntry.h"

void CStrengthTally::Add(const CStackEntry& entry) {
    const int arm = entry.GetArm();
    const int strength = (entry.IsGun() || (arm >= kArmInfantry && arm <= kArmHorseArtillery))
                             ? entry.m_strength
                             : 0;
    // Strengths come from files: the totals saturate.
    AddSaturated(m_total, strength);
    // HasFlags is true for either bit, so an entry with both counts once.
    if (entry.HasFlags(kDisruptedFlag | kRoutedFlag)) {
        AddSaturated(m_disordered, strength);
    }
}
