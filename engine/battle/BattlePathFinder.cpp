#include "engine/battle/BattlePathFinder.h"

#include <algorithm>
#include <limits>

#include "engine/HexMath.h"
#include "engine/battle/RuleArithmetic.h"

namespace {

constexpr int kBoundedSteps = 1000;
constexpr int kRelaxedAttempts = 100;

}  // namespace

CBattlePathFinder::CBattlePathFinder() : m_tieRandom(NewRandom()) {
    AllocateSearchGrids();
}

CBattlePathFinder::~CBattlePathFinder() = default;

void CBattlePathFinder::AllocateSearchGrids() {
    m_visited.Allocate(m_map.GetWidth(), m_map.GetHeight(), 0);
    m_stepIndex.Allocate(m_map.GetWidth(), m_map.GetHeight(), -1);
}

bool CBattlePathFinder::LoadDataFiles() {
    m_visited.Free();
    m_stepIndex.Free();
    const bool loaded = CBattlePhases::LoadDataFiles();
    AllocateSearchGrids();
    return loaded;
}

int CBattlePathFinder::GetFinalStepCost(CHexLocation from, CHexLocation to) const {
    const CHexDirection d = CHexDirection::Between(from, to);
    // 3. A column does not march along the enemy's front.
    if (m_pathColumn && IsInEnemyZocVisible(from.m_column, from.m_row, m_pathSide) &&
        IsInEnemyZocVisible(to.m_column, to.m_row, m_pathSide)) {
        return 0;
    }
    // Frozen Water is ground: boats cannot use it, everything else crosses it as Clear.
    const bool fromWater = IsOpenWater(from.m_column, from.m_row);
    const bool toWater = IsOpenWater(to.m_column, to.m_row);
    // 4. Boats go from open Water to open Water only.
    if (m_pathGuns) {
        return fromWater && toWater ? 1 : 0;
    }
    // 5. A column along a road pays the road's cost.
    if (m_pathColumn &&
        IsRoadMove(from.m_column, from.m_row, to.m_column, to.m_row, m_pathMoving)) {
        return GetKindCost(CParameterData::kColumnInfantry, from.m_column, from.m_row, d, true);
    }
    // 6. Over land, the ice or aboard: the terrain and hexside cost; a creek is not crossed.
    if ((!fromWater && !toWater) || m_pathAboard) {
        if (!m_winter && m_map.IsCreekCrossing(from.m_column, from.m_row, d)) {
            return 0;
        }
        return GetTerrainAndHexsideCost(
            m_pathColumn ? CParameterData::kColumnInfantry : CParameterData::kLineInfantry,
            from.m_column, from.m_row, d);
    }
    // 7. Water is crossed only by a bridge, a ford or a road.
    return IsRoadMove(from.m_column, from.m_row, to.m_column, to.m_row, 0)
               ? m_parameters.GetFeatureCost(CParameterData::kColumnInfantry, kTrail)
               : 0;
}

int CBattlePathFinder::GetStepCost(CHexLocation from, CHexLocation to) const {
    const int enemy = OtherSide(m_clock.m_side);
    // 1. A column does not walk into visible enemies, unless they are only leaders.
    if (m_pathColumn && IsHeldBy(to.m_column, to.m_row, enemy) &&
        HexHasVisibleUnits(to.m_column, to.m_row) &&
        !HoldsOnlyEnemyLeaders(m_pathStrength != 0, to.m_column, to.m_row)) {
        return 0;
    }
    // 2. An own hex must have room for the movers' men and counters.
    if (IsHeldBy(to.m_column, to.m_row, m_clock.m_side) &&
        (static_cast<long long>(m_pathStrength) + GetHexStrength(to.m_column, to.m_row) >
             m_parameters.GetMaxStacking() ||
         static_cast<long long>(m_pathMoving) + CountNonLeaders(to.m_column, to.m_row) >
             m_parameters.GetMaxCounters())) {
        return 0;
    }
    return GetFinalStepCost(from, to);
}

void CBattlePathFinder::SetUpSearch(int c1, int r1, int c2, int r2, CSelection& selection,
                                    CHexList& path) {
    ++m_searchCount;
    m_pathStart = CHexLocation(c1, r1);
    m_pathTarget = CHexLocation(c2, r2);
    path.RemoveAll();
    LimitSelection(c1, r1, selection);
    m_pathSide = GetOccupyingSide(c1, r1);
    m_pathMoving = CountSelectedNonLeaders(c1, r1, selection);
    m_pathStrength = GetSelectedStrength(c1, r1, selection);
    m_pathColumn = IsSelectionMounted(c1, r1, selection);
    m_pathGuns = false;
    for (const CStackEntry* entry : ResolveSelection(c1, r1, selection)) {
        m_pathGuns = m_pathGuns || entry->IsGun();
    }
    m_pathAboard = IsSelectionAboard(c1, r1, selection);
    std::fill(m_visited.Cells().begin(), m_visited.Cells().end(), 0);
}

bool CBattlePathFinder::ChooseNext(int& best, CHexStep& next) {
    // The candidates are in the order of the rules' scan: the steps in the order they were
    // taken, each step's neighbours in direction order. Those whose hex has been visited since
    // are dropped for good, and so are those beyond the best distance, which only falls, unless
    // relaxed attempts may widen it again.
    CHexCandidate chosen{};
    if (!m_candidates.ChooseNext(best, m_pathTarget, *m_tieRandom, chosen)) {
        return false;
    }
    next = CHexStep{chosen.m_hex, SaturateToInt(chosen.m_total), chosen.m_step};
    return true;
}

