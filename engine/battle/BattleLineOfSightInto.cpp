// Many lines from many hexes into one, walked together: whether a side sees a hex asks a line
// from each of its hexes that see, and lines from one side of the target pass the same last hexes.
//
// Every line into the target passes through it, so the lines of one main direction, sorted by
// their angle, are a fan about the target as the lines of CheckLinesTo are about their start: the
// point where each meets a side's own line moves one way along it. The walk goes back from the
// target. In a hex its lines reached, each line came from the hex across one of the hex's back
// sides, the one from which the line's own walk, asking its forward sides as CheckGeneral does,
// crosses into it: ExitOf settles that exactly, away from the corners. When the two outermost
// lines of a run came the same way, settled, so did every line between, and the run steps back
// as one; otherwise it is split, and a line near a corner walks alone from its viewer. A line
// whose run reaches its viewer was followed over every step of its walk.
//
// A hex `q` from the target on a line's walk lies `q` hexes nearer the target than the line's
// viewer: the line runs inside the parallelogram that the main direction and the one next to it
// on the line's side span between its ends, whose hexes lie as far from both ends together as
// the ends lie apart, and the cell of a hex outside it reaches no more than 2/3 of a step across
// its edge, short of the line. So the line stands there above the target's ground by its fall per
// hex of distance times `q`, and a run's least and greatest fall settle whether a hex blocks all
// its lines or none before each line is asked.
#include <algorithm>
#include <limits>

#include "engine/HexMath.h"
#include "engine/battle/BattleLineOfSight.h"
#include "engine/battle/BattleLineOfSightFan.h"

namespace {

using sight_fan::AngleKey;
using sight_fan::CornersOf;
using sight_fan::ExitOf;
using sight_fan::kAloneRun;
using sight_fan::kNearCorner;
using sight_fan::kUnknownExit;
using sight_fan::SortKeys;
using sight_fan::UnitX;
using sight_fan::UnitY;

// The fall of the line, its viewer's ground less the target's, per hex of its distance.
struct CFall {
    long long m_fall;
    long long m_distance;
};

// a / b < c / d for positive b and d.
inline bool IsLess(long long a, long long b, long long c, long long d) {
    return a * d < c * b;
}

}  // namespace

long long CBattleLineOfSight::SightTopOf(CHexLocation hex) const {
    if (m_obstaclesTaken && m_hiddenUnits) {
        return m_obstacleTops[static_cast<std::size_t>(hex.m_column) *
                                  static_cast<std::size_t>(m_map.GetHeight()) +
                              static_cast<std::size_t>(hex.m_row)];
    }
    const CHexRecord& record = m_map.GetHex(hex.m_column, hex.m_row);
    const long long ground = static_cast<long long>(record.m_elevation) * m_map.m_contourInterval;
    const long long terrain = m_parameters.GetTerrainHeight(record.m_terrain) + ground;
    return UnitsIn(hex) == Obstacle::kUnits
               ? std::max(terrain, static_cast<long long>(m_parameters.GetManHeight()) + ground)
               : terrain;
}

