#include "engine/battle/BattleLineOfSight.h"

#include <algorithm>
#include <cstdlib>

#include "engine/HexMath.h"

CBattleLineOfSight::~CBattleLineOfSight() = default;

bool CBattleLineOfSight::HasLineOfSight(CHexLocation from, CHexLocation to) const {
    return AskLineOfSight(from, to).m_visible;
}

CBattleLineOfSight::CSightAnswer CBattleLineOfSight::Failed(SightFailure failure) {
    CSightAnswer answer;
    answer.m_visible = false;
    answer.m_failure = failure;
    return answer;
}

CBattleLineOfSight::CSightAnswer CBattleLineOfSight::Blocked(Obstacle obstacle, CHexLocation hex) {
    CSightAnswer answer =
        Failed(obstacle == Obstacle::kUnits ? SightFailure::kUnits : SightFailure::kTerrain);
    answer.m_blocking = hex;
    return answer;
}

int CBattleLineOfSight::GetSightLimit() const {
    if (!IsDaylight()) {
        return 1;
    }
    if (IsDawn() || IsDusk()) {
        return std::max(1, m_parameters.GetVisibility());
    }
    return kNoSightLimit;
}

bool CBattleLineOfSight::CheckLineOfSight(int c1, int r1, int c2, int r2, bool report) {
    const CSightAnswer answer = AskLineOfSight(CHexLocation(c1, r1), CHexLocation(c2, r2));
    m_blockingHex = answer.m_blocking;
    m_blockingPartner = answer.m_partner;
    if (report && !answer.m_visible) {
        switch (answer.m_failure) {
            case SightFailure::kNight:
                m_losText = "Cannot see more than one hex during night turns";
                break;
            case SightFailure::kVisibility:
                m_losText = "Maximum visibility during dawn and dusk turns exceeded";
                break;
            case SightFailure::kTerrain:
            case SightFailure::kUnits:
                m_losText = (answer.m_failure == SightFailure::kUnits
                                 ? "Line-Of-Sight is blocked by units"
                                 : "Line-Of-Sight is blocked by terrain") +
                            FormatHexPosition(answer.m_blocking.m_column, answer.m_blocking.m_row);
                break;
            case SightFailure::kNone:
            case SightFailure::kWalk:
                m_losText = "Failure of general LOS algorithm";
                break;
        }
    }
    return answer.m_visible;
}

CBattleLineOfSight::CSightAnswer CBattleLineOfSight::AskLineOfSight(CHexLocation from,
                                                                    CHexLocation to) const {
    return AskLine(from, to, false);
}

CBattleLineOfSight::CSightAnswer CBattleLineOfSight::AskLineOfSightStepByStep(
    CHexLocation from, CHexLocation to) const {
    return AskLine(from, to, true);
}

CBattleLineOfSight::CSightAnswer CBattleLineOfSight::AskLine(CHexLocation from, CHexLocation to,
                                                             bool stepByStep) const {
    // The light.
    const int distance = HexDistance(from, to);
    if (distance <= 1) {
        return CSightAnswer();
    }
    if (!IsDaylight()) {
        return Failed(SightFailure::kNight);
    }
    if ((IsDawn() || IsDusk()) && distance > m_parameters.GetVisibility()) {
        return Failed(SightFailure::kVisibility);
    }
    return AskWithinLight(from, to, distance, stepByStep);
}

CBattleLineOfSight::CSight CBattleLineOfSight::SightOf(CHexLocation from, CHexLocation to,
                                                       int distance) const {
    CSight sight;
    sight.m_from = from;
    sight.m_to = to;
    sight.m_ground = m_map.GetElevation(from.m_column, from.m_row);
    sight.m_feet = sight.m_ground * m_map.m_contourInterval;
    sight.m_rise =
        (m_map.GetElevation(to.m_column, to.m_row) - sight.m_ground) * m_map.m_contourInterval;
    sight.m_distance = distance;
    return sight;
}

