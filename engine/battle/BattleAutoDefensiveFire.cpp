#include "engine/battle/BattleAutoDefensiveFire.h"

#include <algorithm>
#include <cmath>

#include "engine/HexMath.h"
#include "engine/OobNode.h"
#include "engine/battle/RuleArithmetic.h"

namespace {

// Hexes this far from the action may fire at it.
constexpr int kAutoFireRadius = 20;
// The least distance out to which artillery and other units fire by themselves.
constexpr int kArtilleryLeastRange = 4;
constexpr int kInfantryLeastRange = 2;
// The range settings.
constexpr int kMedium = 1;
constexpr int kMaximum = 2;

}  // namespace

CBattleAutoDefensiveFire::CBattleAutoDefensiveFire() : m_choiceRandom(NewRandom()) {}

CBattleAutoDefensiveFire::~CBattleAutoDefensiveFire() = default;

int CBattleAutoDefensiveFire::GetAutoFireRange(const CStackEntry& unit) const {
    if (!unit.m_unit) {
        return 0;
    }
    const bool artillery = unit.IsArtilleryOrGun();
    const int longest = GetMaxRange(unit.m_unit->GetWeapon());
    const int least = artillery ? kArtilleryLeastRange : kInfantryLeastRange;
    const int side = unit.GetSide();
    const int setting = (side == 0 || side == 1)
                            ? m_adfLevels[static_cast<std::size_t>((artillery ? 2 : 0) + side)]
                            : 0;
    if (setting >= kMaximum) {
        return longest;
    }
    if (setting == kMedium) {
        return least + static_cast<int>(std::floor(RandomReal() * (longest - least + 1)));
    }
    return least;
}

bool CBattleAutoDefensiveFire::IsAutoFirer(const CStackEntry& entry, CHexLocation from,
                                           CHexLocation target, int distance) {
    return entry.IsCombatUnit() && !entry.HasFlags(kFiredAutomaticallyFlag) &&
           CanUnitFireAt(entry, from, target, false, false) && GetAutoFireRange(entry) >= distance;
}

bool CBattleAutoDefensiveFire::WeaponReaches(const CStackEntry& entry, int distance) const {
    const char weapon = entry.m_unit ? entry.m_unit->GetWeapon() : ' ';
    return weapon == ' ' || m_parameters.GetFireValue(weapon, distance) != 0;
}

bool CBattleAutoDefensiveFire::CheckAutoFire(int column, int row) {
    // Only in unphased play, at a hex that one side holds.
    if (IsPhasedPlay()) {
        return false;
    }
    m_clearedMarks.RemoveAll();
    const CHexLocation target(column, row);
    m_autoFiringHex = CHexLocation::None();
    m_autoTargetHex = target;
    const int holder = GetOccupyingSide(column, row);
    if (holder != 0 && holder != 1) {
        return false;
    }
    const int enemy = OtherSide(holder);
    // Whether the enemy has spotted the hex is settled as late as it may be: a hex that some
    // enemy unit could fire at from where it stands is spotted by that unit, and asking the
    // whole map costs far more than the search. Until a firer is found nothing is drawn, so the
    // draws are those of asking first.
    bool spotted = m_seen[static_cast<std::size_t>(enemy)].At(column, row) == 1;
    // Each hex that could fire is accepted with a chance that falls with distance and with
    // every shot already found; one of the accepted ones is kept.
    const CHexBox box = m_map.GetBoxAround(column, row, kAutoFireRadius);
    bool marked = false;  // some unit around has fired by itself
    const CHexLocation accepted = FindFiringHex(target, enemy, box, spotted, marked);
    // A hex that fires makes the next automatic fire less likely.
    if (!accepted.IsNone()) {
        m_repeatDivisor += 2;
        return ChooseFirer(accepted, target);
    }
    // Nothing to reset needs no answer to whether the hex was spotted.
    if ((m_repeatDivisor == 1 && !marked) || !(spotted || IsSpottedBy(column, row, enemy))) {
        return false;
    }
    m_repeatDivisor = 1;
    ClearFiredMarks(box);
    return false;
}

CHexLocation CBattleAutoDefensiveFire::FindFiringHex(CHexLocation target, int enemy, CHexBox box,
                                                     bool& spotted, bool& marked) {
    CHexLocation accepted = CHexLocation::None();
    int acceptedCount = 0;
    // Kept in locals through the scan, so that the compiler need not store them at every hex.
    bool anyMarked = marked;
    bool anySpotted = spotted;
    // Every step of the computer's walks asks this of a box of some 1,700 hexes, most of them
    // empty: each column's cells are read in a row.
    const int lastColumn = std::min(box.m_maxColumn, m_stacks.GetWidth() - 1);
    const int lastRow = std::min(box.m_maxRow, m_stacks.GetHeight() - 1);
    if (box.m_minRow > lastRow) {
        return accepted;
    }
    const std::vector<CStackList>& grid = m_stacks.Cells();
    const std::size_t height = static_cast<std::size_t>(m_stacks.GetHeight());
    for (int c = box.m_minColumn; c <= lastColumn; ++c) {
        const CStackList* cell =
            &grid[static_cast<std::size_t>(c) * height + static_cast<std::size_t>(box.m_minRow)];
        for (int r = box.m_minRow; r <= lastRow; ++r, ++cell) {
            const CStackEntry* top = cell->GetFirst();
            if (!top) {
                continue;
            }
            for (const CStackEntry* entry = top; entry && !anyMarked; entry = entry->m_next) {
                anyMarked = entry->HasFlags(kFiredAutomaticallyFlag);
            }
            if (top->GetSide() != enemy) {
                continue;
            }
            const CHexLocation from(c, r);
            const int distance = HexDistance(from, target);
            if (!HexMayFire(*top, from, target, distance, anySpotted)) {
                continue;
            }
            const double chance = 1.0 / ((distance + 1.0) * m_repeatDivisor);
            if (RandomReal() < chance && TakesKthCandidate(++acceptedCount, *m_choiceRandom)) {
                accepted = from;
            }
        }
    }
    marked = anyMarked;
    spotted = anySpotted;
    return accepted;
}

