// CBattleLineOfSight: layer 9 of the battle object: whether one hex can see another, by the
// light of the hour and the heights of the ground and of the units between.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/battle/BattleRetreat.h"

class CBattleLineOfSight : public CBattleRetreat {
public:
    CBattleLineOfSight() = default;
    ~CBattleLineOfSight() override;

    // Why a line of sight failed.
    enum class SightFailure : std::uint8_t {
        kNone,
        kNight,       // more than one hex at night
        kVisibility,  // beyond the visibility of dawn and dusk
        kTerrain,     // blocked by the terrain of a hex between
        kUnits,       // blocked by the units of a hex between
        kWalk,        // the walk along the line found no way on
    };
    // The answer of one line of sight.
    struct CSightAnswer {
        bool m_visible = true;
        SightFailure m_failure = SightFailure::kNone;
        // The hex between where the line is blocked; none otherwise.
        CHexLocation m_blocking;
        // When the line is closed between two hexes on the map, the one of them that is not
        // the blocking hex; none otherwise.
        CHexLocation m_partner;
    };
    // Whether `to` can be seen from `from`, and where not why; changes nothing.
    CSightAnswer AskLineOfSight(CHexLocation from, CHexLocation to) const;
    // The same answer by the plain walk, which asks the line at every hex it leaves; kept as the
    // reference the faster walk of AskLineOfSight is held to.
    CSightAnswer AskLineOfSightStepByStep(CHexLocation from, CHexLocation to) const;
    // The answer of AskLineOfSight without the reason.
    bool HasLineOfSight(CHexLocation from, CHexLocation to) const override;
    // True when (c2, r2) can be seen from (c1, r1), as AskLineOfSight; the answer's blocking
    // hex and partner are kept in m_blockingHex and m_blockingPartner, and with `report` a
    // failure writes its reason (GetLosText).
    bool CheckLineOfSight(int c1, int r1, int c2, int r2, bool report);
    // The longest distance at which the light of the hour lets CheckLineOfSight see at all
    // (at least 1); kNoSightLimit by day.
    int GetSightLimit() const;
    static constexpr int kNoSightLimit = -1;
    // The reason of the last reported failure.
    const CText& GetLosText() const { return m_losText; }
    // Takes down what each hex puts in the way of a line while every unit blocks, so that the
    // many checks of a spotting recompute read it from one table; until ForgetObstacles the map
    // and the stacks must stay as they are. Nothing while the stacks' grid is not the map's size.
    void TakeDownObstacles();
    void ForgetObstacles() { m_obstaclesTaken = false; }

    // One line asked of CheckLinesFrom, and its answer.
    struct CSightLine {
        CHexLocation m_to;
        bool m_visible = false;
        CHexLocation m_blocking;  // as the answer of AskLineOfSight
        CHexLocation m_partner;
    };
    // Answers every line from `from` exactly as AskLineOfSight (from, to) would. With the obstacles
    // taken down and every unit blocking, lines that pass the same first hexes walk them together.
    void CheckLinesFrom(CHexLocation from, std::vector<CSightLine>& lines);