CBattleLineOfSight::CSightAnswer CBattleLineOfSight::AskWithinLight(CHexLocation from,
                                                                    CHexLocation to, int distance,
                                                                    bool stepByStep) const {
    // The rise and the distance.
    const CSight sight = SightOf(from, to, distance);
    // The hexes between, by the line's geometry.
    if (from.m_column == to.m_column) {
        return CheckSameColumn(sight);
    }
    if (stepByStep) {
        const CDirectionPair toward =
            DirectionsToward(from.m_column, from.m_row, to.m_column, to.m_row);
        if (toward.m_first != toward.m_second) {
            return CheckAlongHexsides(sight, toward.m_first, toward.m_second);
        }
        return CheckGeneralStepByStep(sight, toward.m_first);
    }
    const long long dx = CHexCentreLine::UnitX(to.m_column) - CHexCentreLine::UnitX(from.m_column);
    const long long dy = CHexCentreLine::UnitY(to.m_column, to.m_row) -
                         CHexCentreLine::UnitY(from.m_column, from.m_row);
    const int sector = CHexCentreLine::SectorOf(dx, dy);
    if (sector < 0) {
        const CDirectionPair toward =
            DirectionsToward(from.m_column, from.m_row, to.m_column, to.m_row);
        return CheckAlongHexsides(sight, toward.m_first, toward.m_second);
    }
    return CheckGeneral(sight, sector, dx, dy);
}

CBattleLineOfSight::CTargetSurround CBattleLineOfSight::SurroundOf(CHexLocation to) const {
    CTargetSurround surround;
    surround.m_to = to;
    surround.m_feet =
        static_cast<long long>(m_map.GetElevation(to.m_column, to.m_row)) * m_map.m_contourInterval;
    for (int index = 0; index < 6; ++index) {
        const CHexLocation hex = NeighbourByIndex(to.m_column, to.m_row, index);
        if (!m_map.IsOnMap(hex)) {
            return surround;
        }
        // The tops TestHexAt compares the line with: the terrain's, and the units' where they
        // count.
        const CHexRecord& record = m_map.GetHex(hex.m_column, hex.m_row);
        const long long ground =
            static_cast<long long>(record.m_elevation) * m_map.m_contourInterval;
        long long top = m_parameters.GetTerrainHeight(record.m_terrain) + ground;
        const CStackEntry* entry = GetStack(hex.m_column, hex.m_row);
        if (entry && (m_hiddenUnits || HexHasVisibleUnits(hex.m_column, hex.m_row))) {
            for (; entry; entry = entry->m_next) {
                if (!entry->IsLeader()) {
                    top = std::max(top, m_parameters.GetManHeight() + ground);
                    break;
                }
            }
        }
        surround.m_above[static_cast<std::size_t>(index)] = top - surround.m_feet;
    }
    const auto above = [&surround](int index) {
        return surround.m_above[static_cast<std::size_t>(index % 6)];
    };
    for (int sector = 0; sector < 6; ++sector) {
        const long long lowest =
            std::min({above(sector + 2), above(sector + 3), above(sector + 4)});
        surround.m_lowestBySector[static_cast<std::size_t>(sector)] = lowest;
        surround.m_mayBlock =
            surround.m_mayBlock || surround.m_above[static_cast<std::size_t>(sector)] > 0;
    }
    return surround;
}

bool CBattleLineOfSight::IsBlockedNextToTarget(const CTargetSurround& surround, CHexLocation from,
                                               int distance) const {
    if (!surround.m_mayBlock) {
        return false;
    }
    const CHexLocation to = surround.m_to;
    const auto above = [&surround](int index) {
        return surround.m_above[static_cast<std::size_t>(index % 6)];
    };
    // The walk reaches the target from the neighbour on the viewer's side of the line's
    // direction: across the main side or either next to it, or between the pair along hexsides,
    // or along the column.
    long long lowest = 0;
    if (from.m_column == to.m_column) {
        lowest = above(from.m_row < to.m_row ? 0 : 3);
    } else {
        const int sector = CHexCentreLine::SectorOf(
            CHexCentreLine::UnitX(to.m_column) - CHexCentreLine::UnitX(from.m_column),
            CHexCentreLine::UnitY(to.m_column, to.m_row) -
                CHexCentreLine::UnitY(from.m_column, from.m_row));
        if (sector < 0) {
            const CDirectionPair toward = DirectionsToward(from, to);
            lowest = std::min(above(DirectionIndex(toward.m_first) + 3),
                              above(DirectionIndex(toward.m_second) + 3));
        } else {
            lowest = surround.m_lowestBySector[static_cast<std::size_t>(sector)];
        }
    }
    if (lowest <= 0) {
        return false;
    }
    // At s hexes from the viewer the line stands s x rise / distance above the viewer's ground;
    // for s the distance it is at the target's ground, for one less it is higher by at most
    // the viewer's height above the target divided by the distance.
    const long long viewerFeet =
        static_cast<long long>(m_map.GetElevation(from.m_column, from.m_row)) *
        m_map.m_contourInterval;
    return lowest * distance > std::max(0LL, viewerFeet - surround.m_feet);
}

