// Many lines from one hex, walked together: the spotting recompute asks a viewer's lines to most
// enemy hexes at once, and lines toward one side of the map pass the same first hexes.
//
// In the units of CHexCentreLine every centre and corner lies on whole numbers, and where a line
// leaves a hex is settled exactly, but near a corner, where the floating-point rule is asked. The
// lines of one main direction lie strictly inside its 60-degree sector, where no forward side is
// parallel to any of them: sorted by their angle, the point where each meets a side's own line
// moves one way along it. So when the two outermost lines of a run leave a hex the same way,
// settled, every line between them does too, and the run steps on as one; otherwise it is split.
// A line that comes near a corner walks on alone.
#include <algorithm>
#include <limits>

#include "engine/HexMath.h"
#include "engine/battle/BattleLineOfSight.h"
#include "engine/battle/BattleLineOfSightFan.h"

namespace {

using sight_fan::CCorners;
using sight_fan::CornersOf;
using sight_fan::ExitOf;
using sight_fan::kAloneRun;
using sight_fan::kNearCorner;
using sight_fan::kNoSide;
using sight_fan::kUnknownExit;
using sight_fan::SortKeys;
using sight_fan::UnitX;
using sight_fan::UnitY;

// A step across a side, by the side's direction index: the centre moves the same in the units
// of CHexCentreLine from any column; a column step moves half a row, up or down by the column's
// parity (even columns first).
struct CSideStep {
    int m_x;
    int m_y;
    int m_column;
    int m_row[2];
};
constexpr CSideStep SideStepOf(int x, int y) {
    return CSideStep{x,
                     y,
                     x / 3,
                     {x == 0  ? y / 2
                      : y < 0 ? 0
                              : 1,
                      x == 0  ? y / 2
                      : y < 0 ? -1
                              : 0}};
}
constexpr CSideStep kSideSteps[6] = {SideStepOf(0, -2), SideStepOf(3, -1), SideStepOf(3, 1),
                                     SideStepOf(0, 2),  SideStepOf(-3, 1), SideStepOf(-3, -1)};

// A line walked alone across its forward sides, the main, clockwise and counter-clockwise side
// as the walk asks them: which side of the line each side's corners lie on from a hex's centre,
// times the line's length; how near the nearer must be for the crossing to be settled by them;
// how far a step across the side moves the centre's; the side's direction index.
struct CLineSides {
    long long m_start[3];
    long long m_end[3];
    long long m_settled[3];
    long long m_moves[3];
    int m_direction[3];
};

template <class Walk>
CLineSides SidesOf(const Walk& walk, long long dx, long long dy) {
    long long corners[4];
    for (int k = 0; k < 4; ++k) {
        corners[k] = dx * walk.m_cornerY[k] - dy * walk.m_cornerX[k];
    }
    // Main, clockwise and counter-clockwise run from corner 1 to 2, 2 to 3 and 0 to 1.
    constexpr int kEnds[3] = {1, 2, 0};
    CLineSides sides;
    for (int k = 0; k < 3; ++k) {
        sides.m_start[k] = corners[kEnds[k]];
        sides.m_end[k] = corners[kEnds[k] + 1];
        // A side is settled when the line passes both its corners at kMargin times the side's
        // width or more, and through neither: the nearer at least this far.
        const long long width = std::llabs(sides.m_start[k] - sides.m_end[k]);
        sides.m_settled[k] =
            std::max(1LL, (width + CHexCentreLine::kMargin - 1) / CHexCentreLine::kMargin);
        const int index = DirectionIndex(walk.m_order[k]);
        const CSideStep& step = kSideSteps[static_cast<std::size_t>(index)];
        sides.m_moves[k] = dx * step.m_y - dy * step.m_x;
        sides.m_direction[k] = index;
    }
    return sides;
}

}  // namespace