bool CBattleLineOfSight::CheckLinesInto(CHexLocation to, const CHexLocation* viewers,
                                        std::size_t count, CFanAnswer* answers, bool untilSeen) {
    const int height = m_map.GetHeight();
    const std::size_t cells =
        static_cast<std::size_t>(m_map.GetWidth()) * static_cast<std::size_t>(height);
    if (m_intoMarks.size() != cells || m_intoMark == std::numeric_limits<std::uint8_t>::max()) {
        m_intoMarks.assign(cells, 0);
        m_intoMark = 0;
    }
    const std::uint8_t mark = ++m_intoMark;
    // The light, as AskLineOfSight takes it, once for all the lines.
    const int reach = !IsDaylight()          ? 1
                      : IsDawn() || IsDusk() ? std::max(1, m_parameters.GetVisibility())
                                             : std::numeric_limits<int>::max();
    const long long contour = m_map.m_contourInterval;
    const long long feet =
        static_cast<long long>(m_map.GetElevation(to.m_column, to.m_row)) * contour;
    const long long toX = UnitX(to);
    const long long toY = UnitY(to);
    std::array<std::uint64_t*, 6> keys;
    std::array<std::size_t, 6> keyCounts{};
    for (std::size_t main = 0; main < 6; ++main) {
        if (m_intoKeys[main].size() < count) {
            m_intoKeys[main].resize(count);
        }
        keys[main] = m_intoKeys[main].data();
    }
    m_into.resize(count);
    CIntoLine* intoLines = m_into.data();
    std::size_t intoCount = 0;
    bool seen = false;
    for (std::size_t k = 0; k < count; ++k) {
        const CHexLocation from = viewers[k];
        CFanAnswer& answer = answers[k];
        answer = CFanAnswer();
        const long long dx = toX - UnitX(from);
        const long long dy = toY - UnitY(from);
        const int distance = static_cast<int>(CHexCentreLine::DistanceOf(dx, dy));
        const int main = dx == 0 ? -1 : CHexCentreLine::SectorOf(dx, dy);
        if (distance <= 1 || distance > reach) {
            answer.m_visible = distance <= 1;
        } else if (main < 0) {
            // The same column and the lines along hexsides have walks of their own.
            CheckLineAlone(from, to, answer);
        } else {
            CIntoLine& line = intoLines[intoCount];
            line.m_key = AngleKey(main, dx, dy);
            line.m_rise =
                feet -
                static_cast<long long>(m_map.GetElevation(from.m_column, from.m_row)) * contour;
            line.m_dx = static_cast<std::int32_t>(dx);
            line.m_dy = static_cast<std::int32_t>(dy);
            line.m_distance = distance;
            line.m_cell = from.m_column * height + from.m_row;
            line.m_viewer = from;
            line.m_line = static_cast<std::uint32_t>(k);
            m_intoMarks[static_cast<std::size_t>(line.m_cell)] = mark;
            const auto sector = static_cast<std::size_t>(main);
            keys[sector][keyCounts[sector]++] = line.m_key | intoCount;
            ++intoCount;
            continue;
        }
        seen = seen || answer.m_visible;
        if (seen && untilSeen) {
            return true;
        }
    }
    m_intoSorted.resize(intoCount);
    CIntoLine* sorted = m_intoSorted.data();
    std::size_t first = 0;
    for (int main = 0; main < 6; ++main) {
        const std::size_t size = keyCounts[static_cast<std::size_t>(main)];
        if (size == 0) {
            continue;
        }
        const std::uint64_t* order =
            SortKeys(keys[static_cast<std::size_t>(main)], size, m_intoKeysSorted, m_intoCounts);
        std::int32_t shortest = std::numeric_limits<std::int32_t>::max();
        for (std::size_t k = 0; k < size; ++k) {
            const CIntoLine& line = intoLines[static_cast<std::uint32_t>(order[k])];
            sorted[first + k] = line;
            shortest = std::min(shortest, line.m_distance);
        }
        CIntoWalk walk;
        walk.m_from = to;
        walk.m_main = main;
        const CHexDirection direction = DirectionFromIndex(main);
        walk.m_order[0] = direction;
        walk.m_order[1] = direction.NextClockwise();
        walk.m_order[2] = direction.NextCounterClockwise();
        for (int k = 0; k < 3; ++k) {
            walk.m_back[k] = (DirectionIndex(walk.m_order[k]) + 3) % 6;
        }
        for (int k = 0; k < 4; ++k) {
            const int corner = (main + 5 + k) % 6;
            walk.m_cornerX[k] = CHexCentreLine::kCornerX[corner];
            walk.m_cornerY[k] = CHexCentreLine::kCornerY[corner];
        }
        walk.m_feet = feet;
        walk.m_bound = 2LL * shortest + 2;
        walk.m_untilSeen = untilSeen;
        walk.m_seen = false;
        WalkInto(walk, first, first + size, answers);
        seen = seen || walk.m_seen;
        if (seen && untilSeen) {
            return true;
        }
        first += size;
    }
    return seen;
}