bool CBattleLineOfSight::AskUnlessBlockedNextToTarget(const CTargetSurround& surround,
                                                      CHexLocation from, int distance,
                                                      CSightAnswer& answer) const {
    const CHexLocation to = surround.m_to;
    const CSight sight = SightOf(from, to, distance);
    // As IsBlockedNextToTarget, from the least top of the neighbours the walk may pass last.
    const auto blocked = [&](long long lowest) {
        return surround.m_mayBlock && lowest > 0 &&
               lowest * distance > std::max(0LL, sight.m_feet - surround.m_feet);
    };
    const auto above = [&surround](int index) {
        return surround.m_above[static_cast<std::size_t>(index % 6)];
    };
    if (from.m_column == to.m_column) {
        if (blocked(above(from.m_row < to.m_row ? 0 : 3))) {
            return false;
        }
        answer = CheckSameColumn(sight);
        return true;
    }
    const long long dx = CHexCentreLine::UnitX(to.m_column) - CHexCentreLine::UnitX(from.m_column);
    const long long dy = CHexCentreLine::UnitY(to.m_column, to.m_row) -
                         CHexCentreLine::UnitY(from.m_column, from.m_row);
    const int sector = CHexCentreLine::SectorOf(dx, dy);
    if (sector < 0) {
        const CDirectionPair toward = DirectionsToward(from, to);
        if (blocked(std::min(above(DirectionIndex(toward.m_first) + 3),
                             above(DirectionIndex(toward.m_second) + 3)))) {
            return false;
        }
        answer = CheckAlongHexsides(sight, toward.m_first, toward.m_second);
        return true;
    }
    if (blocked(surround.m_lowestBySector[static_cast<std::size_t>(sector)])) {
        return false;
    }
    answer = CheckGeneral(sight, sector, dx, dy);
    return true;
}

bool CBattleLineOfSight::IsStillClosedAt(CHexLocation from, CHexLocation to, int distance,
                                         CHexLocation blocking, CHexLocation partner) const {
    const CSight sight = SightOf(from, to, distance);
    const auto closes = [&](CHexLocation hex) {
        return hex.IsNone() || !m_map.IsOnMap(hex) || TestHex(sight, hex) != Obstacle::kNone;
    };
    return closes(blocking) && closes(partner);
}

void CBattleLineOfSight::TakeDownObstacles() {
    // A recompute takes them down for its first viewer that walks lines together, once.
    if (m_obstaclesTaken) {
        return;
    }
    const int width = m_map.GetWidth();
    const int height = m_map.GetHeight();
    m_obstaclesTaken = m_stacks.GetWidth() == width && m_stacks.GetHeight() == height;
    if (!m_obstaclesTaken) {
        return;
    }
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    m_obstacles.resize(cells);
    m_obstacleTops.resize(cells);
    m_groundLevels.resize(cells);
    m_fanTargets.assign(cells, 0);
    const long long manHeight = m_parameters.GetManHeight();
    std::size_t cell = 0;
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < height; ++row, ++cell) {
            const CHexRecord& record = m_map.GetHex(column, row);
            const long long ground =
                static_cast<long long>(record.m_elevation) * m_map.m_contourInterval;
            CObstacleTops& tops = m_obstacles[cell];
            tops.m_terrain = m_parameters.GetTerrainHeight(record.m_terrain) + ground;
            tops.m_units = manHeight + ground;
            tops.m_hasUnits = false;
            for (const CStackEntry* entry = GetStack(column, row); entry; entry = entry->m_next) {
                tops.m_hasUnits = tops.m_hasUnits || !entry->IsLeader();
            }
            // A line passes a hex when it passes both; distances are positive.
            m_obstacleTops[cell] =
                tops.m_hasUnits ? std::max(tops.m_terrain, tops.m_units) : tops.m_terrain;
            m_groundLevels[cell] = record.m_elevation;
        }
    }
}