CBattleLineOfSight::CFanTarget CBattleLineOfSight::FanTargetOf(CHexLocation to) const {
    CFanTarget target;
    target.m_hex = to;
    target.m_x = static_cast<std::int32_t>(UnitX(to));
    target.m_y = static_cast<std::int32_t>(UnitY(to));
    target.m_cell = to.m_column * m_map.GetHeight() + to.m_row;
    target.m_elevation = m_map.IsOnMap(to) ? m_map.GetElevation(to.m_column, to.m_row) : 0;
    return target;
}

void CBattleLineOfSight::CheckLinesFrom(CHexLocation from, std::vector<CSightLine>& lines) {
    // The lines the walk together leaves to AskLineOfSight are asked here, so that they keep
    // its answer whole, a blocking hex off the map included.
    const bool together = m_obstaclesTaken && m_hiddenUnits;
    m_fanLineIndexes.clear();
    m_fanLineTargets.resize(lines.size());
    for (std::uint32_t index = 0; index < lines.size(); ++index) {
        CSightLine& line = lines[index];
        const CFanTarget target = FanTargetOf(line.m_to);
        m_fanLineTargets[index] = target;
        const long long dx = target.m_x - UnitX(from);
        const long long dy = target.m_y - UnitY(from);
        if (together && dx != 0 && CHexCentreLine::SectorOf(dx, dy) >= 0) {
            m_fanLineIndexes.push_back(index);
            continue;
        }
        const CSightAnswer answer = AskLineOfSight(from, line.m_to);
        line.m_visible = answer.m_visible;
        line.m_blocking = answer.m_blocking;
        line.m_partner = answer.m_partner;
    }
    const std::size_t count = m_fanLineIndexes.size();
    m_fanLineAnswers.assign(count, CFanAnswer());
    CheckLinesTo(from, m_fanLineTargets.data(), m_fanLineIndexes.data(), count,
                 m_fanLineAnswers.data());
    const int height = m_map.GetHeight();
    const auto hexOf = [height](std::int32_t cell) {
        return cell < 0 ? CHexLocation::None() : CHexLocation(cell / height, cell % height);
    };
    for (std::size_t k = 0; k < count; ++k) {
        CSightLine& line = lines[m_fanLineIndexes[k]];
        const CFanAnswer& answer = m_fanLineAnswers[k];
        line.m_visible = answer.m_visible;
        line.m_blocking = hexOf(answer.m_blocking);
        line.m_partner = hexOf(answer.m_partner);
    }
}

void CBattleLineOfSight::CheckLinesTo(CHexLocation from, const CFanTarget* targets,
                                      const std::uint32_t* asked, std::size_t count,
                                      CFanAnswer* answers) {
    const int height = m_map.GetHeight();
    if (!m_obstaclesTaken || !m_hiddenUnits) {
        for (std::size_t k = 0; k < count; ++k) {
            CheckLineAlone(from, targets[asked[k]].m_hex, answers[k]);
        }
        return;
    }
    // Each main direction's keys, written through plain pointers into room for them all.
    std::array<std::uint64_t*, 6> keys;
    std::array<std::size_t, 6> keyCounts{};
    for (std::size_t main = 0; main < 6; ++main) {
        if (m_fanKeys[main].size() < count) {
            m_fanKeys[main].resize(count);
        }
        keys[main] = m_fanKeys[main].data();
    }
    // The light, as AskLineOfSight takes it, once for all the lines.
    const int reach = !IsDaylight()          ? 1
                      : IsDawn() || IsDusk() ? std::max(1, m_parameters.GetVisibility())
                                             : std::numeric_limits<int>::max();
    const long long ground =
        m_groundLevels[static_cast<std::size_t>(from.m_column * height + from.m_row)];
    const long long contour = m_map.m_contourInterval;
    const long long fromX = UnitX(from);
    const long long fromY = UnitY(from);
    // The scratch is written through plain pointers: stores to it cannot move the vectors.
    m_fan.resize(count);
    CFanLine* fanLines = m_fan.data();
    std::size_t fanCount = 0;
    const std::uint8_t mark = NextFanMark();
    std::uint8_t* marks = m_fanTargets.data();
    for (std::size_t k = 0; k < count; ++k) {
        const CFanTarget& target = targets[asked[k]];
        CFanAnswer& answer = answers[k];
        answer.m_blocking = -1;
        answer.m_partner = -1;
        const long long dx = target.m_x - fromX;
        const long long dy = target.m_y - fromY;
        const int distance = static_cast<int>(CHexCentreLine::DistanceOf(dx, dy));
        if (distance <= 1 || distance > reach) {
            answer.m_visible = distance <= 1;
            continue;
        }
        // The same column and the lines along hexsides have walks of their own.
        const int main = dx == 0 ? -1 : CHexCentreLine::SectorOf(dx, dy);
        if (main < 0) {
            CheckLineAlone(from, targets[asked[k]].m_hex, answers[k]);
            continue;
        }
        CFanLine& fan = fanLines[fanCount];
        fan.m_rise = (target.m_elevation - ground) * contour;
        fan.m_dx = static_cast<std::int32_t>(dx);
        fan.m_dy = static_cast<std::int32_t>(dy);
        fan.m_distance = distance;
        fan.m_cell = target.m_cell;
        fan.m_line = static_cast<std::uint32_t>(k);
        marks[target.m_cell] = mark;
        // The angle's key above the line's index.
        const auto sector = static_cast<std::size_t>(main);
        keys[sector][keyCounts[sector]++] = sight_fan::AngleKey(main, dx, dy) | fanCount;
        ++fanCount;
    }
    m_fan.resize(fanCount);
    WalkFans(from, keys, keyCounts, answers);
}

