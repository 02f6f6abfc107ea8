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
    m_steps.clear();
    m_keepMapCosts = false;
    const int width = m_map.GetWidth();
    const int height = m_map.GetHeight();
    if (m_cells.GetWidth() == width && m_cells.GetHeight() == height &&
        m_mapSides.GetWidth() == width && m_mapSides.GetHeight() == height) {
        // Grids of the map's size are kept: the next search's fresh numbers forget every hex,
        // its own and the map's, as between searches.
        m_noSearch = m_search;
        return;
    }
    m_cells.Allocate(width, height, CSearchCell{});
    m_search = 0;
    m_noSearch = 0;
    m_mapSides.Allocate(width, height, CMapSides{});
    m_mapStamp = 0;
}

void CBattlePathFinder::KeepMapCosts() {
    ForgetMapCosts();
    m_keepMapCosts = true;
}

void CBattlePathFinder::ForgetMapCosts() {
    m_keepMapCosts = false;
    m_mapSidesWinter = m_winter;
    // A fresh number forgets every hex; only when the numbers wrap is the grid cleared.
    if (++m_mapStamp == 0) {
        std::fill(m_mapSides.Cells().begin(), m_mapSides.Cells().end(), CMapSides{});
        m_mapStamp = 1;
    }
}

const CBattlePathFinder::CMapSides& CBattlePathFinder::MapSidesOf(CHexLocation hex) const {
    CMapSides& sides = m_mapSides.At(hex.m_column, hex.m_row);
    if (sides.m_stamp == m_mapStamp) {
        return sides;
    }
    sides.m_stamp = m_mapStamp;
    const int c = hex.m_column;
    const int r = hex.m_row;
    for (std::size_t i = 0; i < sides.m_sides.size(); ++i) {
        const CHexDirection d(kDirections[i]);
        CMapSide& side = sides.m_sides[i];
        side = CMapSide{};
        const CHexLocation to = NeighbourOf(hex, d);
        if (!m_map.IsOnMap(to)) {
            continue;
        }
        side.m_onMap = true;
        side.m_back = static_cast<std::uint8_t>(d.Opposite());
        side.m_intoWater = IsOpenWater(to.m_column, to.m_row);
        side.m_roadSide =
            d.IsIn(m_map.GetHexsides(c, r, kRoad)) || d.IsIn(m_map.GetHexsides(c, r, kTrail));
        side.m_creek = !m_winter && m_map.IsCreekCrossing(c, r, d);
        const int roadCost = GetKindCost(CParameterData::kColumnInfantry, c, r, d, true);
        long long lineCost = 0;
        long long columnCost = 0;
        side.m_lineCanCross = GetMapMoveCost(CParameterData::kLineInfantry, c, r, d, lineCost);
        side.m_columnCanCross =
            GetMapMoveCost(CParameterData::kColumnInfantry, c, r, d, columnCost);
        const auto fits = [](long long cost) {
            return cost >= std::numeric_limits<std::int16_t>::min() &&
                   cost <= std::numeric_limits<std::int16_t>::max();
        };
        side.m_wide = !fits(roadCost) || !fits(lineCost) || !fits(columnCost);
        if (!side.m_wide) {
            side.m_roadCost = static_cast<std::int16_t>(roadCost);
            side.m_lineCost = static_cast<std::int16_t>(lineCost);
            side.m_columnCost = static_cast<std::int16_t>(columnCost);
        }
    }
    return sides;
}

bool CBattlePathFinder::HoldsNoNonLeaders(CHexLocation hex, bool searching) const {
    if (!searching) {
        return CountNonLeaders(hex.m_column, hex.m_row) == 0;
    }
    CSearchCell& cell = m_cells.At(hex.m_column, hex.m_row);
    if (cell.m_countSearch != m_search) {
        cell.m_countSearch = m_search;
        cell.m_noNonLeaders = CountNonLeaders(hex.m_column, hex.m_row) == 0;
    }
    return cell.m_noNonLeaders;
}