    // A target of lines walked together, set up once for the many viewers that ask it: the hex,
    // its centre in the units of CHexCentreLine, its cell (columns outer) and its elevation.
    struct CFanTarget {
        CHexLocation m_hex;
        std::int32_t m_x = 0;
        std::int32_t m_y = 0;
        std::int32_t m_cell = 0;
        std::int32_t m_elevation = 0;
    };
    // The answer of a line to a fan target, as the answer of AskLineOfSight with its hexes as
    // cells: -1 for none and for a blocking hex off the map.
    struct CFanAnswer {
        std::int32_t m_blocking = -1;
        std::int32_t m_partner = -1;
        bool m_visible = false;
    };
    // The hex as a target of CheckLinesTo (its elevation 0 off the map).
    CFanTarget FanTargetOf(CHexLocation to) const;
    // Answers the line from `from` to targets[asked[k]] into answers[k], for every k below
    // `count`, as CheckLinesFrom does.
    void CheckLinesTo(CHexLocation from, const CFanTarget* targets, const std::uint32_t* asked,
                      std::size_t count, CFanAnswer* answers);
    // Answers the line from each of the `count` viewers, hexes on the map, to `to` into
    // answers[k], seen or not as AskLineOfSight (viewers[k], to) answers it, the light's limits
    // included. The lines are walked together from the target back toward their viewers; a line
    // that passes near a corner of a hex, or that few others still go with, walks alone from its
    // viewer. A line walked alone names the blocking hex and partner of AskLineOfSight; one found
    // blocked on the way back names, without a partner, the hex of its walk nearest the target
    // that blocks it. Answers whether some line is seen; with `untilSeen` the walk stops at the
    // first line found seen, and the answers of the lines not yet settled then say nothing.
    bool CheckLinesInto(CHexLocation to, const CHexLocation* viewers, std::size_t count,
                        CFanAnswer* answers, bool untilSeen);

    // The blocking hex and its partner of the last CheckLineOfSight, or of the last walk of a
    // side's lines to a hex by the spotting layer above (SpotHex, IsSpottedBy), which leaves
    // those of its last viewer in map order; none after a success and after the light's limits.
    CHexLocation m_blockingHex;
    CHexLocation m_blockingPartner;
    // While set, units block the line in every hex, shown to the viewer or not (the spotting
    // recompute).
    bool m_hiddenUnits = false;

private:
    // What one hex between does to the line.
    enum class Obstacle { kNone, kTerrain, kUnits };

    // The line's geometry for one check.
    struct CSight {
        CHexLocation m_from;
        CHexLocation m_to;
        long long m_ground;    // the viewer's ground, in contour steps
        long long m_feet;      // the same in feet
        long long m_rise;      // feet from the viewer's ground to the target's
        long long m_distance;  // hexes
    };