std::uint8_t CBattleLineOfSight::NextFanMark() {
    // The marks of earlier calls are other numbers; once every number has been used, the marks
    // start afresh.
    if (m_fanMark == std::numeric_limits<std::uint8_t>::max()) {
        std::fill(m_fanTargets.begin(), m_fanTargets.end(), 0);
        m_fanMark = 0;
    }
    return ++m_fanMark;
}

void CBattleLineOfSight::CheckLineAlone(CHexLocation from, CHexLocation to, CFanAnswer& answer) {
    const int height = m_map.GetHeight();
    const CSightAnswer sight = AskLineOfSight(from, to);
    answer.m_visible = sight.m_visible;
    answer.m_blocking = m_map.IsOnMap(sight.m_blocking)
                            ? sight.m_blocking.m_column * height + sight.m_blocking.m_row
                            : -1;
    answer.m_partner =
        sight.m_partner.IsNone() ? -1 : sight.m_partner.m_column * height + sight.m_partner.m_row;
}

void CBattleLineOfSight::WalkFans(CHexLocation from, const std::array<std::uint64_t*, 6>& keys,
                                  const std::array<std::size_t, 6>& keyCounts,
                                  CFanAnswer* answers) {
    const CFanLine* fanLines = m_fan.data();
    m_fanSorted.resize(m_fan.size());
    std::size_t first = 0;
    CFanLine* sorted = m_fanSorted.data();
    for (int main = 0; main < 6; ++main) {
        const std::size_t size = keyCounts[static_cast<std::size_t>(main)];
        if (size == 0) {
            continue;
        }
        const std::uint64_t* order =
            SortKeys(keys[static_cast<std::size_t>(main)], size, m_fanKeysSorted, m_fanCounts);
        const std::size_t last = first + size;
        std::int32_t shortest = std::numeric_limits<std::int32_t>::max();
        for (std::size_t k = 0; k < size; ++k) {
            const CFanLine& line = fanLines[static_cast<std::uint32_t>(order[k])];
            sorted[first + k] = line;
            shortest = std::min(shortest, line.m_distance);
        }
        WalkFan(from, DirectionFromIndex(main), first, last, shortest, answers);
        first = last;
    }
}