void CBattleLineOfSight::WalkInto(CIntoWalk& walk, std::size_t first, std::size_t last,
                                  CFanAnswer* answers) {
    CIntoSlopes slopes;
    const CIntoLine* sorted = m_intoSorted.data();
    for (std::size_t index = first; index < last; ++index) {
        const CIntoLine& line = sorted[index];
        const long long fall = -line.m_rise;
        if (index == first ||
            IsLess(fall, line.m_distance, slopes.m_lowFall, slopes.m_lowDistance)) {
            slopes.m_lowFall = fall;
            slopes.m_lowDistance = line.m_distance;
        }
        if (index == first ||
            IsLess(slopes.m_highFall, slopes.m_highDistance, fall, line.m_distance)) {
            slopes.m_highFall = fall;
            slopes.m_highDistance = line.m_distance;
        }
    }
    m_intoNodes.clear();
    m_intoNodes.push_back(CIntoNode{walk.m_from, 0, first, last, slopes});
    while (!m_intoNodes.empty()) {
        CIntoNode node = m_intoNodes.back();
        m_intoNodes.pop_back();
        do {
            if (node.m_steps > 0) {
                EnterIntoHex(walk, node, answers);
            }
            if (walk.m_seen && walk.m_untilSeen) {
                return;
            }
        } while (node.m_first < node.m_last && StepIntoNode(walk, node, answers));
        if (walk.m_seen && walk.m_untilSeen) {
            return;
        }
    }
}

void CBattleLineOfSight::EnterIntoHex(CIntoWalk& walk, CIntoNode& node, CFanAnswer* answers) {
    const CHexLocation hex = node.m_hex;
    const std::int32_t cell = hex.m_column * m_map.GetHeight() + hex.m_row;
    CIntoLine* sorted = m_intoSorted.data();
    // A walk longer than its bound fails; that of a line which has come so far without reaching
    // its viewer is left to the line alone.
    if (node.m_steps > walk.m_bound) {
        std::size_t kept = node.m_first;
        for (std::size_t index = node.m_first; index < node.m_last; ++index) {
            if (node.m_steps > 2LL * sorted[index].m_distance + 2) {
                WalkIntoLineAlone(walk, sorted[index], answers);
                continue;
            }
            sorted[kept++] = sorted[index];
        }
        node.m_last = kept;
    }
    // A line whose viewer stands here was followed back over its whole walk, and nothing on it
    // blocked the line: it is seen. Its angle is that of the way from here to the target.
    if (m_intoMarks[static_cast<std::size_t>(cell)] == m_intoMark) {
        const long long dx = UnitX(walk.m_from) - UnitX(hex);
        const long long dy = UnitY(walk.m_from) - UnitY(hex);
        if (dx != 0 && CHexCentreLine::SectorOf(dx, dy) == walk.m_main) {
            const std::uint64_t key = AngleKey(walk.m_main, dx, dy);
            const auto byKey = [](const CIntoLine& line, std::uint64_t value) {
                return line.m_key < value;
            };
            CIntoLine* at =
                std::lower_bound(sorted + node.m_first, sorted + node.m_last, key, byKey);
            for (; at != sorted + node.m_last && at->m_key == key; ++at) {
                if (at->m_cell == cell) {
                    answers[at->m_line].m_visible = true;
                    walk.m_seen = true;
                    std::copy(at + 1, sorted + node.m_last, at);
                    --node.m_last;
                    break;
                }
            }
            if (walk.m_seen && walk.m_untilSeen) {
                return;
            }
        }
    }
    // The hex as TestHexHere tests it: a line blocked here runs below its top. At `q` hexes
    // from the target a line stands above the target's ground by its fall per hex times q, so
    // the run's greatest and least falls may settle every line at once.
    const long long q = HexDistance(walk.m_from, hex);
    const long long top = SightTopOf(hex) - walk.m_feet;
    const CIntoSlopes& slopes = node.m_slopes;
    const long long highest = slopes.m_highFall * q;
    const long long lowest = slopes.m_lowFall * q;
    if (top * slopes.m_lowDistance <= lowest) {
        return;  // below every line
    }
    if (top * slopes.m_highDistance > highest) {
        for (std::size_t index = node.m_first; index < node.m_last; ++index) {
            CFanAnswer& answer = answers[sorted[index].m_line];
            answer.m_visible = false;
            answer.m_blocking = cell;
        }
        node.m_last = node.m_first;
        return;
    }
    CIntoSlopes kept;
    std::size_t next = node.m_first;
    for (std::size_t index = node.m_first; index < node.m_last; ++index) {
        const CIntoLine& line = sorted[index];
        const long long s = HexDistance(line.m_viewer, hex);
        if (s * line.m_rise < (top + line.m_rise) * line.m_distance) {
            CFanAnswer& answer = answers[line.m_line];
            answer.m_visible = false;
            answer.m_blocking = cell;
            continue;
        }
        const long long fall = -line.m_rise;
        if (next == node.m_first ||
            IsLess(fall, line.m_distance, kept.m_lowFall, kept.m_lowDistance)) {
            kept.m_lowFall = fall;
            kept.m_lowDistance = line.m_distance;
        }
        if (next == node.m_first ||
            IsLess(kept.m_highFall, kept.m_highDistance, fall, line.m_distance)) {
            kept.m_highFall = fall;
            kept.m_highDistance = line.m_distance;
        }
        if (next != index) {
            sorted[next] = line;
        }
        ++next;
    }
    node.m_last = next;
    node.m_slopes = kept;
}

