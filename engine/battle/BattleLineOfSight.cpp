#include "engine/battle/BattleLineOfSight.h"

#include <algorithm>

#include "engine/HexMath.h"

namespace {

constexpr const char* kGeneralFailure = "Failure of general LOS algorithm";

}  // namespace

CBattleLineOfSight::~CBattleLineOfSight() = default;

bool CBattleLineOfSight::HasLineOfSight(CHexLocation from, CHexLocation to) {
    if (CheckLineOfSight(from.m_column, from.m_row, to.m_column, to.m_row, false)) {
        return true;
    }
    m_blockingHex = CHexLocation::None();
    return false;
}

bool CBattleLineOfSight::Fail(const char* reason) {
    if (m_report) {
        m_losText = reason;
    }
    return false;
}

bool CBattleLineOfSight::Blocked(Obstacle obstacle, CHexLocation hex) {
    m_blockingHex = hex;
    if (m_report) {
        m_losText = (obstacle == Obstacle::kUnits ? "Line-Of-Sight is blocked by units"
                                                  : "Line-Of-Sight is blocked by terrain") +
                    FormatHexPosition(hex.m_column, hex.m_row);
    }
    return false;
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
    // 1-4. The light.
    m_report = report;
    m_blockingHex = CHexLocation::None();
    m_blockingPartner = CHexLocation::None();
    const int distance = HexDistance(c1, r1, c2, r2);
    if (distance <= 1) {
        return true;
    }
    if (!IsDaylight()) {
        return Fail("Cannot see more than one hex during night turns");
    }
    if ((IsDawn() || IsDusk()) && distance > m_parameters.GetVisibility()) {
        return Fail("Maximum visibility during dawn and dusk turns exceeded");
    }
    // 5. The rise and the distance.
    CSight sight;
    sight.m_from = CHexLocation(c1, r1);
    sight.m_to = CHexLocation(c2, r2);
    sight.m_ground = m_map.GetElevation(c1, r1);
    sight.m_feet = sight.m_ground * m_map.m_contourInterval;
    sight.m_rise = (m_map.GetElevation(c2, r2) - sight.m_ground) * m_map.m_contourInterval;
    sight.m_distance = distance;
    // 6. The hexes between, by the line's geometry.
    if (c1 == c2) {
        return CheckSameColumn(sight);
    }
    const CDirectionPair toward = DirectionsToward(c1, r1, c2, r2);
    if (toward.m_first != toward.m_second) {
        return CheckAlongHexsides(sight, toward.m_first, toward.m_second);
    }
    return CheckGeneral(sight, toward.m_first);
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
    // 7. The line at distance s stands s x D / S above the viewer's ground; an obstacle blocks
    // when it reaches higher (touching it is not enough).
    const long long s = HexDistance(sight.m_from, hex);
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
    const CStackEntry* entry = GetStack(hex.m_column, hex.m_row);
    if (!entry || (!m_hiddenUnits && !HexHasVisibleUnits(hex.m_column, hex.m_row))) {
        return Obstacle::kNone;
    }
    for (; entry; entry = entry->m_next) {
        if (!entry->IsLeader()) {
            return Obstacle::kUnits;
        }
    }
    return Obstacle::kNone;
}

bool CBattleLineOfSight::CheckSameColumn(const CSight& sight) {
    const int step = sight.m_to.m_row > sight.m_from.m_row ? 1 : -1;
    for (int row = sight.m_from.m_row + step; row != sight.m_to.m_row; row += step) {
        const CHexLocation hex(sight.m_from.m_column, row);
        const Obstacle obstacle = TestHex(sight, hex);
        if (obstacle != Obstacle::kNone) {
            return Blocked(obstacle, hex);
        }
    }
    return true;
}

bool CBattleLineOfSight::CheckAlongHexsides(const CSight& sight, CHexDirection first,
                                            CHexDirection second) {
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
                    Blocked(obstacleB, b);
                    m_blockingPartner = a;
                    return false;
                }
                return m_map.IsOnMap(b) ? Blocked(obstacleB, b) : Blocked(obstacleA, a);
            }
        }
        const CHexLocation through = NeighbourOf(a, second);
        if (through == sight.m_to) {
            return true;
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
    return Fail(kGeneralFailure);
}

bool CBattleLineOfSight::CheckGeneral(const CSight& sight, CHexDirection main) {
    return WalkGeneral(sight, main, sight.m_from, 0);
}

bool CBattleLineOfSight::WalkGeneral(const CSight& sight, CHexDirection main, CHexLocation current,
                                     long long steps) {
    const CHexCentreLine line(sight.m_from.m_column, sight.m_from.m_row, sight.m_to.m_column,
                              sight.m_to.m_row);
    const CHexDirection order[3] = {main, main.NextClockwise(), main.NextCounterClockwise()};
    // A straight line reaches the target in about its distance in steps; floating-point corner
    // cases must not make the walk run on.
    const long long bound = 2 * sight.m_distance + 2;
    for (; steps < bound; ++steps) {
        CHexLocation next = CHexLocation::None();
        for (CHexDirection d : order) {
            if (line.Crosses(d, current.m_column, current.m_row)) {
                next = NeighbourOf(current, d);
                break;
            }
        }
        if (next.IsNone() || !m_map.IsOnMap(next)) {
            return Fail(kGeneralFailure);
        }
        if (next == sight.m_to) {
            return true;
        }
        const Obstacle obstacle = TestHex(sight, next);
        if (obstacle != Obstacle::kNone) {
            return Blocked(obstacle, next);
        }
        current = next;
    }
    return Fail(kGeneralFailure);
}