void CBattleLineOfSight::WalkFan(CHexLocation from, CHexDirection main, std::size_t first,
                                 std::size_t last, std::int32_t shortest, CFanAnswer* lines) {
    const std::size_t height = static_cast<std::size_t>(m_map.GetHeight());
    const long long ground = m_groundLevels[static_cast<std::size_t>(from.m_column) * height +
                                            static_cast<std::size_t>(from.m_row)] *
                             static_cast<long long>(m_map.m_contourInterval);
    CFanWalk walk;
    walk.m_from = from;
    walk.m_main = main;
    walk.m_order[0] = main;
    walk.m_order[1] = main.NextClockwise();
    walk.m_order[2] = main.NextCounterClockwise();
    walk.m_ground = ground;
    // The walk's bound, which no straight line reaches, is looked at from the shortest line's on.
    walk.m_bound = 2LL * shortest + 2;
    for (int k = 0; k < 4; ++k) {
        const int corner = (DirectionIndex(main) + 5 + k) % 6;
        walk.m_cornerX[k] = CHexCentreLine::kCornerX[corner];
        walk.m_cornerY[k] = CHexCentreLine::kCornerY[corner];
    }
    m_fanNodes.clear();
    m_fanNodes.push_back(CFanNode{from, 0, first, last, 0, 0});
    while (!m_fanNodes.empty()) {
        CFanNode node = m_fanNodes.back();
        m_fanNodes.pop_back();
        do {
            if (node.m_steps > 0) {
                EnterFanHex(walk, node, lines);
            }
        } while (node.m_first < node.m_last && StepFanNode(walk, node, lines));
    }
}

void CBattleLineOfSight::EnterFanHex(const CFanWalk& walk, CFanNode& node, CFanAnswer* lines) {
    // The lines have stepped into the node's hex: one may reach its target there; for the
    // others the hex is tested as AskLineOfSight tests it, against the higher of its terrain and
    // its units. A line blocked here runs below top / s; every line of the node passed the
    // steepest hex before at or above that, so a hex no steeper blocks none of them and the
    // lines are looked at only where one may end.
    const std::size_t cell = static_cast<std::size_t>(node.m_hex.m_column) *
                                 static_cast<std::size_t>(m_map.GetHeight()) +
                             static_cast<std::size_t>(node.m_hex.m_row);
    const long long s = HexDistance(walk.m_from, node.m_hex);
    const long long top = m_obstacleTops[cell] - walk.m_ground;
    const bool bounded = node.m_steps >= walk.m_bound;
    if (node.m_highestDistance == 0 || top * node.m_highestDistance > node.m_highestTop * s) {
        node.m_highestTop = top;
        node.m_highestDistance = s;
    } else if (!bounded && m_fanTargets[cell] != m_fanMark) {
        return;
    }
    CFanLine* sorted = m_fanSorted.data();
    std::size_t kept = node.m_first;
    for (std::size_t index = node.m_first; index < node.m_last; ++index) {
        const CFanLine& line = sorted[index];
        if (static_cast<std::size_t>(line.m_cell) == cell) {
            lines[line.m_line].m_visible = true;
            continue;
        }
        if (s * line.m_rise < top * line.m_distance) {
            lines[line.m_line].m_visible = false;
            lines[line.m_line].m_blocking = static_cast<std::int32_t>(cell);
            continue;
        }
        if (bounded && node.m_steps >= 2LL * line.m_distance + 2) {
            lines[line.m_line].m_visible = false;
            continue;
        }
        if (kept != index) {
            sorted[kept] = line;
        }
        ++kept;
    }
    node.m_last = kept;
}