int CBattleLineOfSight::EntryOf(const CIntoWalk& walk, CHexLocation hex,
                                const CIntoLine& line) const {
    // The walk into the hex came from across one of its back sides, the hex from which the
    // line's walk leaves by the forward side that is that back side. A line crosses one back
    // side, so where that is settled no other hex's walk leads here.
    for (int k = 0; k < 3; ++k) {
        const CHexLocation before = NeighbourByIndex(hex.m_column, hex.m_row, walk.m_back[k]);
        const int exit = ExitOf(CornersOf(walk, before), line.m_dx, line.m_dy);
        if (exit == kNearCorner) {
            return kNearCorner;
        }
        if ((exit & 7) == k) {
            return exit;
        }
    }
    return kNearCorner;
}

bool CBattleLineOfSight::StepIntoNode(CIntoWalk& walk, CIntoNode& node, CFanAnswer* answers) {
    int firstEntry = kUnknownExit;
    int lastEntry = kUnknownExit;
    if (node.m_last - node.m_first > kAloneRun) {
        const CIntoLine* sorted = m_intoSorted.data();
        firstEntry = EntryOf(walk, node.m_hex, sorted[node.m_first]);
        if (firstEntry != kNearCorner) {
            lastEntry = EntryOf(walk, node.m_hex, sorted[node.m_last - 1]);
            if (firstEntry == lastEntry) {
                const CHexLocation before = NeighbourByIndex(node.m_hex.m_column, node.m_hex.m_row,
                                                             walk.m_back[firstEntry & 7]);
                if (m_map.IsOnMap(before)) {
                    node.m_hex = before;
                    ++node.m_steps;
                    return true;
                }
            }
        }
    }
    LeaveIntoNode(walk, node, firstEntry, lastEntry, answers);
    return false;
}

