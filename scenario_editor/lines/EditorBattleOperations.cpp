/*
 * Edits and checks a whole battle for the scenario editor, and answers with text for the user
 * where there is something to report. Placing an entry tests the side first, then the counter
 * limit, then puts the entry in the hex and tests the men limit, taking it out again on refusal.
 * The strength reset and the leader report share one walk over map and reinforcements, so both
 * reach the same entries in the same order.
 */
#include "scenario_editor/lines/EditorBattleOperations.h"

#include <vector>

#include "ai/Battle.h"
#include "engine/GameClock.h"
#include "engine/OobNode.h"

namespace {

constexpr const char* kMixedSides = "Cannot mix units from different sides in same hex";
constexpr const char* kStackLimit = "Placement exceeds maximum stack limitation";

// Calls `visit` for every entry on the map (columns outer, rows inner, stack order), then for
// every entry of every reinforcement group in list order.
template <class Battle, class Visit>
void ForEachScenarioEntry(Battle& battle, Visit visit) {
    for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
            for (CStackEntry* entry = battle.GetStack(column, row); entry; entry = entry->m_next) {
                visit(*entry);
            }
        }
    }
    for (CReinforcementGroup& group : battle.m_reinforcements) {
        for (CStackEntry& entry : group.m_entries) {
            visit(entry);
        }
    }
}

}  // namespace

CText CheckPlacement(CBattle& battle, const CStackEntry& entry, int column, int row) {
    const int occupier = battle.GetOccupyingSide(column, row);
    // A negative occupier means that no side holds the hex, so the comparison is skipped and
    // either side may enter.
    if (occupier >= 0 && entry.GetSide() == OtherSide(occupier)) {
        return kMixedSides;
    }
    const bool limited = !battle.IsExitHex(column, row);
    // The count is taken before the entry goes in, hence >=: with a limit of 8, a hex holding 7 is
    // accepted here and one holding 8 is refused.
    if (limited && battle.CountNonLeaders(column, row) >= battle.m_parameters.GetMaxCounters()) {
        return kStackLimit;
    }
    CStackEntry* placed = battle.PlaceEntry(entry, column, row);
    if (!placed) {
        return kStackLimit;
    }
    // The men limit is checked with the entry in the hex, so that its strength counts exactly as
    // the hex's strength counts every other entry.
    if (limited && battle.GetHexStrength(column, row) > battle.m_parameters.GetMaxStacking()) {
        // Removes the placed entry, not the caller's `entry`, so that a refusal leaves nothing
        // extra in the stack.
        battle.m_stacks.Remove(column, row, placed);
        return kStackLimit;
    }
    return {};
}

void RestoreUnits(CBattle& battle) {
    ForEachScenarioEntry(battle, [](CStackEntry& entry) {
        // An entry without a unit has no full strength to take, so it keeps the strength it has.
        if (entry.m_unit) {
            entry.m_strength = entry.m_unit->GetStrength();
        }
    });
}

CText ReportDuplicateLeaders(const CBattle& battle) {
    std::vector<const CStackEntry*> commanders;
    ForEachScenarioEntry(battle, [&commanders](const CStackEntry& entry) {
        // IsLeader is tested first because the next condition uses m_unit without a null check.
        if (entry.IsLeader() &&
            (entry.m_unit->IsFirstChild() || entry.HasFlags(kCommandsAboveFlag))) {
            commanders.push_back(&entry);
        }
    });
    CText lines;
    for (std::size_t first = 0; first < commanders.size(); ++first) {
        const COobNode* organisation = commanders[first]->GetOrganisation();
        // Each pair is compared once, so three commanders of one organisation give three lines:
        // first and second, first and third, second and third.
        for (std::size_t second = first + 1; second < commanders.size(); ++second) {
            if (organisation && commanders[second]->GetOrganisation() == organisation) {
                lines += "   " + commanders[first]->GetName() + " and " +
                         commanders[second]->GetName() + " in " + organisation->GetName() + "\n";
            }
        }
    }
    if (lines.IsEmpty()) {
        return {};
    }
    return "The following leaders are duplicate:\n" + lines;
}