bool CBattleLineOfSight::StepFanNode(const CFanWalk& walk, CFanNode& node, CFanAnswer* lines) {
    int firstExit = kUnknownExit;
    int lastExit = kUnknownExit;
    if (node.m_last - node.m_first > kAloneRun) {
        const CCorners corners = CornersOf(walk, node.m_hex);
        const CFanLine* sorted = m_fanSorted.data();
        firstExit = ExitOf(corners, sorted[node.m_first].m_dx, sorted[node.m_first].m_dy);
        if (firstExit != kNearCorner) {
            lastExit = ExitOf(corners, sorted[node.m_last - 1].m_dx, sorted[node.m_last - 1].m_dy);
            const int side = firstExit & 7;
            if (firstExit == lastExit && side != kNoSide) {
                const CHexLocation next = NeighbourOf(node.m_hex, walk.m_order[side]);
                if (m_map.IsOnMap(next)) {
                    node.m_hex = next;
                    ++node.m_steps;
                    return true;
                }
            }
        }
    }
    LeaveFanNode(walk, node, firstExit, lastExit, lines);
    return false;
}

void CBattleLineOfSight::LeaveFanNode(const CFanWalk& walk, const CFanNode& node, int firstExit,
                                      int lastExit, CFanAnswer* lines) {
    const CCorners corners = CornersOf(walk, node.m_hex);
    const CFanLine* sorted = m_fanSorted.data();
    const auto exitOf = [&corners](const CFanLine& line) {
        return ExitOf(corners, line.m_dx, line.m_dy);
    };
    // Lines that leave the same way, one after another, step on together as a run.
    std::size_t runFirst = node.m_first;
    std::size_t runLast = node.m_first;
    int runSide = kNoSide;
    const auto flush = [&]() { GoOnFanRun(walk, node, runFirst, runLast, runSide, lines); };
    const auto add = [&](std::size_t first, std::size_t last, int side) {
        if (runLast != first || side != runSide) {
            flush();
            runFirst = first;
            runSide = side;
        }
        runLast = last;
    };
    // Ranges whose outermost lines agree are taken whole, others are halved: the halves wait
    // on a stack, the first on top, so that the runs come in order. Each half keeps the exit of
    // the end it shares with the whole, and the second that of the middle line, which settles
    // the first half's lines up to it at once where it agrees with the first line.
    struct CRange {
        std::size_t m_first;
        std::size_t m_last;
        int m_firstExit;
        int m_lastExit;
    };
    CRange ranges[64];
    int depth = 0;
    ranges[depth++] = CRange{node.m_first, node.m_last, firstExit, lastExit};
    while (depth > 0) {
        CRange range = ranges[--depth];
        if (range.m_last - range.m_first > 2) {
            if (range.m_firstExit == kUnknownExit) {
                range.m_firstExit = exitOf(sorted[range.m_first]);
            }
            if (range.m_firstExit != kNearCorner) {
                if (range.m_lastExit == kUnknownExit) {
                    range.m_lastExit = exitOf(sorted[range.m_last - 1]);
                }
                if (range.m_firstExit == range.m_lastExit) {
                    add(range.m_first, range.m_last, range.m_firstExit & 7);
                    continue;
                }
            }
            const std::size_t middle = range.m_first + (range.m_last - range.m_first) / 2;
            const int middleExit = exitOf(sorted[middle]);
            if (middleExit != kNearCorner && middleExit == range.m_firstExit) {
                ranges[depth++] = CRange{middle + 1, range.m_last, kUnknownExit, range.m_lastExit};
                add(range.m_first, middle + 1, middleExit & 7);
                continue;
            }
            ranges[depth++] = CRange{middle, range.m_last, middleExit, range.m_lastExit};
            ranges[depth++] = CRange{range.m_first, middle, range.m_firstExit, kUnknownExit};
            continue;
        }
        for (std::size_t index = range.m_first; index < range.m_last; ++index) {
            const int known = index == range.m_first      ? range.m_firstExit
                              : index + 1 == range.m_last ? range.m_lastExit
                                                          : kUnknownExit;
            const int exit = known != kUnknownExit ? known : exitOf(sorted[index]);
            if (exit == kNearCorner) {
                WalkFanLine(walk, sorted[index], node.m_hex, node.m_steps, true, lines);
                continue;
            }
            add(index, index + 1, exit & 7);
        }
    }
    flush();
}