CBattleLineOfSight::Obstacle CBattleLineOfSight::TestHex(const CSight& sight,
                                                         CHexLocation hex) const {
    return TestHexAt(sight, hex, HexDistance(sight.m_from, hex));
}

CBattleLineOfSight::Obstacle CBattleLineOfSight::TestHexAt(const CSight& sight, CHexLocation hex,
                                                           long long s) const {
    return TestHexHere(sight, hex, s);
}

// Most hexes a walk tests are settled by their terrain or lie below the line's height above a
// man, so that much is done where the walk stands; only the rest asks the hex's units.
inline CBattleLineOfSight::Obstacle CBattleLineOfSight::TestHexHere(const CSight& sight,
                                                                    CHexLocation hex,
                                                                    long long s) const {
    // The line at distance s stands s x D / S above the viewer's ground; an obstacle blocks
    // when it reaches higher (touching it is not enough).
    if (m_obstaclesTaken && m_hiddenUnits) {
        const CObstacleTops& tops = m_obstacles[static_cast<std::size_t>(hex.m_column) *
                                                    static_cast<std::size_t>(m_map.GetHeight()) +
                                                static_cast<std::size_t>(hex.m_row)];
        const long long line = s * sight.m_rise;
        if (line < (tops.m_terrain - sight.m_feet) * sight.m_distance) {
            return Obstacle::kTerrain;
        }
        return tops.m_hasUnits && line < (tops.m_units - sight.m_feet) * sight.m_distance
                   ? Obstacle::kUnits
                   : Obstacle::kNone;
    }
    const CHexRecord& record = m_map.GetHex(hex.m_column, hex.m_row);
    const long long ground = (record.m_elevation - sight.m_ground) * m_map.m_contourInterval;
    const long long line = s * sight.m_rise;
    if (line < (m_parameters.GetTerrainHeight(record.m_terrain) + ground) * sight.m_distance) {
        return Obstacle::kTerrain;
    }
    if (line >= (m_parameters.GetManHeight() + ground) * sight.m_distance) {
        return Obstacle::kNone;
    }
    return UnitsIn(hex);
}

CBattleLineOfSight::Obstacle CBattleLineOfSight::UnitsIn(CHexLocation hex) const {
    // Leaders alone never block, so whether the units show is asked only of a hex with others.
    for (const CStackEntry* entry = GetStack(hex.m_column, hex.m_row); entry;
         entry = entry->m_next) {
        if (!entry->IsLeader()) {
            return m_hiddenUnits || HexHasVisibleUnits(hex.m_column, hex.m_row) ? Obstacle::kUnits
                                                                                : Obstacle::kNone;
        }
    }
    return Obstacle::kNone;
}

CBattleLineOfSight::CSightAnswer CBattleLineOfSight::CheckSameColumn(const CSight& sight) const {
    const int step = sight.m_to.m_row > sight.m_from.m_row ? 1 : -1;
    for (int row = sight.m_from.m_row + step; row != sight.m_to.m_row; row += step) {
        const CHexLocation hex(sight.m_from.m_column, row);
        const Obstacle obstacle = TestHex(sight, hex);
        if (obstacle != Obstacle::kNone) {
            return Blocked(obstacle, hex);
        }
    }
    return CSightAnswer();
}

