// The scenario editor's direct edits of one stack entry's strength, fatigue, states, ammunition,
// fixed state and boats, and the splitting of a leader. No rule of play applies to them.
#pragma once

#include <vector>

#include "engine/StackEntry.h"
#include "engine/StackGrid.h"

// The edits that act on each selected entry in turn.
enum class EntryEdit {
    kIncreaseStrength,
    kDecreaseStrength,
    kIncreaseFatigue,
    kDecreaseFatigue,
    kToggleDisrupted,
    kToggleRout,
    kDecreaseAmmo,
    kIncreaseAmmo,
    kToggleFixed,
    kToggleBoats,
};

// Applies one edit with `step` (1, or 10 while Alt is held). Strength stays between 1 and the
// unit's full strength (an entry above full strength is not lowered by an increase), fatigue
// between 0 and `maxFatigue`; leaders step through anonymous, plain and commanding above.
void ApplyEntryEdit(CStackEntry& entry, EntryEdit edit, int step, int maxFatigue);

// Splits the first of `selected` (in order) that is a leader and not anonymous: it comes to
// command the level above, and an anonymous entry made from the same unit goes into the hex's
// stack just before it. Answers false, with nothing changed, when there is no such leader. The
// entries must stand in the hex (column, row) of `stacks`.
bool SplitLeader(CStackGrid& stacks, int column, int row,
                 const std::vector<CStackEntry*>& selected);