void CBattleLineOfSight::GoOnFanRun(const CFanWalk& walk, const CFanNode& node, std::size_t first,
                                    std::size_t last, int side, CFanAnswer* lines) {
    if (first == last) {
        return;
    }
    const CFanLine* sorted = m_fanSorted.data();
    const CHexLocation next =
        side == kNoSide ? CHexLocation::None() : NeighbourOf(node.m_hex, walk.m_order[side]);
    if (next.IsNone() || !m_map.IsOnMap(next)) {
        // "Failure of general LOS algorithm".
        for (std::size_t index = first; index < last; ++index) {
            lines[sorted[index].m_line].m_visible = false;
        }
    } else if (last - first <= kAloneRun) {
        for (std::size_t index = first; index < last; ++index) {
            WalkFanLine(walk, sorted[index], next, node.m_steps + 1, false, lines);
        }
    } else {
        m_fanNodes.push_back(CFanNode{next, node.m_steps + 1, first, last, node.m_highestTop,
                                      node.m_highestDistance});
    }
}

void CBattleLineOfSight::WalkFanLine(const CFanWalk& walk, const CFanLine& line, CHexLocation hex,
                                     long long steps, bool arrived, CFanAnswer* lines) {
    // The walk of CheckGeneral.
    const int height = m_map.GetHeight();
    const int width = m_map.GetWidth();
    const CLineSides sides = SidesOf(walk, line.m_dx, line.m_dy);
    // The hex from the start in the same units, whose distance follows from them.
    long long x = UnitX(hex) - UnitX(walk.m_from);
    long long y = UnitY(hex) - UnitY(walk.m_from);
    long long centre = line.m_dx * y - line.m_dy * x;
    const long long bound = 2LL * line.m_distance + 2;
    CFanAnswer& answer = lines[line.m_line];
    answer.m_visible = false;
    const long long* tops = m_obstacleTops.data();
    // Whether the line ends in the cell (x, y) from the start, at its target or blocked there.
    const auto endsIn = [&](std::int32_t cell) {
        if (line.m_cell == cell) {
            answer.m_visible = true;
            return true;
        }
        // A top no higher than the start's ground blocks only a line going down, a higher one
        // every line not going up; the distance is needed for the rest.
        const long long top = tops[cell] - walk.m_ground;
        const bool blocked =
            top <= 0 ? line.m_rise < 0 &&
                           CHexCentreLine::DistanceOf(x, y) * line.m_rise < top * line.m_distance
                     : line.m_rise <= 0 ||
                           CHexCentreLine::DistanceOf(x, y) * line.m_rise < top * line.m_distance;
        if (blocked) {
            answer.m_blocking = cell;
        }
        return blocked;
    };
    int column = hex.m_column;
    int row = hex.m_row;
    for (;; ++steps) {
        if (!arrived && endsIn(column * height + row)) {
            return;
        }
        arrived = false;
        if (steps >= bound) {
            return;
        }
        int side = kNoSide;
        for (int k = 0; k < 3; ++k) {
            const long long s1 = centre + sides.m_start[k];
            const long long s2 = centre + sides.m_end[k];
            const long long near = std::min(std::llabs(s1), std::llabs(s2));
            const bool crosses = near >= sides.m_settled[k]
                                     ? (s1 ^ s2) < 0
                                     : CHexCentreLine(walk.m_from.m_column, walk.m_from.m_row,
                                                      line.m_cell / height, line.m_cell % height)
                                           .Crosses(walk.m_order[k], column, row);
            if (crosses) {
                side = k;
                break;
            }
        }
        if (side == kNoSide) {
            return;
        }
        const CSideStep& step = kSideSteps[static_cast<std::size_t>(sides.m_direction[side])];
        row += step.m_row[column & 1];
        column += step.m_column;
        if (static_cast<unsigned>(column) >= static_cast<unsigned>(width) ||
            static_cast<unsigned>(row) >= static_cast<unsigned>(height)) {
            return;
        }
        x += step.m_x;
        y += step.m_y;
        centre += sides.m_moves[side];
    }
}