CBattleLineOfSight::CSightAnswer CBattleLineOfSight::CheckAlongHexsides(
    const CSight& sight, CHexDirection first, CHexDirection second) const {
    // Along the horizontal a partner off the map closes the gap; along the diagonals it does not.
    const bool offMapBlocks =
        (first == CHexDirection::kUpperRight && second == CHexDirection::kLowerRight) ||
        (first == CHexDirection::kLowerLeft && second == CHexDirection::kUpperLeft);
    CHexLocation current = sight.m_from;
    // Each round passes between two hexes and then through one: at most the distance rounds.
    for (long long round = 0; round <= sight.m_distance; ++round) {
        const CHexLocation a = NeighbourOf(current, first);
        const CHexLocation b = NeighbourOf(current, second);
        const auto test = [&](CHexLocation partner) {
            return m_map.IsOnMap(partner) ? TestHex(sight, partner)
                                          : (offMapBlocks ? Obstacle::kTerrain : Obstacle::kNone);
        };
        const Obstacle obstacleA = test(a);
        if (obstacleA != Obstacle::kNone) {
            const Obstacle obstacleB = test(b);
            if (obstacleB != Obstacle::kNone) {
                // Both sides of the gap are closed; name the one on the map.
                if (m_map.IsOnMap(a) && m_map.IsOnMap(b)) {
                    CSightAnswer answer = Blocked(obstacleB, b);
                    answer.m_partner = a;
                    return answer;
                }
                return m_map.IsOnMap(b) ? Blocked(obstacleB, b) : Blocked(obstacleA, a);
            }
        }
        const CHexLocation through = NeighbourOf(a, second);
        if (through == sight.m_to) {
            return CSightAnswer();
        }
        if (!m_map.IsOnMap(through)) {
            break;
        }
        const Obstacle obstacle = TestHex(sight, through);
        if (obstacle != Obstacle::kNone) {
            return Blocked(obstacle, through);
        }
        current = through;
    }
    return Failed(SightFailure::kWalk);
}

namespace {

// A step across a side moves the centre the same in the units of CHexCentreLine from any column.
constexpr int kGeneralStepX[6] = {0, 3, 3, 0, -3, -3};
constexpr int kGeneralStepY[6] = {-2, -1, 1, 2, 1, -1};

// Where the line lies `s1` and `s2` from a side's two corners, the crossing is settled by the
// sums as CHexCentreLine::Crosses settles it: `near` at least the side's width divided by
// kMargin and rounded up.
inline bool IsCrossingSettled(long long s1, long long s2, long long width) {
    const long long near = std::min(std::llabs(s1), std::llabs(s2));
    return s1 != 0 && s2 != 0 && near * CHexCentreLine::kMargin >= width;
}

inline bool IsInside(CHexLocation hex, int width, int height) {
    return hex.m_column >= 0 && hex.m_column < width && hex.m_row >= 0 && hex.m_row < height;
}

}  // namespace

CBattleLineOfSight::CSightAnswer CBattleLineOfSight::CheckGeneral(const CSight& sight,
                                                                  int mainIndex, long long dx,
                                                                  long long dy) const {
    // The walk of CheckGeneralStepByStep, reckoned as the line goes: in the units of
    // CHexCentreLine, which side of the line a hex's centre lies on moves by the same amount at
    // every step across a side, and so do its corners from it, so a side is settled from two
    // sums; only near a corner is the line itself asked.
    // Most lines end in the first hex they enter, so it is looked at before the rest of the walk
    // is set up: a line inside the main direction's sector leaves its start by the main side,
    // settled unless it passes very near a corner, where the walk asks the line.
    bool firstOpen = false;
    const long long s1 =
        dx * CHexCentreLine::kCornerY[mainIndex] - dy * CHexCentreLine::kCornerX[mainIndex];
    const long long s2 =
        dx * CHexCentreLine::kCornerY[mainIndex + 1] - dy * CHexCentreLine::kCornerX[mainIndex + 1];
    if (IsCrossingSettled(s1, s2, std::llabs(s1 - s2)) && (s1 < 0) != (s2 < 0)) {
        const CHexLocation next =
            NeighbourByIndex(sight.m_from.m_column, sight.m_from.m_row, mainIndex);
        if (!IsInside(next, m_map.GetWidth(), m_map.GetHeight())) {
            return Failed(SightFailure::kWalk);
        }
        if (next == sight.m_to) {
            return CSightAnswer();
        }
        const Obstacle obstacle = TestHexHere(sight, next, 1);
        if (obstacle != Obstacle::kNone) {
            return Blocked(obstacle, next);
        }
        firstOpen = true;
    }
    return WalkGeneral(sight, mainIndex, dx, dy, firstOpen);
}