inline bool CBattlePathFinder::IsKeptRoadMove(CHexLocation from, CHexLocation to, CHexDirection d,
                                              const CMapSide& side, int moving,
                                              bool searching) const {
    if (moving != 0 && !(moving == 1 && HoldsNoNonLeaders(to, searching))) {
        return false;
    }
    if (side.m_roadSide) {
        return true;
    }
    const auto alongBridge = [&](CHexLocation hex) {
        const CHexBridge& bridge = m_bridges.At(hex.m_column, hex.m_row);
        return bridge.m_direction.IsValid() &&
               (bridge.m_direction == d || bridge.m_direction == CHexDirection(side.m_back));
    };
    return alongBridge(from) || alongBridge(to);
}

inline bool CBattlePathFinder::MarchesAlongEnemyFront(const CStepOrigin& origin,
                                                      CHexLocation to) const {
    if (!m_pathColumn) {
        return false;
    }
    if (origin.m_inZoc < 0) {
        origin.m_inZoc = IsInSearchedZoc(origin.m_hex, origin.m_searching) ? 1 : 0;
    }
    return origin.m_inZoc == 1 && IsInSearchedZoc(to, origin.m_searching);
}

int CBattlePathFinder::KeptRoadCost(CHexLocation from, CHexDirection d,
                                    const CMapSide& side) const {
    return side.m_wide
               ? GetKindCost(CParameterData::kColumnInfantry, from.m_column, from.m_row, d, true)
               : side.m_roadCost;
}

long long CBattlePathFinder::KeptMapCost(CHexLocation from, CHexDirection d,
                                         const CMapSide& side) const {
    if (!side.m_wide) {
        return m_pathColumn ? side.m_columnCost : side.m_lineCost;
    }
    long long cost = 0;
    GetMapMoveCost(m_pathColumn ? CParameterData::kColumnInfantry : CParameterData::kLineInfantry,
                   from.m_column, from.m_row, d, cost);
    return cost;
}

int CBattlePathFinder::FinalStepCostKept(const CStepOrigin& origin, CHexLocation to,
                                         CHexDirection d, const CMapSide& side) const {
    // The steps of FinalStepCost, with the map's part of each cost kept.
    const CHexLocation from = origin.m_hex;
    if (MarchesAlongEnemyFront(origin, to)) {
        return 0;
    }
    const bool fromWater = origin.m_water;
    const bool toWater = side.m_intoWater;
    if (m_pathGuns) {
        return fromWater && toWater ? 1 : 0;
    }
    if (m_pathColumn && IsKeptRoadMove(from, to, d, side, m_pathMoving, origin.m_searching)) {
        return KeptRoadCost(from, d, side);
    }
    if ((!fromWater && !toWater) || m_pathAboard) {
        if (side.m_creek) {
            return 0;
        }
        const bool canCross = m_pathColumn ? side.m_columnCanCross : side.m_lineCanCross;
        if (!canCross) {
            return 0;
        }
        const long long cost = KeptMapCost(from, d, side);
        const bool works = d.IsIn(m_breastworks.At(from.m_column, from.m_row)) ||
                           CHexDirection(side.m_back).IsIn(m_breastworks.At(to.m_column, to.m_row));
        return SaturateToInt(cost + (works ? m_parameters.GetBreastworksCost() : 0));
    }
    return IsKeptRoadMove(from, to, d, side, 0, origin.m_searching)
               ? m_parameters.GetFeatureCost(CParameterData::kColumnInfantry, kTrail)
               : 0;
}

bool CBattlePathFinder::LoadDataFiles() {
    // The search grids are kept when the new map has their size, else made again in the memory
    // they hold, as the battle's grids are.
    const bool loaded = CBattlePhases::LoadDataFiles();
    AllocateSearchGrids();
    return loaded;
}

int CBattlePathFinder::GetVisited(int column, int row) const {
    const CSearchCell* cell = m_cells.Find(column, row);
    if (!cell || cell->m_search != m_search || m_search == m_noSearch) {
        return 0;
    }
    return m_steps[static_cast<std::size_t>(cell->m_step)].m_unvisited == 0 ? 2 : 1;
}

int CBattlePathFinder::GetFinalStepCost(CHexLocation from, CHexLocation to) const {
    return FinalStepCost(OriginOf(from, false), to, CHexDirection::Between(from, to));
}

int CBattlePathFinder::GetStepCost(CHexLocation from, CHexLocation to) const {
    return StepCost(OriginOf(from, false), to, CHexDirection::Between(from, to));
}