    // AskLineOfSight, by the plain walk where `stepByStep`.
    CSightAnswer AskLine(CHexLocation from, CHexLocation to, bool stepByStep) const;

protected:
    // AskLineOfSight for hexes `distance` apart, more than 1, that the light lets it see.
    CSightAnswer AskWithinLight(CHexLocation from, CHexLocation to, int distance,
                                bool stepByStep = false) const;
    // What stands around the target of many lines: by direction index, how far the top of what
    // blocks a line in each neighbour (as TestHex counts it) stands above the target's ground.
    struct CTargetSurround {
        CHexLocation m_to;
        long long m_feet = 0;  // the target's ground
        std::array<long long, 6> m_above{};
        // By the main direction of a line into the target, the least of m_above over the three
        // neighbours the line may pass last.
        std::array<long long, 6> m_lowestBySector{};
        // All six neighbours lie on the map and some of them stand above the target's ground.
        bool m_mayBlock = false;
    };
    CTargetSurround SurroundOf(CHexLocation to) const;
    // True only when the line from `from`, `distance` hexes (more than 1) from the surround's
    // target, is blocked at the last hex it passes, a neighbour of the target, whichever way the
    // walk gets there: that hex is one of the three (two along hexsides, one in a column) on the
    // viewer's side, `distance` or one less from the viewer. False when that is not sure.
    bool IsBlockedNextToTarget(const CTargetSurround& surround, CHexLocation from,
                               int distance) const;
    // AskWithinLight (from, surround's target, distance) into `answer` and true, or false with
    // `answer` untouched where IsBlockedNextToTarget is true; the line's geometry is reckoned
    // once for both.
    bool AskUnlessBlockedNextToTarget(const CTargetSurround& surround, CHexLocation from,
                                      int distance, CSightAnswer& answer) const;
    // Whether the line from `from` to `to`, `distance` hexes apart (more than 1), that a walk
    // found closed at `blocking` (with `partner` beside it, when the walk left one) is closed
    // there still: none and hexes off the map close it for good, the others while what stands
    // in them reaches above the line. The hexes a walk passes follow from its ends alone and it
    // ends at the first that closes it, so while this holds the line is not seen, though a hex
    // before may now close it sooner.
    bool IsStillClosedAt(CHexLocation from, CHexLocation to, int distance, CHexLocation blocking,
                         CHexLocation partner) const;

private:
    // The line from `from` to `to`, `distance` hexes apart.
    CSight SightOf(CHexLocation from, CHexLocation to, int distance) const;
    Obstacle TestHex(const CSight& sight, CHexLocation hex) const;
    // TestHex of a hex `s` hexes from the viewer.
    Obstacle TestHexAt(const CSight& sight, CHexLocation hex, long long s) const;
    // TestHexAt for the walks of this layer's own file, which has its definition.
    inline Obstacle TestHexHere(const CSight& sight, CHexLocation hex, long long s) const;
    // kUnits when the hex's units block a line that passes below the top of a man there.
    Obstacle UnitsIn(CHexLocation hex) const;
    // The answer of a line blocked at `hex`.
    static CSightAnswer Blocked(Obstacle obstacle, CHexLocation hex);
    static CSightAnswer Failed(SightFailure failure);
    CSightAnswer CheckSameColumn(const CSight& sight) const;
    CSightAnswer CheckAlongHexsides(const CSight& sight, CHexDirection first,
                                    CHexDirection second) const;
    // The line of the main direction index `mainIndex`, (dx, dy) long in the units of
    // CHexCentreLine.
    CSightAnswer CheckGeneral(const CSight& sight, int mainIndex, long long dx, long long dy) const;
    // The walk of CheckGeneral from the start hex. With `firstOpen` the first hex, entered by the
    // main side, was found open already and is not tested again.
    CSightAnswer WalkGeneral(const CSight& sight, int mainIndex, long long dx, long long dy,
                             bool firstOpen) const;
    CSightAnswer CheckGeneralStepByStep(const CSight& sight, CHexDirection main) const;

    // A line of a walk together (CheckLinesTo): toward its target in the units of
    // CHexCentreLine, the rise and the distance of CSight, the target's cell.
    struct CFanLine {
        long long m_rise;
        std::int32_t m_dx;
        std::int32_t m_dy;
        std::int32_t m_distance;
        std::int32_t m_cell;
        std::uint32_t m_line;  // its place among the lines asked
    };
    // Lines m_fanSorted[m_first, m_last) have stepped together into the hex after `m_steps`
    // steps. Of the hexes they passed, the one whose top stands steepest above the start is
    // m_highestTop feet above its ground m_highestDistance hexes away (0 before any): every
    // line of the node passed it, so a hex no steeper blocks none of them.
    struct CFanNode {
        CHexLocation m_hex;
        long long m_steps;
        std::size_t m_first;
        std::size_t m_last;
        long long m_highestTop;
        long long m_highestDistance;
    };
    // The number that marks in m_fanTargets the hexes where lines of this walk together end.
    std::uint8_t NextFanMark();
    // The answer of AskLineOfSight from `from` to `to`, its hexes as cells.
    void CheckLineAlone(CHexLocation from, CHexLocation to, CFanAnswer& answer);
    // Puts each main direction's lines of m_fan, `keyCounts` of them keyed in `keys`, into
    // m_fanSorted in the order of their angles and walks them together.
    void WalkFans(CHexLocation from, const std::array<std::uint64_t*, 6>& keys,
                  const std::array<std::size_t, 6>& keyCounts, CFanAnswer* answers);
    // Walks m_fanSorted[first, last), the lines from `from` whose main direction is `main`, the
    // shortest of them `shortest` hexes long.
    void WalkFan(CHexLocation from, CHexDirection main, std::size_t first, std::size_t last,
                 std::int32_t shortest, CFanAnswer* answers);
    // What every node of one walk together shares: the start, the forward sides in the order
    // the walk asks them, and their corners from a hex's centre, the counter-clockwise side's
    // first.
    struct CFanWalk {
        CHexLocation m_from;
        CHexDirection m_main;
        CHexDirection m_order[3];
        long long m_cornerX[4];
        long long m_cornerY[4];
        long long m_ground;  // the start's, in feet
        long long m_bound;   // the steps after which the shortest line has surely ended
    };
    // The node's lines have stepped into its hex: those that end there are answered and left
    // out of the node.
    void EnterFanHex(const CFanWalk& walk, CFanNode& node, CFanAnswer* answers);
    // Steps the node on whole into the next hex when it holds more lines than walk alone and
    // its outermost lines leave its hex the same way onto the map, and answers true; otherwise
    // its lines go on by LeaveFanNode, and false.
    bool StepFanNode(const CFanWalk& walk, CFanNode& node, CFanAnswer* answers);
    // The lines of a node that have not ended in its hex go on by their exits, those of its
    // first and last line given unless -1.
    void LeaveFanNode(const CFanWalk& walk, const CFanNode& node, int firstExit, int lastExit,
                      CFanAnswer* answers);
    // The node's lines m_fanSorted[first, last), which leave its hex by `side` together, go on
    // into the next hex: as a node of their own, each alone when they are few, or all unseen
    // when no hex lies there.
    void GoOnFanRun(const CFanWalk& walk, const CFanNode& node, std::size_t first, std::size_t last,
                    int side, CFanAnswer* answers);
    // Walks one line of the walk on alone from `hex`, reached after `steps` steps and, unless
    // `arrived`, not yet looked at, and records its answer.
    void WalkFanLine(const CFanWalk& walk, const CFanLine& line, CHexLocation hex, long long steps,
                     bool arrived, CFanAnswer* answers);