bool CBattleAutoDefensiveFire::HexMayFire(const CStackEntry& top, CHexLocation from,
                                          CHexLocation target, int distance, bool& spotted) {
    // The hex-level test (with its line of sight) only once some unit could fire.
    bool hexTested = false;
    for (const CStackEntry* entry = &top; entry; entry = entry->m_next) {
        // The reach is asked before the kind: most units around are out of it.
        if (entry->HasFlags(kFiredAutomaticallyFlag) || !WeaponReaches(*entry, distance) ||
            !entry->IsCombatUnit() || !CanUnitFireAt(*entry, from, target, false, false)) {
            continue;
        }
        if (!hexTested) {
            hexTested = true;
            if (!CanFireFromHex(from, target, false)) {
                return false;
            }
            spotted = true;
        }
        if (GetAutoFireRange(*entry) >= distance) {
            return true;
        }
    }
    return false;
}

void CBattleAutoDefensiveFire::ClearFiredMarks(const CHexBox& box) {
    for (int c = box.m_minColumn; c <= box.m_maxColumn; ++c) {
        for (int r = box.m_minRow; r <= box.m_maxRow; ++r) {
            bool cleared = false;
            for (CStackEntry* entry = GetStack(c, r); entry; entry = entry->m_next) {
                cleared = cleared || entry->HasFlags(kFiredAutomaticallyFlag);
                entry->ClearFlags(kFiredAutomaticallyFlag);
            }
            if (cleared) {
                m_clearedMarks.Append(CHexLocation(c, r));
            }
        }
    }
}

bool CBattleAutoDefensiveFire::ChooseFirer(CHexLocation from, CHexLocation target) {
    const int distance = HexDistance(from, target);
    const bool hexFires = CanFireFromHex(from, target, false);
    CStackEntry* firer = nullptr;
    int firerPosition = 0;
    int candidates = 0;
    int position = 0;
    for (CStackEntry* entry = GetStack(from.m_column, from.m_row); entry; entry = entry->m_next) {
        ++position;
        if (hexFires && IsAutoFirer(*entry, from, target, distance) &&
            TakesKthCandidate(++candidates, *m_choiceRandom)) {
            firer = entry;
            firerPosition = position;
        }
    }
    if (!firer) {
        return false;
    }
    // The target: a unit committed to a melee, else one in order, else any.
    CStackEntry* unit = nullptr;
    int unitIndex = 0;
    for (int pass = 0; pass < 3 && !unit; ++pass) {
        int index = 0;
        candidates = 0;
        for (CStackEntry* entry = GetStack(target.m_column, target.m_row); entry;
             entry = entry->m_next) {
            if (entry->IsLeader()) {
                continue;
            }
            ++index;
            const bool eligible = pass == 0   ? entry->HasFlags(kMeleeAttackerFlag)
                                  : pass == 1 ? !entry->HasFlags(kRoutedFlag | kDisruptedFlag)
                                              : true;
            if (eligible && TakesKthCandidate(++candidates, *m_choiceRandom)) {
                unit = entry;
                unitIndex = index;
            }
        }
    }
    if (!unit) {
        return false;
    }
    const int side = unit->GetSide();
    if (HasLineOfSight(from, target) && (side == 0 || side == 1)) {
        m_seen[static_cast<std::size_t>(side)].Set(from.m_column, from.m_row, 1);
    }
    m_firingPosition = firer->m_counterPosition;
    m_firingHex = from;
    m_targetHex = target;
    m_targetPosition = unit->m_counterPosition;
    m_autoFiringHex = from;
    m_autoFirer = firerPosition;
    m_autoTargetIndex = unitIndex;
    return true;
}

CText CBattleAutoDefensiveFire::ResolveAutoFire(CText& ammunition) {
    // The fire chosen by the check, taken once.
    const CHexLocation from = m_autoFiringHex;
    const CHexLocation target = m_autoTargetHex;
    m_autoFiringHex = CHexLocation::None();
    if (from.IsNone() || target.IsNone()) {
        return CText();
    }
    const CSelection selection = {m_autoFirer};
    const std::vector<CStackEntry*> firers = ResolveSelection(from.m_column, from.m_row, selection);
    if (firers.empty()) {
        return CText();
    }
    // The firer is marked and fires as an ordered fire would.
    firers.front()->SetFlags(kFiredAutomaticallyFlag);
    CText report;
    if (!m_resultsOnMap) {
        report += "Firing unit: " + firers.front()->GetName() + "\n";
    }
    report += ResolveFire(from, target, selection, m_autoTargetIndex, ammunition);
    // Units the fire marked take their morale check at once.
    for (CStackEntry* entry = GetStack(target.m_column, target.m_row); entry;
         entry = entry->m_next) {
        if (entry->HasFlags(kMoraleCheckFlag)) {
            entry->ClearFlags(kMoraleCheckFlag);
            CheckMorale(*entry, target.m_column, target.m_row);
        }
    }
    return report;
}