bool CBattlePathFinder::IsInSearchedZoc(CHexLocation hex, bool searching) const {
    if (!searching) {
        return IsInEnemyZocVisible(hex.m_column, hex.m_row, m_pathSide);
    }
    CSearchCell& cell = m_cells.At(hex.m_column, hex.m_row);
    if (cell.m_zocSearch != m_search) {
        cell.m_zocSearch = m_search;
        cell.m_inZoc = IsInEnemyZocVisible(hex.m_column, hex.m_row, m_pathSide);
    }
    return cell.m_inZoc;
}

int CBattlePathFinder::FinalStepCost(const CStepOrigin& origin, CHexLocation to,
                                     CHexDirection d) const {
    const CHexLocation from = origin.m_hex;
    // A column does not march along the enemy's front.
    if (MarchesAlongEnemyFront(origin, to)) {
        return 0;
    }
    // Frozen Water is ground: boats cannot use it, everything else crosses it as Clear.
    const bool fromWater = origin.m_water;
    const bool toWater = IsOpenWater(to.m_column, to.m_row);
    // Boats go from open Water to open Water only.
    if (m_pathGuns) {
        return fromWater && toWater ? 1 : 0;
    }
    // A column along a road pays the road's cost.
    if (m_pathColumn &&
        IsRoadMove(from.m_column, from.m_row, to.m_column, to.m_row, m_pathMoving)) {
        return GetKindCost(CParameterData::kColumnInfantry, from.m_column, from.m_row, d, true);
    }
    // Over land, the ice or aboard: the terrain and hexside cost; a creek is not crossed.
    if ((!fromWater && !toWater) || m_pathAboard) {
        if (!m_winter && m_map.IsCreekCrossing(from.m_column, from.m_row, d)) {
            return 0;
        }
        return GetTerrainAndHexsideCost(
            m_pathColumn ? CParameterData::kColumnInfantry : CParameterData::kLineInfantry,
            from.m_column, from.m_row, d);
    }
    // Water is crossed only by a bridge, a ford or a road.
    return IsRoadMove(from.m_column, from.m_row, to.m_column, to.m_row, 0)
               ? m_parameters.GetFeatureCost(CParameterData::kColumnInfantry, kTrail)
               : 0;
}

bool CBattlePathFinder::UnitsLetIn(CHexLocation to) const {
    const int enemy = OtherSide(m_clock.m_side);
    // A column does not walk into visible enemies, unless they are only leaders.
    if (m_pathColumn && IsHeldBy(to.m_column, to.m_row, enemy) &&
        HexHasVisibleUnits(to.m_column, to.m_row) &&
        !HoldsOnlyEnemyLeaders(m_pathStrength != 0, to.m_column, to.m_row)) {
        return false;
    }
    // An own hex must have room for the movers' men and counters.
    return !(IsHeldBy(to.m_column, to.m_row, m_clock.m_side) &&
             (static_cast<long long>(m_pathStrength) + GetHexStrength(to.m_column, to.m_row) >
                  m_parameters.GetMaxStacking() ||
              static_cast<long long>(m_pathMoving) + CountNonLeaders(to.m_column, to.m_row) >
                  m_parameters.GetMaxCounters()));
}

bool CBattlePathFinder::UnitsLetInSearched(CHexLocation to) const {
    CSearchCell& cell = m_cells.At(to.m_column, to.m_row);
    if (cell.m_letInSearch != m_search) {
        cell.m_letInSearch = m_search;
        cell.m_letsIn = UnitsLetIn(to);
    }
    return cell.m_letsIn;
}

