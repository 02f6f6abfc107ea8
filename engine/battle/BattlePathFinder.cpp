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
    m_visited.Allocate(m_map.GetWidth(), m_map.GetHeight(), 0);
}

CBattlePathFinder::~CBattlePathFinder() = default;

bool CBattlePathFinder::LoadDataFiles() {
    m_visited.Free();
    const bool loaded = CBattlePhases::LoadDataFiles();
    m_visited.Allocate(m_map.GetWidth(), m_map.GetHeight(), 0);
    return loaded;
}

int CBattlePathFinder::GetFinalStepCost(CHexLocation from, CHexLocation to) const {
    const CHexDirection d = CHexDirection::Between(from, to);
    // 3. A column does not march along the enemy's front.
    if (m_pathColumn && IsInEnemyZocVisible(from.m_column, from.m_row, m_pathSide) &&
        IsInEnemyZocVisible(to.m_column, to.m_row, m_pathSide)) {
        return 0;
    }
    const bool fromWater = m_map.GetTerrain(from.m_column, from.m_row) == kWater;
    const bool toWater = m_map.GetTerrain(to.m_column, to.m_row) == kWater;
    // 4.
    if (m_pathGuns) {
        return fromWater && toWater ? 1 : 0;
    }
    // 5.
    if (m_pathColumn &&
        IsRoadMove(from.m_column, from.m_row, to.m_column, to.m_row, m_pathMoving)) {
        return GetKindCost(CParameterData::kColumnInfantry, from.m_column, from.m_row, d, true);
    }
    // 6.
    if ((!fromWater && !toWater) || m_winter || m_pathAboard) {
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
    // 1.
    if (m_pathColumn && IsHeldBy(to.m_column, to.m_row, enemy) &&
        HexHasVisibleUnits(to.m_column, to.m_row) &&
        !HoldsOnlyEnemyLeaders(m_pathStrength != 0, to.m_column, to.m_row)) {
        return 0;
    }
    // 2.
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
    if (m_visited.GetWidth() != m_map.GetWidth() || m_visited.GetHeight() != m_map.GetHeight()) {
        m_visited.Allocate(m_map.GetWidth(), m_map.GetHeight(), 0);
    }
    std::fill(m_visited.Cells().begin(), m_visited.Cells().end(), 0);
}

bool CBattlePathFinder::ChooseNext(std::vector<CHexStep>& steps, std::vector<int>& open, int& best,
                                   int slack, CHexStep& next) {
    bool found = false;
    long long smallest = std::numeric_limits<long long>::max();
    std::size_t kept = 0;
    for (const int index : open) {
        CHexStep& step = steps[static_cast<std::size_t>(index)];
        // The step is closed, and open again while some neighbour is unvisited; the count of
        // equal candidates starts afresh for each step.
        bool unvisited = false;
        int count = 1;
        for (int i = 0; i < 6; ++i) {
            CHexLocation n;
            if (!m_map.GetNeighbour(kDirections[i], step.m_hex.m_column, step.m_hex.m_row, n) ||
                m_visited.At(n.m_column, n.m_row) != 0) {
                continue;
            }
            unvisited = true;
            if (HexDistance(n, m_pathTarget) > best + slack) {
                continue;
            }
            // A relaxed attempt costs every step as a final one; the normal costs are kept.
            int stepCost = 0;
            if (slack > 0) {
                stepCost = GetFinalStepCost(step.m_hex, n);
            } else {
                int& cost = step.m_costs[static_cast<std::size_t>(i)];
                if (cost < 0) {
                    cost = n == m_pathTarget ? GetFinalStepCost(step.m_hex, n)
                                             : GetStepCost(step.m_hex, n);
                }
                stepCost = cost;
            }
            if (stepCost == 0) {
                continue;
            }
            const long long total = static_cast<long long>(step.m_cost) + stepCost;
            if (total < smallest) {
                smallest = total;
                count = 2;
                next = CHexStep{n, SaturateToInt(total), index};
                found = true;
            } else if (total == smallest) {
                if (TakesKthCandidate(count, *m_tieRandom)) {
                    next = CHexStep{n, SaturateToInt(total), index};
                }
                ++count;
            }
        }
        m_visited.At(step.m_hex.m_column, step.m_hex.m_row) = unvisited ? 1 : 2;
        if (unvisited) {
            open[kept++] = index;
        }
    }
    open.resize(kept);
    if (found) {
        best = std::min(best, HexDistance(next.m_hex, m_pathTarget));
    }
    return found;
}

int CBattlePathFinder::Search(bool bounded, CHexList& path) {
    std::vector<CHexStep> steps;
    std::vector<int> open;
    int best = HexDistance(m_pathStart, m_pathTarget);
    CHexStep current{m_pathStart, 0, -1};
    int relaxed = 0;
    for (;;) {
        steps.push_back(current);
        open.push_back(static_cast<int>(steps.size()) - 1);
        m_visited.At(current.m_hex.m_column, current.m_hex.m_row) = 1;
        if (current.m_hex == m_pathTarget) {
            break;
        }
        if (bounded && steps.size() >= static_cast<std::size_t>(kBoundedSteps)) {
            break;
        }
        CHexStep next;
        bool found = ChooseNext(steps, open, best, 0, next);
        // The computer's search, when stuck, allows itself one hex more at a time.
        while (!found && bounded && relaxed < kRelaxedAttempts) {
            ++relaxed;
            int allowed = best;
            found = ChooseNext(steps, open, allowed, 1, next);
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