CBattleLineOfSight::CSightAnswer CBattleLineOfSight::WalkGeneral(const CSight& sight, int mainIndex,
                                                                 long long dx, long long dy,
                                                                 bool firstOpen) const {
    const int mapWidth = m_map.GetWidth();
    const int mapHeight = m_map.GetHeight();
    // Main, clockwise and counter-clockwise, as the walk asks them.
    const int index[3] = {mainIndex, mainIndex == 5 ? 0 : mainIndex + 1,
                          mainIndex == 0 ? 5 : mainIndex - 1};
    long long first[3];
    long long second[3];
    long long width[3];
    long long moves[3];
    for (int k = 0; k < 3; ++k) {
        const int i = index[k];
        first[k] = dx * CHexCentreLine::kCornerY[i] - dy * CHexCentreLine::kCornerX[i];
        second[k] = dx * CHexCentreLine::kCornerY[i + 1] - dy * CHexCentreLine::kCornerX[i + 1];
        width[k] = std::llabs(first[k] - second[k]);
        moves[k] = dx * kGeneralStepY[i] - dy * kGeneralStepX[i];
    }
    // `centre`: which side of the line the current hex's centre lies on, 0 at the start, whose
    // centre is on the line; (x, y): that centre from the start's in the same units, from which
    // the hex's distance follows.
    long long centre = 0;
    long long x = 0;
    long long y = 0;
    const long long bound = 2 * sight.m_distance + 2;
    CHexLocation current = sight.m_from;
    for (long long steps = 0; steps < bound; ++steps) {
        int side = -1;
        for (int k = 0; k < 3; ++k) {
            const long long s1 = centre + first[k];
            const long long s2 = centre + second[k];
            const bool crosses =
                IsCrossingSettled(s1, s2, width[k])
                    ? (s1 < 0) != (s2 < 0)
                    : CHexCentreLine(sight.m_from.m_column, sight.m_from.m_row, sight.m_to.m_column,
                                     sight.m_to.m_row)
                          .Crosses(DirectionFromIndex(index[k]), current.m_column, current.m_row);
            if (crosses) {
                side = k;
                break;
            }
        }
        if (side < 0) {
            return Failed(SightFailure::kWalk);
        }
        const int i = index[side];
        const CHexLocation next = NeighbourByIndex(current.m_column, current.m_row, i);
        if (!IsInside(next, mapWidth, mapHeight)) {
            return Failed(SightFailure::kWalk);
        }
        if (next == sight.m_to) {
            return CSightAnswer();
        }
        x += kGeneralStepX[i];
        y += kGeneralStepY[i];
        centre += moves[side];
        // The first hex, reached by the main side, was found open before the walk.
        if (steps > 0 || !firstOpen) {
            const Obstacle obstacle = TestHexHere(sight, next, CHexCentreLine::DistanceOf(x, y));
            if (obstacle != Obstacle::kNone) {
                return Blocked(obstacle, next);
            }
        }
        current = next;
    }
    return Failed(SightFailure::kWalk);
}

CBattleLineOfSight::CSightAnswer CBattleLineOfSight::CheckGeneralStepByStep(
    const CSight& sight, CHexDirection main) const {
    const CHexCentreLine line(sight.m_from.m_column, sight.m_from.m_row, sight.m_to.m_column,
                              sight.m_to.m_row);
    const CHexDirection order[3] = {main, main.NextClockwise(), main.NextCounterClockwise()};
    // A straight line reaches the target in about its distance in steps; floating-point corner
    // cases must not make the walk run on.
    const long long bound = 2 * sight.m_distance + 2;
    CHexLocation current = sight.m_from;
    for (long long steps = 0; steps < bound; ++steps) {
        CHexLocation next = CHexLocation::None();
        for (CHexDirection d : order) {
            if (line.Crosses(d, current.m_column, current.m_row)) {
                next = NeighbourOf(current, d);
                break;
            }
        }
        if (next.IsNone() || !m_map.IsOnMap(next)) {
            return Failed(SightFailure::kWalk);
        }
        if (next == sight.m_to) {
            return CSightAnswer();
        }
        const Obstacle obstacle = TestHex(sight, next);
        if (obstacle != Obstacle::kNone) {
            return Blocked(obstacle, next);
        }
        current = next;
    }
    return Failed(SightFailure::kWalk);
}