int CBattlePathFinder::StepCost(const CStepOrigin& from, CHexLocation to, CHexDirection d) const {
    return UnitsLetIn(to) ? FinalStepCost(from, to, d) : 0;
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
    m_steps.clear();
    // Kept sides last while the season lasts; without the promise, for this search alone.
    if (!m_keepMapCosts || m_mapSidesWinter != m_winter) {
        const bool keep = m_keepMapCosts;
        ForgetMapCosts();
        m_keepMapCosts = keep;
    }
    // A fresh number leaves every hex unvisited; only when the numbers wrap is the grid cleared.
    if (++m_search == 0) {
        std::fill(m_cells.Cells().begin(), m_cells.Cells().end(), CSearchCell{});
        m_search = 1;
        m_noSearch = 0;
    }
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

bool CBattlePathFinder::ChooseRelaxed(int& best, CHexStep& next) {
    // Every step with an unvisited neighbour one hex farther than the best distance allows, each
    // neighbour costed as a final step.
    bool found = false;
    long long smallest = std::numeric_limits<long long>::max();
    for (std::size_t index = 0; index < m_steps.size(); ++index) {
        const CHexStep& from = m_steps[index];
        // A closed step has no neighbour left to offer, nor has a step more than one hex beyond
        // the allowed distance: its neighbours are at most one hex nearer the target.
        if (from.m_unvisited == 0 || HexDistance(from.m_hex, m_pathTarget) > best + 2) {
            continue;
        }
        const CStepOrigin origin = OriginOf(from.m_hex, true);
        const CMapSides& sides = MapSidesOf(from.m_hex);
        int count = 1;
        for (std::size_t i = 0; i < sides.m_sides.size(); ++i) {
            const CHexDirection d(kDirections[i]);
            const CHexLocation n = NeighbourOf(from.m_hex, d);
            if (!sides.m_sides[i].m_onMap || IsVisited(n) ||
                HexDistance(n, m_pathTarget) > best + 1) {
                continue;
            }
            const int cost = FinalStepCostKept(origin, n, d, sides.m_sides[i]);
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

void CBattlePathFinder::TakeStep(const CHexStep& step) {
    const int index = static_cast<int>(m_steps.size());
    m_steps.push_back(step);
    CSearchCell& cell = m_cells.At(step.m_hex.m_column, step.m_hex.m_row);
    cell.m_search = m_search;
    cell.m_step = index;
    m_candidates.DropHex(step.m_hex);
    // Its neighbours' candidates toward it are gone, and each visited neighbour has one
    // unvisited neighbour fewer (a step is closed when none is left).
    int unvisited = 0;
    const CStepOrigin origin = OriginOf(step.m_hex, true);
    const CMapSides& sides = MapSidesOf(step.m_hex);
    for (std::size_t i = 0; i < sides.m_sides.size(); ++i) {
        const CMapSide& side = sides.m_sides[i];
        if (!side.m_onMap) {
            continue;
        }
        const CHexDirection d(kDirections[i]);
        const CHexLocation n = NeighbourOf(step.m_hex, d);
        const CSearchCell& other = m_cells.At(n.m_column, n.m_row);
        if (other.m_search != m_search) {
            const int cost = n == m_pathTarget || UnitsLetInSearched(n)
                                 ? FinalStepCostKept(origin, n, d, side)
                                 : 0;
            ++unvisited;
            if (cost > 0) {
                m_candidates.Add(CHexCandidate{n, HexDistance(n, m_pathTarget),
                                               static_cast<long long>(step.m_cost) + cost, index});
            }
        } else {
            --m_steps[static_cast<std::size_t>(other.m_step)].m_unvisited;
        }
    }
    m_steps.back().m_unvisited = unvisited;
}

int CBattlePathFinder::Search(bool bounded, CHexList& path) {
    int best = HexDistance(m_pathStart, m_pathTarget);
    m_candidates.Reset(m_map.GetWidth(), m_map.GetHeight(), best, bounded);
    CHexStep current{m_pathStart, 0, -1};
    int relaxed = 0;
    for (;;) {
        TakeStep(current);
        if (current.m_hex == m_pathTarget) {
            break;
        }
        if (bounded && m_steps.size() >= static_cast<std::size_t>(kBoundedSteps)) {
            break;
        }
        CHexStep next;
        bool found = ChooseNext(best, next);
        // The computer's search, when stuck, allows itself one hex more at a time.
        while (!found && bounded && relaxed < kRelaxedAttempts) {
            ++relaxed;
            found = ChooseRelaxed(best, next);
            best = found ? HexDistance(next.m_hex, m_pathTarget) : best + 1;
        }
        if (!found) {
            break;
        }
        current = next;
    }
    // From the last step back to the start.
    std::vector<CHexLocation> hexes;
    for (int index = static_cast<int>(m_steps.size()) - 1; index >= 0;
         index = m_steps[static_cast<std::size_t>(index)].m_from) {
        hexes.push_back(m_steps[static_cast<std::size_t>(index)].m_hex);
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