    // A line of a walk into one target (CheckLinesInto): from its viewer to the target in the
    // units of CHexCentreLine, the rise and the distance of CSight, its viewer and the viewer's
    // cell, the key of its angle (AngleKey) and its place among the lines asked.
    struct CIntoLine {
        std::uint64_t m_key;
        long long m_rise;
        std::int32_t m_dx;
        std::int32_t m_dy;
        std::int32_t m_distance;
        std::int32_t m_cell;
        CHexLocation m_viewer;
        std::uint32_t m_line;
    };
    // Over some lines of a walk into one target, the least and the greatest fall from the
    // viewer's ground to the target's per hex of the distance, as fractions.
    struct CIntoSlopes {
        long long m_lowFall = 0;
        long long m_lowDistance = 1;
        long long m_highFall = 0;
        long long m_highDistance = 1;
    };
    // Lines m_intoSorted[m_first, m_last) have been followed back from the target into the hex,
    // `m_steps` steps of their walks before it, and nothing on the way blocked them; m_slopes
    // bounds their falls.
    struct CIntoNode {
        CHexLocation m_hex;
        long long m_steps;
        std::size_t m_first;
        std::size_t m_last;
        CIntoSlopes m_slopes;
    };
    // What every node of one walk into a target shares: the target, which every line passes
    // (m_from, as CornersOf names it), the main direction's forward sides in the order the
    // walks ask them and, for each, the direction from a hex to the one its walk came from
    // across it; the corners as CFanWalk's; the target's ground; the steps after which the
    // shortest line's walk has surely ended; whether to stop at a line seen, and whether one was.
    struct CIntoWalk {
        CHexLocation m_from;
        int m_main;
        CHexDirection m_order[3];
        int m_back[3];
        long long m_cornerX[4];
        long long m_cornerY[4];
        long long m_feet;
        long long m_bound;
        bool m_untilSeen;
        bool m_seen;
    };
    // The top that a line passing the hex must stay above, as TestHexHere tests it: its
    // terrain's, or its units' where they are higher and block.
    long long SightTopOf(CHexLocation hex) const;
    // Walks m_intoSorted[first, last), the lines of the walk's main direction.
    void WalkInto(CIntoWalk& walk, std::size_t first, std::size_t last, CFanAnswer* answers);
    // The node's lines have been followed back into its hex: those whose viewer stands there
    // are seen, those that the hex blocks are answered, and both leave the node.
    void EnterIntoHex(CIntoWalk& walk, CIntoNode& node, CFanAnswer* answers);
    // The hex from which the line's walk came into `hex`, as the ExitOf of that hex, whose
    // side is the one crossed into `hex`; kNearCorner when that is not settled.
    int EntryOf(const CIntoWalk& walk, CHexLocation hex, const CIntoLine& line) const;
    // Steps the node on whole back into the hex its lines came from when it holds more lines than
    // walk alone and its outermost lines came from the same hex on the map the same way, and
    // answers true; otherwise its lines go on by LeaveIntoNode, and false.
    bool StepIntoNode(CIntoWalk& walk, CIntoNode& node, CFanAnswer* answers);
    // The node's lines go on back by their entries, those of its first and last line given
    // unless kUnknownExit.
    void LeaveIntoNode(CIntoWalk& walk, const CIntoNode& node, int firstEntry, int lastEntry,
                       CFanAnswer* answers);
    // The node's lines m_intoSorted[first, last), which came into its hex across side `side`,
    // go on back into the hex before: as a node of their own, or each alone when they are few
    // or that hex lies off the map.
    void GoOnIntoRun(CIntoWalk& walk, const CIntoNode& node, std::size_t first, std::size_t last,
                     int side, CFanAnswer* answers);
    // The line's answer by its own walk from its viewer.
    void WalkIntoLineAlone(CIntoWalk& walk, const CIntoLine& line, CFanAnswer* answers);