void CBattleLineOfSight::LeaveIntoNode(CIntoWalk& walk, const CIntoNode& node, int firstEntry,
                                       int lastEntry, CFanAnswer* answers) {
    const CIntoLine* sorted = m_intoSorted.data();
    const auto entryOf = [&](const CIntoLine& line) { return EntryOf(walk, node.m_hex, line); };
    // Lines that came the same way, one after another, step back together as a run.
    std::size_t runFirst = node.m_first;
    std::size_t runLast = node.m_first;
    int runSide = 0;
    const auto flush = [&]() { GoOnIntoRun(walk, node, runFirst, runLast, runSide, answers); };
    const auto add = [&](std::size_t first, std::size_t last, int side) {
        if (runLast != first || side != runSide) {
            flush();
            runFirst = first;
            runSide = side;
        }
        runLast = last;
    };
    // As LeaveFanNode: ranges whose outermost lines agree are taken whole, others are halved.
    struct CRange {
        std::size_t m_first;
        std::size_t m_last;
        int m_firstEntry;
        int m_lastEntry;
    };
    CRange ranges[64];
    int depth = 0;
    ranges[depth++] = CRange{node.m_first, node.m_last, firstEntry, lastEntry};
    while (depth > 0 && !(walk.m_seen && walk.m_untilSeen)) {
        CRange range = ranges[--depth];
        if (range.m_last - range.m_first > 2) {
            if (range.m_firstEntry == kUnknownExit) {
                range.m_firstEntry = entryOf(sorted[range.m_first]);
            }
            if (range.m_firstEntry != kNearCorner) {
                if (range.m_lastEntry == kUnknownExit) {
                    range.m_lastEntry = entryOf(sorted[range.m_last - 1]);
                }
                if (range.m_firstEntry == range.m_lastEntry) {
                    add(range.m_first, range.m_last, range.m_firstEntry & 7);
                    continue;
                }
            }
            const std::size_t middle = range.m_first + (range.m_last - range.m_first) / 2;
            const int middleEntry = entryOf(sorted[middle]);
            if (middleEntry != kNearCorner && middleEntry == range.m_firstEntry) {
                ranges[depth++] = CRange{middle + 1, range.m_last, kUnknownExit, range.m_lastEntry};
                add(range.m_first, middle + 1, middleEntry & 7);
                continue;
            }
            ranges[depth++] = CRange{middle, range.m_last, middleEntry, range.m_lastEntry};
            ranges[depth++] = CRange{range.m_first, middle, range.m_firstEntry, kUnknownExit};
            continue;
        }
        for (std::size_t index = range.m_first; index < range.m_last; ++index) {
            const int known = index == range.m_first      ? range.m_firstEntry
                              : index + 1 == range.m_last ? range.m_lastEntry
                                                          : kUnknownExit;
            const int entry = known != kUnknownExit ? known : entryOf(sorted[index]);
            if (entry == kNearCorner) {
                WalkIntoLineAlone(walk, sorted[index], answers);
                continue;
            }
            add(index, index + 1, entry & 7);
        }
    }
    flush();
}

void CBattleLineOfSight::GoOnIntoRun(CIntoWalk& walk, const CIntoNode& node, std::size_t first,
                                     std::size_t last, int side, CFanAnswer* answers) {
    if (first == last || (walk.m_seen && walk.m_untilSeen)) {
        return;
    }
    const CIntoLine* sorted = m_intoSorted.data();
    const CHexLocation before =
        NeighbourByIndex(node.m_hex.m_column, node.m_hex.m_row, walk.m_back[side]);
    if (!m_map.IsOnMap(before) || last - first <= kAloneRun) {
        for (std::size_t index = first; index < last; ++index) {
            WalkIntoLineAlone(walk, sorted[index], answers);
        }
        return;
    }
    m_intoNodes.push_back(CIntoNode{before, node.m_steps + 1, first, last, node.m_slopes});
}

void CBattleLineOfSight::WalkIntoLineAlone(CIntoWalk& walk, const CIntoLine& line,
                                           CFanAnswer* answers) {
    if (walk.m_seen && walk.m_untilSeen) {
        return;
    }
    CFanAnswer& answer = answers[line.m_line];
    CheckLineAlone(line.m_viewer, walk.m_from, answer);
    walk.m_seen = walk.m_seen || answer.m_visible;
}
