/*
 * Changes the state of single stack entries on the editor's command and splits a leader into two
 * entries. One dispatcher picks a helper for each edit, and the helpers decide for themselves
 * whether the entry qualifies: leaders ignore fatigue, disruption and rout, and only combat units
 * have ammunition levels. For leaders the strength edits move flags instead of numbers. Splitting
 * works on the hex's stack as well as the entry, so it stands apart from the dispatcher.
 */
#include "scenario_editor/lines/EntryEdits.h"

#include <algorithm>
#include <memory>

#include "engine/OobNode.h"
#include "engine/Saturate.h"

namespace {

int FullStrength(const CStackEntry& entry) {
    // An entry without a unit counts as 0, so an increase does not raise a strength of 0 or more.
    return entry.m_unit ? entry.m_unit->GetStrength() : 0;
}

void IncreaseStrength(CStackEntry& entry, int step) {
    if (entry.IsLeader()) {
        // Each step up moves a leader one stage, from anonymous to plain to commanding above; at
        // the top a further step changes nothing.
        if (entry.HasFlags(kAnonymousFlag)) {
            entry.ClearFlags(kAnonymousFlag);
        } else {
            entry.SetFlags(kCommandsAboveFlag);
        }
        return;
    }
    // An entry a file gave more than full strength keeps it: an increase never lowers.
    const int full = FullStrength(entry);
    if (entry.m_strength < full) {
        AddSaturated(entry.m_strength, step);
        // With full strength 300, an entry at 295 raised by 10 reaches 305 and is cut back to 300.
        entry.m_strength = std::min(entry.m_strength, full);
    }
}

void DecreaseStrength(CStackEntry& entry, int step) {
    if (entry.IsLeader()) {
        // The same stages in reverse: commanding above is dropped first, and only a further step
        // makes the leader anonymous.
        if (entry.HasFlags(kCommandsAboveFlag)) {
            entry.ClearFlags(kCommandsAboveFlag);
        } else {
            entry.SetFlags(kAnonymousFlag);
        }
        return;
    }
    AddSaturated(entry.m_strength, -step);
    // The floor is 1, not 0, so an edit never leaves a unit without men: 5 lowered by 10 gives -5
    // and ends at 1.
    entry.m_strength = std::max(entry.m_strength, 1);
}

void ChangeFatigue(CStackEntry& entry, int change, int maxFatigue) {
    if (entry.IsLeader()) {
        return;
    }
    if (change > 0) {
        // Fatigue already at or above the maximum is left as it is, so an increase never lowers
        // it.
        if (entry.m_fatigue < maxFatigue) {
            AddSaturated(entry.m_fatigue, change);
            entry.m_fatigue = std::min(entry.m_fatigue, maxFatigue);
        }
    } else {
        AddSaturated(entry.m_fatigue, change);
        // Fatigue 4 changed by -10 gives -6 and ends at 0.
        entry.m_fatigue = std::max(entry.m_fatigue, 0);
    }
}

void ToggleDisrupted(CStackEntry& entry) {
    if (entry.IsLeader()) {
        return;
    }
    if (entry.HasFlags(kDisruptedFlag)) {
        entry.ClearFlags(kDisruptedFlag);
    } else {
        entry.SetFlags(kDisruptedFlag);
        // Disrupted and routed exclude each other here: setting one clears the other.
        entry.ClearFlags(kRoutedFlag);
    }
}

void ToggleRout(CStackEntry& entry) {
    if (entry.IsLeader()) {
        return;
    }
    if (entry.HasFlags(kRoutedFlag)) {
        entry.ClearFlags(kRoutedFlag);
    } else {
        // Routing also sets the formation flag and ends extended order. Switching rout off again
        // clears only the rout flag, so toggling twice does not restore the earlier state.
        entry.SetFlags(kRoutedFlag | kFormationFlag);
        entry.ClearFlags(kDisruptedFlag | kExtendedOrderFlag);
    }
}

void DecreaseAmmo(CStackEntry& entry) {
    if (!entry.IsCombatUnit()) {
        return;
    }
    // Ammunition goes down from full (neither flag) to low to none, and an entry with none stays
    // there. The low flag is cleared on the last step so that only one of the two remains.
    if (entry.HasFlags(kLowAmmoFlag)) {
        entry.ClearFlags(kLowAmmoFlag);
        entry.SetFlags(kNoAmmoFlag);
    } else if (!entry.HasFlags(kNoAmmoFlag)) {
        entry.SetFlags(kLowAmmoFlag);
    }
}

void IncreaseAmmo(CStackEntry& entry) {
    if (!entry.IsCombatUnit()) {
        return;
    }
    // No ammunition is looked at first, so that an entry a file gave both flags gains a level.
    if (entry.HasFlags(kNoAmmoFlag)) {
        entry.ClearFlags(kNoAmmoFlag);
        entry.SetFlags(kLowAmmoFlag);
    } else {
        // Low becomes full; an entry already full has no flag to clear and stays unchanged.
        entry.ClearFlags(kLowAmmoFlag);
    }
}

void Toggle(CStackEntry& entry, std::uint32_t bit) {
    if (entry.HasFlags(bit)) {
        entry.ClearFlags(bit);
    } else {
        entry.SetFlags(bit);
    }
}

}  // namespace

void ApplyEntryEdit(CStackEntry& entry, EntryEdit edit, int step, int maxFatigue) {
    switch (edit) {
        case EntryEdit::kIncreaseStrength:
            IncreaseStrength(entry, step);
            break;
        case EntryEdit::kDecreaseStrength:
            DecreaseStrength(entry, step);
            break;
        case EntryEdit::kIncreaseFatigue:
            ChangeFatigue(entry, step, maxFatigue);
            break;
        case EntryEdit::kDecreaseFatigue:
            // One helper serves both directions, the sign of the change choosing between the upper
            // and the lower limit.
            ChangeFatigue(entry, -step, maxFatigue);
            break;
        case EntryEdit::kToggleDisrupted:
            ToggleDisrupted(entry);
            break;
        case EntryEdit::kToggleRout:
            ToggleRout(entry);
            break;
        case EntryEdit::kDecreaseAmmo:
            DecreaseAmmo(entry);
            break;
        case EntryEdit::kIncreaseAmmo:
            IncreaseAmmo(entry);
            break;
        case EntryEdit::kToggleFixed:
            Toggle(entry, kFixedFlag);
            break;
        case EntryEdit::kToggleBoats:
            Toggle(entry, kAboardFlag);
            break;
    }
}

bool SplitLeader(CStackGrid& stacks, int column, int row,
                 const std::vector<CStackEntry*>& selected) {
    const auto leader = std::find_if(selected.begin(), selected.end(), [](const CStackEntry* e) {
        return e->IsLeader() && !e->HasFlags(kAnonymousFlag);
    });
    if (leader == selected.end()) {
        return false;
    }
    CStackEntry* original = *leader;
    // Placing the copy notes the hex, whose leader now commands another level.
    original->SetFlags(kCommandsAboveFlag);
    // The copy is built from the unit alone, so flags set on the original, including the one just
    // added, do not pass to it.
    auto copy = std::make_unique<CStackEntry>(original->m_unit);
    copy->SetFlags(kAnonymousFlag);
    // Inserting after the original's predecessor puts the copy directly before the original.
    stacks.InsertAfter(column, row, stacks.At(column, row).GetPrevious(original), std::move(copy));
    return true;
}