    // The tops of what stands in a hex, in feet above the map's zero: its terrain, and its units
    // when it holds an entry other than a leader.
    struct CObstacleTops {
        long long m_terrain;
        long long m_units;
        bool m_hasUnits;
    };

    CText m_losText;
    // By cell (columns outer), while taken down: the tops, the higher of the two where units
    // stand, and the ground's elevation.
    std::vector<CObstacleTops> m_obstacles;
    std::vector<long long> m_obstacleTops;
    std::vector<std::int32_t> m_groundLevels;
    bool m_obstaclesTaken = false;
    // Scratch of CheckLinesTo.
    std::vector<CFanLine> m_fan;
    std::vector<CFanLine> m_fanSorted;
    // By main direction, each line's place in the order of the angles: its angle's key in the
    // high 32 bits, its place among m_fan in the low.
    std::array<std::vector<std::uint64_t>, 6> m_fanKeys;
    std::vector<std::uint64_t> m_fanKeysSorted;
    std::vector<std::uint32_t> m_fanCounts;
    std::vector<CFanNode> m_fanNodes;
    // Scratch of CheckLinesFrom: the targets of its lines, the lines walked together and their
    // answers.
    std::vector<std::uint32_t> m_fanLineIndexes;
    std::vector<CFanTarget> m_fanLineTargets;
    std::vector<CFanAnswer> m_fanLineAnswers;
    // By cell: m_fanMark where some line of the last walk together ends in the hex.
    std::vector<std::uint8_t> m_fanTargets;
    std::uint8_t m_fanMark = 0;
    // Scratch of CheckLinesInto, as that of CheckLinesTo; by cell, m_intoMark where a line of
    // the last walk into a target has its viewer.
    std::vector<CIntoLine> m_into;
    std::vector<CIntoLine> m_intoSorted;
    std::array<std::vector<std::uint64_t>, 6> m_intoKeys;
    std::vector<std::uint64_t> m_intoKeysSorted;
    std::vector<std::uint32_t> m_intoCounts;
    std::vector<CIntoNode> m_intoNodes;
    std::vector<std::uint8_t> m_intoMarks;
    std::uint8_t m_intoMark = 0;
};