bool CBattlePathFinder::ChooseRelaxed(std::vector<CHexStep>& steps, int& best, CHexStep& next) {
    // Every step with an unvisited neighbour one hex farther than the best distance allows, each
    // neighbour costed as a final step.
    bool found = false;
    long long smallest = std::numeric_limits<long long>::max();
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const CHexStep& from = steps[index];
        int count = 1;
        for (int d : kDirections) {
            CHexLocation n;
            if (!m_map.GetNeighbour(d, from.m_hex.m_column, from.m_hex.m_row, n) ||
                m_visited.At(n.m_column, n.m_row) != 0 || HexDistance(n, m_pathTarget) > best + 1) {
                continue;
            }
            const int cost = GetFinalStepCost(from.m_hex, n);
            if (cost == 0) {
                continue;
            }
            const long long total = static_cast<long long>(from.m_cost) + cost;
            if (total < smallest) {
                smallest = total;
                count = 2;
                next = CHexStep{n, SaturateToInt(total), static_cast<int>(index)};
                found = true;
            } else if (total == smallest) {
                if (TakesKthCandidate(count, *m_tieRandom)) {
                    next = CHexStep{n, SaturateToInt(total), static_cast<int>(index)};
                }
                ++count;
            }
        }
    }
    return found;
}

void CBattlePathFinder::TakeStep(std::vector<CHexStep>& steps, const CHexStep& step) {
    const int index = static_cast<int>(steps.size());
    steps.push_back(step);
    m_visited.At(step.m_hex.m_column, step.m_hex.m_row) = 1;
    m_stepIndex.At(step.m_hex.m_column, step.m_hex.m_row) = index;
    m_candidates.DropHex(step.m_hex);
    // Its neighbours' candidates toward it are gone; a step whose last unvisited neighbour it
    // was is closed.
    for (int d : kDirections) {
        CHexLocation n;
        if (!m_map.GetNeighbour(d, step.m_hex.m_column, step.m_hex.m_row, n)) {
            continue;
        }
        const int state = m_visited.At(n.m_column, n.m_row);
        if (state == 0) {
            const int cost =
                n == m_pathTarget ? GetFinalStepCost(step.m_hex, n) : GetStepCost(step.m_hex, n);
            steps.back().m_unvisited++;
            if (cost > 0) {
                m_candidates.Add(CHexCandidate{n, HexDistance(n, m_pathTarget),
                                               static_cast<long long>(step.m_cost) + cost, index});
            }
        } else if (state == 1 &&
                   --steps[static_cast<std::size_t>(m_stepIndex.At(n.m_column, n.m_row))]
                           .m_unvisited == 0) {
            m_visited.At(n.m_column, n.m_row) = 2;
        }
    }
}

int CBattlePathFinder::Search(bool bounded, CHexList& path) {
    std::vector<CHexStep> steps;
    int best = HexDistance(m_pathStart, m_pathTarget);
    m_candidates.Reset(m_map.GetWidth(), m_map.GetHeight(), best, bounded);
    CHexStep current{m_pathStart, 0, -1};
    int relaxed = 0;
    for (;;) {
        TakeStep(steps, current);
        if (current.m_hex == m_pathTarget) {
            break;
        }
        if (bounded && steps.size() >= static_cast<std::size_t>(kBoundedSteps)) {
            break;
        }
        CHexStep next;
        bool found = ChooseNext(best, next);
        // The computer's search, when stuck, allows itself one hex more at a time.
        while (!found && bounded && relaxed < kRelaxedAttempts) {
            ++relaxed;
            found = ChooseRelaxed(steps, best, next);
            best = found ? HexDistance(next.m_hex, m_pathTarget) : best + 1;
        }
        if (!found) {
            break;
        }
        current = next;
    }
    // From the last step back to the start.
    std::vector<CHexLocation> hexes;
    for (int index = static_cast<int>(steps.size()) - 1; index >= 0;
         index = steps[static_cast<std::size_t>(index)].m_from) {
        hexes.push_back(steps[static_cast<std::size_t>(index)].m_hex);
    }
    for (auto it = hexes.rbegin(); it != hexes.rend(); ++it) {
        path.Append(*it);
    }
    return best;
}

int CBattlePathFinder::FindPath(int c1, int r1, int c2, int r2, CSelection& selection,
                                CHexList& path) {
    SetUpSearch(c1, r1, c2, r2, selection, path);
    if (!m_map.IsOnMap(c1, r1) || !m_map.IsOnMap(c2, r2)) {
        return HexDistance(c1, r1, c2, r2);
    }
    return Search(false, path);
}

int CBattlePathFinder::FindPathBounded(int c1, int r1, int c2, int r2, CSelection& selection,
                                       CHexList& path) {
    SetUpSearch(c1, r1, c2, r2, selection, path);
    if (!m_map.IsOnMap(c1, r1) || !m_map.IsOnMap(c2, r2)) {
        return HexDistance(c1, r1, c2, r2);
    }
    return Search(true, path);
}
