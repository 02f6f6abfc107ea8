/*
 * Works out which hexes each side sees and keeps the answer in the m_seen grids: 0 for unseen, 1
 * for held or seen by units, 2 for seen by wagons alone. A full pass clears the marks, lists the
 * occupied hexes, then walks lines from the hexes of the side to move to the enemy's, one line
 * marking both directions. Blocked lines are remembered between passes as shadows, grouped by
 * viewer and target bucket, and are walked again only after a change that could open them. The
 * lists and the change stamps must be brought up to date before the first viewer is walked.
 * Between passes single hexes can be asked about, through a set of viewers kept in step with the
 * stacks.
 */
#include "engine/battle/BattleSpotting.h"

#include <algorithm>
#include <span>

#include "engine/HexMath.h"
#include "engine/OccupiedCells.h"

namespace {

// An enemy unit this close spots a fixed unit well enough to release it.
constexpr int kReleaseDistance = 5;

// At most this many shadows are kept (48 bytes each, about 330,000 at 4000 units a side spread
// over a 256 x 192 map); beyond it lines are walked anew.
constexpr std::size_t kMaxShadows = std::size_t{1} << 21;

// Adds the blocking cells (-1 for none) to the shadow's free slots; false, with the shadow as it
// was, when they do not fit.
bool AddBlocking(std::array<std::int32_t, 3>& blocking, std::int32_t first, std::int32_t second) {
    // Works on a copy because the first cell may fit and the second not: {12, 40, -1} offered 55
    // and 60 would otherwise keep 55 and still answer false. A cell already present takes no slot,
    // so {12, 40, 77} accepts 40 and -1 and stays as it is.
    std::array<std::int32_t, 3> added = blocking;
    for (std::int32_t cell : {first, second}) {
        if (cell < 0 || std::find(added.begin(), added.end(), cell) != added.end()) {
            continue;
        }
        const auto slot = std::find(added.begin(), added.end(), -1);
        if (slot == added.end()) {
            return false;
        }
        *slot = cell;
    }
    blocking = added;
    return true;
}

}  // namespace

CBattleSpotting::CBattleSpotting() {
    AllocateSpottingGrids();
}

CBattleSpotting::~CBattleSpotting() = default;

// Sizes the grids after the map as it stands, so this has to run again whenever the map may have
// changed size, as LoadDataFiles does.
void CBattleSpotting::AllocateSpottingGrids() {
    for (CHexGrid<int>& grid : m_previousSeen) {
        grid.Allocate(m_map.GetWidth(), m_map.GetHeight(), 0);
    }
    m_changeMarks.Allocate(m_map.GetWidth(), m_map.GetHeight(), 0);
}

// Starts the bookkeeping over at the present size of the stacks. The stamps get the current
// m_recompute, so no change counts as newer than the empty shadow lists. The values kept at the
// end are what the shadows rest on; RefreshSightSignatures compares them to decide whether to
// start over.
void CBattleSpotting::ForgetShadows() {
    const std::size_t cells = m_stacks.Cells().size();
    // Rounded up so that a partly filled bucket at the map's edge gets an entry: if a bucket had
    // 10 columns, 25 columns would need (25 + 9) / 10 = 3.
    const std::size_t buckets =
        static_cast<std::size_t>((m_stacks.GetWidth() + kBucketColumns - 1) / kBucketColumns) *
        static_cast<std::size_t>((m_stacks.GetHeight() + kBucketRows - 1) / kBucketRows);
    m_shadows.assign(cells, {});
    m_shadowsMade.assign(cells, m_recompute);
    m_shadowCount = 0;
    m_signatures.assign(cells, CSightSignature{});
    m_hexChanged.assign(cells, m_recompute);
    m_groundChanged.assign(cells, m_recompute);
    m_bucketGroundChanged.assign(buckets, m_recompute);
    m_keptWidth = m_stacks.GetWidth();
    m_keptHeight = m_stacks.GetHeight();
    m_keptManHeight = m_parameters.GetManHeight();
    m_keptContourInterval = m_map.m_contourInterval;
}

// Advances the pass number and stamps with it each hex whose sight signature differs from the one
// kept. A stamp above the number at which a viewer's shadows were made means a change since then.
void CBattleSpotting::RefreshSightSignatures() {
    ++m_recompute;
    // A pass number that has wrapped to 0 would rank below the old stamps, and outdated shadows
    // would seem to hold. The wrap therefore discards them just as a new size or height does.
    if (m_recompute == 0 || m_keptWidth != m_stacks.GetWidth() ||
        m_keptHeight != m_stacks.GetHeight() || m_shadows.size() != m_stacks.Cells().size() ||
        m_keptManHeight != m_parameters.GetManHeight() ||
        m_keptContourInterval != m_map.m_contourInterval ||
        m_map.GetWidth() != m_stacks.GetWidth() || m_map.GetHeight() != m_stacks.GetHeight()) {
        ForgetShadows();
    }
    // Shadows are kept by cell of the stacks' grid, which must be the map's.
    m_keepLines =
        m_map.GetWidth() == m_stacks.GetWidth() && m_map.GetHeight() == m_stacks.GetHeight();
    if (!m_keepLines) {
        return;
    }
    // Counts cells column by column, advancing in the inner loop's header so that the continue
    // below cannot put it out of step with column and row.
    std::size_t cell = 0;
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row, ++cell) {
            const CHexRecord& record = m_map.GetHex(column, row);
            CSightSignature signature;
            signature.m_terrainHeight = m_parameters.GetTerrainHeight(record.m_terrain);
            signature.m_elevation = record.m_elevation;
            // Leaders do not count, and further units change nothing: a leader entering an empty
            // hex, or a second unit joining a first, leaves the signature equal and drops no
            // shadow.
            for (const CStackEntry* entry = GetStack(column, row); entry; entry = entry->m_next) {
                signature.m_units = signature.m_units || !entry->IsLeader();
            }
            CSightSignature& kept = m_signatures[cell];
            if (signature == kept) {
                continue;
            }
            // Ground is stamped apart from units because it also matters at the ends of a line. A
            // unit entering an empty hex stamps m_hexChanged alone, so only shadows blocked there
            // fall. A new elevation also fells the shadows whose targets lie in the same bucket,
            // and those of a viewer standing in the hex.
            if (signature.m_terrainHeight != kept.m_terrainHeight ||
                signature.m_elevation != kept.m_elevation) {
                m_groundChanged[cell] = m_recompute;
                m_bucketGroundChanged[static_cast<std::size_t>(BucketOf(column, row))] =
                    m_recompute;
            }
            m_hexChanged[cell] = m_recompute;
            kept = signature;
        }
    }
}

// A blocked line stays blocked while the ground of its target bucket and the hexes blocking it are
// unchanged; a change elsewhere cannot open it. The viewer's own ground is tested once for the
// whole list in SpotFromOwnHex. Changes are stamped before lines are walked, so an equal stamp
// holds: with `made` at 7, a stamp of 7 passes and 8 fails.
bool CBattleSpotting::StillHolds(const CShadow& shadow, std::uint32_t made) const {
    if (m_bucketGroundChanged[static_cast<std::size_t>(shadow.m_bucket)] > made) {
        return false;
    }
    for (std::int32_t cell : shadow.m_blocking) {
        if (cell >= 0 && m_hexChanged[static_cast<std::size_t>(cell)] > made) {
            return false;
        }
    }
    return true;
}

// Carries one kept shadow into the viewer's new list or drops it. While m_sameAsKept is set the
// kept list itself serves as the new one and nothing is copied.
void CBattleSpotting::PassShadow(const std::vector<CShadow>& kept, std::size_t index, bool holds,
                                 std::vector<CShadow>& fresh) {
    if (!holds) {
        LeaveKeptList(kept, index, fresh);
    } else if (!m_sameAsKept) {
        fresh.push_back(kept[index]);
    }
}

// Runs at the first difference from the kept list: the `passed` shadows before it are copied, and
// `fresh` is the new list from then on. With five kept and the third failing, `passed` is 2, the
// first two are copied, and the last two are appended later if they hold. The assign also clears
// what the previous viewer left in the scratch.
void CBattleSpotting::LeaveKeptList(const std::vector<CShadow>& kept, std::size_t passed,
                                    std::vector<CShadow>& fresh) {
    if (m_sameAsKept) {
        fresh.assign(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(passed));
        m_sameAsKept = false;
    }
}

// Remembers a blocked line for later passes. The caller goes through the buckets in rising order,
// which keeps the list sorted and lets the search stop at the first shadow of another bucket. Once
// the limit is reached the line is not recorded, and a later pass simply asks it again.
void CBattleSpotting::KeepBlockedLine(const CSightAnswer& answer, std::vector<CShadow>& kept,
                                      std::size_t passed, std::int32_t bucket, int spot,
                                      std::vector<CShadow>& fresh) {
    if (m_shadowCount >= kMaxShadows) {
        return;
    }
    const std::int32_t blocking = m_map.IsOnMap(answer.m_blocking) ? CellOf(answer.m_blocking) : -1;
    const std::int32_t partner = answer.m_partner.IsNone() ? -1 : CellOf(answer.m_partner);
    // The bucket's shadows are the last of the new list; the line joins one whose slots it fits.
    std::vector<CShadow>& list = m_sameAsKept ? kept : fresh;
    // On the kept list only the first `passed` shadows belong to the new list, so the search
    // starts below that. A shadow that takes the line is widened in place, which adds no entry and
    // needs no copy.
    for (std::size_t index = m_sameAsKept ? passed : fresh.size();
         index > 0 && list[index - 1].m_bucket == bucket; --index) {
        CShadow& shadow = list[index - 1];
        if (AddBlocking(shadow.m_blocking, blocking, partner)) {
            shadow.m_spots.set(static_cast<std::size_t>(spot));
            return;
        }
    }
    LeaveKeptList(kept, passed, fresh);
    CShadow shadow;
    shadow.m_spots.set(static_cast<std::size_t>(spot));
    shadow.m_bucket = bucket;
    AddBlocking(shadow.m_blocking, blocking, partner);
    fresh.push_back(shadow);
}

// The grids are freed and made again around the load because the map may come back in another
// size. This happens even when the load fails, so they fit whatever map is there; the failure only
// shows in the result.
bool CBattleSpotting::LoadDataFiles() {
    for (CHexGrid<int>& grid : m_previousSeen) {
        grid.Free();
    }
    m_changeMarks.Free();
    const bool loaded = CBattleLineOfSight::LoadDataFiles();
    AllocateSpottingGrids();
    ForgetShadows();
    return loaded;
}

// A leader alone is enough here, unlike in the sight signature, which passes leaders over.
bool CBattleSpotting::HasNonWagon(int column, int row) const {
    for (const CStackEntry* entry = GetStack(column, row); entry; entry = entry->m_next) {
        if (!entry->IsSupplyWagon()) {
            return true;
        }
    }
    return false;
}

// Lists each side's occupied hexes twice. The map-order list is stepped through by
// RecomputeSpotting and searched by column in OccupiedInReach; the bucket-order list is matched
// against the shadows, which are sorted the same way.
void CBattleSpotting::CollectOccupiedHexes() {
    const int width = m_stacks.GetWidth();
    const int height = m_stacks.GetHeight();
    m_bucketRows = (height + kBucketRows - 1) / kBucketRows;
    const std::size_t buckets =
        static_cast<std::size_t>((width + kBucketColumns - 1) / kBucketColumns) *
        static_cast<std::size_t>(m_bucketRows);
    for (std::vector<COccupant>& hexes : m_occupied) {
        hexes.clear();
    }
    for (int column = 0; column < width; ++column) {
        for (int row = 0; row < height; ++row) {
            const int side = GetOccupyingSide(column, row);
            if (side == 0 || side == 1) {
                // The hex's number within its bucket, which is its bit in a CSpots set. If a
                // bucket had 10 rows, the third column and fourth row of it would give 2 * 10 + 3
                // = 23.
                const auto spot = static_cast<std::uint8_t>(column % kBucketColumns * kBucketRows +
                                                            row % kBucketRows);
                m_occupied[side].push_back(COccupant{CHexLocation(column, row),
                                                     HasNonWagon(column, row),
                                                     HasSupply(column, row, 1), spot});
            }
        }
    }
    // Sorted by bucket, each bucket's hexes staying in map order.
    for (int side : {0, 1}) {
        const std::vector<COccupant>& hexes = m_occupied[side];
        std::vector<COccupant>& byBucket = m_occupiedByBucket[side];
        std::vector<COccupiedBucket>& list = m_occupiedBuckets[side];
        const auto bucketOf = [this](const COccupant& occupant) {
            return static_cast<std::size_t>(
                BucketOf(occupant.m_hex.m_column, occupant.m_hex.m_row));
        };
        // A counting sort. Counts go one place up so that the running sum leaves each bucket's
        // start in its own slot: counts of 2, 0 and 3 are stored as 0, 2, 0, 3 and summed to 0, 2,
        // 2, 5. Placing the hexes moves them to 2, 2, 5, 5, so bucket 2 runs from 2 up to 5 and
        // the empty bucket 1 is skipped.
        m_bucketFill.assign(buckets + 1, 0);
        for (const COccupant& occupant : hexes) {
            ++m_bucketFill[bucketOf(occupant) + 1];
        }
        for (std::size_t bucket = 1; bucket <= buckets; ++bucket) {
            m_bucketFill[bucket] += m_bucketFill[bucket - 1];
        }
        byBucket.resize(hexes.size());
        list.clear();
        for (const COccupant& occupant : hexes) {
            byBucket[m_bucketFill[bucketOf(occupant)]++] = occupant;
        }
        // Runs parallel to byBucket, so that one index in m_askedEnemies names both the occupant
        // and its target.
        std::vector<CFanTarget>& targets = m_occupiedTargets[side];
        targets.resize(byBucket.size());
        for (std::size_t index = 0; index < byBucket.size(); ++index) {
            targets[index] = FanTargetOf(byBucket[index].m_hex);
        }
        // Each bucket's fill now stands at its end, the start of the next.
        for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
            const std::uint32_t first = bucket == 0 ? 0 : m_bucketFill[bucket - 1];
            const std::uint32_t last = m_bucketFill[bucket];
            if (first == last) {
                continue;
            }
            COccupiedBucket held{CSpots(), static_cast<std::int32_t>(bucket), first, last};
            for (std::uint32_t index = first; index < last; ++index) {
                held.m_spots.set(byBucket[index].m_spot);
            }
            list.push_back(held);
        }
    }
}

// Rebuilds the marks of both sides in one walk over the map. Only hexes of side `a` walk lines to
// enemy hexes; since MarkSeenPair marks both directions, a hex of side `b` needs no more than its
// own mark. A clock side other than 1 is taken as 0.
void CBattleSpotting::RecomputeSpotting() {
    const int a = m_clock.m_side == 1 ? 1 : 0;
    const int b = OtherSide(a);
    // From nothing, with every unit blocking the lines.
    for (CHexGrid<int>& seen : m_seen) {
        std::fill(seen.Cells().begin(), seen.Cells().end(), 0);
    }
    m_hiddenUnits = true;
    CollectOccupiedHexes();
    m_sightLimit = GetSightLimit();
    RefreshSightSignatures();
    // Every hex in map order; the hexes of both sides are known from the lists.
    std::size_t nextOwn = 0;
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            const int side = GetOccupyingSide(column, row);
            // nextOwn is right only because CollectOccupiedHexes listed the hexes in this same
            // order and by the same side test. Changing either loop alone would hand a viewer
            // another hex's occupant.
            if (side == a) {
                SpotFromOwnHex(m_occupied[a][nextOwn++], a);
            } else if (side == b) {
                m_seen[b].At(column, row) = 1;
            } else if (side < 0 && !GetBreastworks(column, row).IsEmpty()) {
                SpotBreastworks(CHexLocation(column, row));
            }
        }
    }
    // The hidden state is restored.
    ForgetObstacles();
    m_hiddenUnits = false;
}

// Narrows by column only, so callers still have to check the distance. For column 10 and a limit
// of 4, the run starts at the first occupant in column 6 or later and ends before the first in
// column 15 or later.
std::pair<const CBattleSpotting::COccupant*, const CBattleSpotting::COccupant*>
CBattleSpotting::OccupiedInReach(CHexLocation hex, int side) const {
    const std::vector<COccupant>& hexes = m_occupied[static_cast<std::size_t>(side)];
    const COccupant* first = hexes.data();
    const COccupant* last = first + hexes.size();
    if (m_sightLimit == kNoSightLimit) {
        return {first, last};
    }
    // The lists are in map order, so the columns within reach are one run of them.
    const auto byColumn = [](const COccupant& occupant, int column) {
        return occupant.m_hex.m_column < column;
    };
    return {std::lower_bound(first, last, hex.m_column - m_sightLimit, byColumn),
            std::lower_bound(first, last, hex.m_column + m_sightLimit + 1, byColumn)};
}

// Tells whether a visible line between the two hexes could still change something: a mark in
// either direction, or the release of a fixed unit. It reads the marks set so far, so fewer lines
// qualify as the pass goes on. Out of the light's reach `releases` is left as the caller set it.
inline bool CBattleSpotting::Asks(const COccupant& own, const COccupant& enemy, int a,
                                  bool unmarkedFixed, bool& releases) const {
    // Beyond the light's reach no line is seen, so none is walked.
    if (m_sightLimit != kNoSightLimit && HexDistance(own.m_hex, enemy.m_hex) > m_sightLimit) {
        return false;
    }
    releases =
        enemy.m_units && unmarkedFixed && HexDistance(own.m_hex, enemy.m_hex) <= kReleaseDistance;
    // Asked even when both marks already stand at 1, because a release sets a flag on the units in
    // the viewer's hex, which the marks do not show.
    if (releases) {
        return true;
    }
    // The side to move is 0 or 1 here.
    const int seenByEnemy = m_seen[a == 0 ? 1 : 0].At(own.m_hex.m_column, own.m_hex.m_row);
    // Units can raise a 2 to 1, so they ask against 0 and 2; wagons can only turn a 0 into 2.
    if ((enemy.m_units && seenByEnemy != 1) || (enemy.m_wagons && seenByEnemy == 0)) {
        return true;
    }
    const int seenByOwn = m_seen[a].At(enemy.m_hex.m_column, enemy.m_hex.m_row);
    return (own.m_units && seenByOwn != 1) || (own.m_wagons && seenByOwn == 0);
}

// Marks what one hex of the side to move sees and is seen by, using the shadows of earlier passes
// to skip lines known to be blocked. Visible lines are not remembered, since the marks start from
// zero in each pass and have to be earned again.
void CBattleSpotting::SpotFromOwnHex(const COccupant& own, int a) {
    const int b = OtherSide(a);
    const int c = own.m_hex.m_column;
    const int r = own.m_hex.m_row;
    m_seen[a].At(c, r) = 1;
    bool unmarkedFixed = false;
    for (const CStackEntry& entry : m_stacks.At(c, r)) {
        unmarkedFixed =
            unmarkedFixed || (entry.HasFlags(kFixedFlag) && !entry.HasFlags(kSpottedFixedFlag));
    }
    const std::int32_t from = CellOf(own.m_hex);
    std::vector<CShadow>& kept = m_shadows[static_cast<std::size_t>(from)];
    std::uint32_t& made = m_shadowsMade[static_cast<std::size_t>(from)];
    // A viewer whose ground changed sees every line anew.
    const bool viewerKept = m_groundChanged[static_cast<std::size_t>(from)] <= made;
    const CReach reach = ReachOf(own.m_hex);
    const std::vector<COccupant>& enemies = m_occupiedByBucket[static_cast<std::size_t>(b)];
    const std::vector<COccupiedBucket>& buckets = m_occupiedBuckets[static_cast<std::size_t>(b)];
    // A viewer without kept shadows that hold asks a line to most enemy hexes: they are walked
    // together, by SpotFromOwnHexTogether. A viewer with kept shadows asks few, and walks them
    // alone as it goes.
    if (kept.empty() || !viewerKept) {
        SpotFromOwnHexTogether(own, a, unmarkedFixed);
        return;
    }
    const auto holds = [&](std::size_t shadow) { return StillHolds(kept[shadow], made); };
    m_sameAsKept = true;
    std::size_t next = 0;
    for (const COccupiedBucket& bucket : buckets) {
        // The shadows up to this bucket are passed; those of the bucket that hold cover their
        // hexes, which are not looked at again.
        CSpots covered;
        // Shadows and occupied buckets both come in rising order, so a single index merges them. A
        // shadow that holds is passed on even when its bucket has no enemy now: it depends on the
        // ground and the blocking hexes, and will cover an enemy arriving there later.
        for (; next < kept.size() && kept[next].m_bucket <= bucket.m_bucket; ++next) {
            const bool held = holds(next);
            if (held && kept[next].m_bucket == bucket.m_bucket) {
                covered |= kept[next].m_spots;
            }
            PassShadow(kept, next, held, m_freshShadows);
        }
        const CSpots open = bucket.m_spots & ~covered;
        if (open.none() || !reach.Holds(bucket.m_bucket, m_bucketRows)) {
            continue;
        }
        for (std::uint32_t index = bucket.m_first; index < bucket.m_last; ++index) {
            const COccupant& enemy = enemies[index];
            bool releases = false;
            if (!open.test(enemy.m_spot) || !Asks(own, enemy, a, unmarkedFixed, releases)) {
                continue;
            }
            const CSightAnswer answer = AskLineOfSight(own.m_hex, enemy.m_hex);
            if (answer.m_visible) {
                MarkSeenPair(own, enemy, a, releases, unmarkedFixed);
            } else if (m_keepLines) {
                KeepBlockedLine(answer, kept, next, bucket.m_bucket, enemy.m_spot, m_freshShadows);
            }
        }
    }
    for (; next < kept.size(); ++next) {
        PassShadow(kept, next, holds(next), m_freshShadows);
    }
    // One stamp serves the whole list, as each shadow in it has just been checked or made. It may
    // move only after the last call of holds, which reads it by reference; moved earlier, it would
    // make outdated shadows pass.
    made = m_recompute;
    if (m_sameAsKept) {
        return;
    }
    // The old size has to come off before kept is overwritten. An unchanged list returns above
    // without this, since widening a shadow does not alter the count.
    m_shadowCount = m_shadowCount - kept.size() + m_freshShadows.size();
    // The scratch keeps its room for the next viewer; the viewer's list gets what it needs.
    kept.assign(m_freshShadows.begin(), m_freshShadows.end());
}

// Gives the buckets that the light's reach touches, both ends included. Without a limit the ends
// are set beyond any bucket number. It is a coarse test, and Asks still measures each hex. If a
// bucket had 10 columns, column 12 with a limit of 4 would give 8 / 10 = 0 to 16 / 10 = 1.
CBattleSpotting::CReach CBattleSpotting::ReachOf(CHexLocation hex) const {
    CReach reach;
    if (m_sightLimit == kNoSightLimit) {
        reach.m_lastColumn = m_stacks.GetWidth();
        reach.m_lastRow = m_bucketRows;
        return reach;
    }
    reach.m_firstColumn = std::max(0, hex.m_column - m_sightLimit) / kBucketColumns;
    reach.m_lastColumn = (hex.m_column + m_sightLimit) / kBucketColumns;
    reach.m_firstRow = std::max(0, hex.m_row - m_sightLimit) / kBucketRows;
    reach.m_lastRow = (hex.m_row + m_sightLimit) / kBucketRows;
    return reach;
}

// Writes indices into the bucket-order list, in rising order, and answers how many there are. The
// vector is sized for every enemy hex being asked, so entries past that count are leftovers and
// must not be read.
std::size_t CBattleSpotting::CollectAskedLines(const COccupant& own, int a, bool unmarkedFixed) {
    const int b = OtherSide(a);
    const CReach reach = ReachOf(own.m_hex);
    const std::vector<COccupant>& enemies = m_occupiedByBucket[static_cast<std::size_t>(b)];
    const std::vector<COccupiedBucket>& buckets = m_occupiedBuckets[static_cast<std::size_t>(b)];
    m_askedEnemies.resize(enemies.size());
    std::uint32_t* asked = m_askedEnemies.data();
    std::size_t count = 0;
    // While the lines are collected the marks stand still. By day, before any enemy has been
    // seen to see the viewer, every line to a unit or a wagon is asked.
    const bool unseen =
        m_sightLimit == kNoSightLimit &&
        m_seen[static_cast<std::size_t>(b)].At(own.m_hex.m_column, own.m_hex.m_row) == 0;
    for (const COccupiedBucket& bucket : buckets) {
        if (!reach.Holds(bucket.m_bucket, m_bucketRows)) {
            continue;
        }
        for (std::uint32_t index = bucket.m_first; index < bucket.m_last; ++index) {
            const COccupant& enemy = enemies[index];
            bool releases = false;
            if ((unseen && (enemy.m_units || enemy.m_wagons)) ||
                Asks(own, enemy, a, unmarkedFixed, releases)) {
                asked[count++] = index;
            }
        }
    }
    return count;
}

// Builds the viewer's marks and shadow list from nothing in three steps: collect the lines, walk
// them all, then go through the answers. Answer k belongs to the enemy at asked[k], so the two
// arrays must be read with the same index.
void CBattleSpotting::SpotFromOwnHexTogether(const COccupant& own, int a, bool unmarkedFixed) {
    const int b = OtherSide(a);
    const std::int32_t from = CellOf(own.m_hex);
    const std::vector<COccupant>& enemies = m_occupiedByBucket[static_cast<std::size_t>(b)];
    const std::vector<COccupiedBucket>& buckets = m_occupiedBuckets[static_cast<std::size_t>(b)];
    // Every line the pass may ask, with its enemy hex. The marks only grow while the pass goes
    // on, and they grow alike in any order of the lines: a line asked after its answer could
    // change nothing changes nothing.
    TakeDownObstacles();
    m_askedAnswers.resize(enemies.size());
    const std::size_t count = CollectAskedLines(own, a, unmarkedFixed);
    const std::uint32_t* asked = m_askedEnemies.data();
    CFanAnswer* answers = m_askedAnswers.data();
    CheckLinesTo(own.m_hex, m_occupiedTargets[static_cast<std::size_t>(b)].data(), asked, count,
                 answers);
    // The marks, and the blocked lines as the viewer's new shadows, by bucket; no kept shadow
    // of the viewer holds.
    const bool keeps = m_keepLines && m_shadowCount < kMaxShadows;
    std::vector<CShadow>& fresh = m_freshShadows;
    fresh.clear();
    std::size_t bucketShadows = 0;  // the first of the current bucket's shadows
    CShadow* last = nullptr;        // the last of them, while there is one
    const COccupiedBucket* bucket = buckets.data();
    std::uint32_t bucketEnd = buckets.empty() ? 0 : bucket->m_last;
    for (std::size_t k = 0; k < count; ++k) {
        const CFanAnswer& line = answers[k];
        const std::uint32_t enemyIndex = asked[k];
        if (line.m_visible) {
            const COccupant& enemy = enemies[enemyIndex];
            // Worked out here because MarkSeenPair clears unmarkedFixed at the first release;
            // after that no further line needs to release anything.
            const bool releases = enemy.m_units && unmarkedFixed &&
                                  HexDistance(own.m_hex, enemy.m_hex) <= kReleaseDistance;
            MarkSeenPair(own, enemy, a, releases, unmarkedFixed);
            continue;
        }
        if (!keeps) {
            continue;
        }
        // The lines are in the order of the buckets.
        if (enemyIndex >= bucketEnd) {
            // Steps over buckets that gave no blocked line. It cannot run off the list, because
            // each asked index was taken from one of these buckets.
            do {
                ++bucket;
            } while (enemyIndex >= bucket->m_last);
            bucketEnd = bucket->m_last;
            bucketShadows = fresh.size();
            last = nullptr;
        }
        const std::size_t spot = enemies[enemyIndex].m_spot;
        const std::int32_t blocking = line.m_blocking;
        const std::int32_t partner = line.m_partner;
        // Most lines of a bucket are blocked where the line before was.
        if (last && partner < 0 && blocking >= 0 &&
            (last->m_blocking[0] == blocking || last->m_blocking[1] == blocking ||
             last->m_blocking[2] == blocking)) {
            last->m_spots.set(spot);
            continue;
        }
        // The line joins the last of the bucket's shadows whose slots it fits.
        std::size_t index = fresh.size();
        // The index stands one past the shadow being tried. Reaching bucketShadows means none
        // fits; shadows before it belong to other buckets and cannot take the line, as a shadow
        // carries a single bucket number.
        for (; index > bucketShadows; --index) {
            if (AddBlocking(fresh[index - 1].m_blocking, blocking, partner)) {
                break;
            }
        }
        if (index == bucketShadows) {
            CShadow shadow;
            shadow.m_bucket = bucket->m_bucket;
            AddBlocking(shadow.m_blocking, blocking, partner);
            fresh.push_back(shadow);
            index = fresh.size();
        }
        fresh[index - 1].m_spots.set(spot);
        // Taken afresh because push_back may have moved the vector's storage and left the earlier
        // pointer dangling.
        last = &fresh.back();
    }
    std::vector<CShadow>& kept = m_shadows[static_cast<std::size_t>(from)];
    m_shadowsMade[static_cast<std::size_t>(from)] = m_recompute;
    m_shadowCount = m_shadowCount - kept.size() + fresh.size();
    kept.assign(fresh.begin(), fresh.end());
}

// Marks only grow: units write 1 over anything, wagons alone turn 0 into 2 and leave 1 standing.
// The two directions are settled separately, so when own units face a hex of wagons alone, the
// enemy hex gets 1 and the own hex gets 2 if it had 0.
void CBattleSpotting::MarkSeenPair(const COccupant& own, const COccupant& enemy, int a,
                                   bool releases, bool& unmarkedFixed) {
    const int b = OtherSide(a);
    int& seenByEnemy = m_seen[b].At(own.m_hex.m_column, own.m_hex.m_row);
    int& seenByOwn = m_seen[a].At(enemy.m_hex.m_column, enemy.m_hex.m_row);
    if (enemy.m_units) {
        seenByEnemy = 1;
        if (releases) {
            // Each fixed entry of the hex is flagged, not just one, which is what allows
            // unmarkedFixed to be cleared for the rest of the viewer's lines.
            for (CStackEntry& entry : m_stacks.At(own.m_hex.m_column, own.m_hex.m_row)) {
                if (entry.HasFlags(kFixedFlag)) {
                    entry.SetFlags(kSpottedFixedFlag);
                }
            }
            unmarkedFixed = false;
        }
    } else if (enemy.m_wagons && seenByEnemy == 0) {
        seenByEnemy = 2;
    }
    if (own.m_units) {
        seenByOwn = 1;
    } else if (own.m_wagons && seenByOwn == 0) {
        seenByOwn = 2;
    }
}

// Marks breastworks in a hex nobody holds, for each side on its own. Any hex the side occupies
// serves as a viewer here, wagons alone included, and the mark is 1 whoever sees it. The first
// line that sees ends the search for that side.
void CBattleSpotting::SpotBreastworks(CHexLocation hex) {
    for (int side : {0, 1}) {
        int& seen = m_seen[side].At(hex.m_column, hex.m_row);
        const auto [first, last] = OccupiedInReach(hex, side);
        for (const COccupant* next = first; next != last; ++next) {
            const COccupant& occupied = *next;
            if (seen == 1) {
                break;
            }
            if (m_sightLimit != kNoSightLimit && HexDistance(occupied.m_hex, hex) > m_sightLimit) {
                continue;
            }
            if (HasLineOfSight(occupied.m_hex, hex)) {
                seen = 1;
            }
        }
    }
}

void CBattleSpotting::UpdateSpotting(CHexList& redraw) {
    for (int side : {0, 1}) {
        m_previousSeen[side] = m_seen[side];
    }
    RecomputeSpotting();
    for (int column = 0; column < m_changeMarks.GetWidth(); ++column) {
        for (int row = 0; row < m_changeMarks.GetHeight(); ++row) {
            // The change mark is needed because SpotHex has already written its 1 into m_seen when
            // the old marks are copied. Copy and new pass then agree, and the comparison alone
            // would leave the hex out of the redraw.
            if (m_changeMarks.At(column, row) != 0 ||
                m_seen[0].At(column, row) != m_previousSeen[0].At(column, row) ||
                m_seen[1].At(column, row) != m_previousSeen[1].At(column, row)) {
                redraw.Append(CHexLocation(column, row));
            }
        }
    }
    std::fill(m_changeMarks.Cells().begin(), m_changeMarks.Cells().end(), 0);
}

// Brings the viewer sets up to date from the cells changed since the last call, or rebuilds them
// from the occupied cells when TakeChanges answers false. `side` indexes the array without a
// check, so it must be 0 or 1; IsSeenFromSide tests it first.
const CHexBuckets& CBattleSpotting::GetViewers(int side) {
    const std::vector<CStackList>& stacks = m_stacks.Cells();
    // The side of the hex's holder when it holds an entry other than a wagon, else -1.
    const auto viewingSide = [&stacks](std::size_t cell) {
        for (const CStackEntry* entry = stacks[cell].GetFirst(); entry; entry = entry->m_next) {
            if (!entry->IsSupplyWagon()) {
                return stacks[cell].GetFirst()->GetSide();
            }
        }
        return -1;
    };
    std::span<const std::uint32_t> changed;
    if (!m_stacks.TakeChanges(m_viewersRead, changed)) {
        for (CHexBuckets& viewers : m_keptViewers) {
            viewers.Reset(m_stacks.GetWidth(), m_stacks.GetHeight());
        }
        ForEachOccupiedCell(stacks, [&](std::size_t cell) {
            const int viewer = viewingSide(cell);
            if (viewer == 0 || viewer == 1) {
                m_keptViewers[static_cast<std::size_t>(viewer)].Insert(
                    static_cast<std::uint32_t>(cell));
            }
        });
    } else {
        for (const std::uint32_t cell : changed) {
            const int viewer = viewingSide(cell);
            // Both sets are settled for each changed cell. A hex that passed from side 0 to side 1
            // leaves the first set and enters the second; one now empty or holding wagons alone
            // gives -1 and leaves both.
            for (int kept : {0, 1}) {
                if (kept == viewer) {
                    m_keptViewers[static_cast<std::size_t>(kept)].Insert(cell);
                } else {
                    m_keptViewers[static_cast<std::size_t>(kept)].Erase(cell);
                }
            }
        }
    }
    return m_keptViewers[static_cast<std::size_t>(side)];
}

// Asks from the present positions, not from the marks. With a side other than 0 or 1, or without
// any viewer, it returns before m_blockingHex and m_blockingPartner are touched, so they keep
// their earlier values.
bool CBattleSpotting::IsSeenFromSide(CHexLocation hex, int side) {
    if (side != 0 && side != 1) {
        return false;
    }
    const CHexBuckets& viewers = GetViewers(side);
    std::uint32_t lastCell = 0;
    if (!viewers.FindLast(lastCell)) {
        return false;
    }
    // Whether some line sees does not depend on the order the lines are asked in; what the
    // check leaves behind is the blocking hex of the first line that sees (none) or else of the
    // last viewer in map order. So the last is asked first, and then the others, walked together
    // into the hex. Beyond the light's reach a line sees nothing and leaves no blocking hex, so
    // it is not walked.
    const int limit = GetSightLimit();
    const auto seen = [this]() {
        m_blockingHex = CHexLocation::None();
        m_blockingPartner = CHexLocation::None();
        return true;
    };
    const auto hexOf = [&viewers](std::uint32_t cell) {
        return CHexLocation(viewers.ColumnOf(cell), viewers.RowOf(cell));
    };
    CSightAnswer last;
    last.m_visible = false;
    const CHexLocation lastViewer = hexOf(lastCell);
    const int lastDistance = HexDistance(lastViewer, hex);
    // A viewer in the hex itself or next to it sees it without a line being walked.
    if (lastDistance <= 1) {
        return seen();
    }
    if (limit == kNoSightLimit || lastDistance <= limit) {
        last = AskWithinLight(lastViewer, hex, lastDistance);
        if (last.m_visible) {
            return seen();
        }
    }
    // The viewers within the light's reach, from the buckets that reach holds.
    const int side16 = CHexBuckets::kSide;
    // The ends are held inside the grid because they are used to index buckets directly. Buckets
    // at the rim of the reach also contain hexes beyond the limit, hence the distance test on each
    // viewer below.
    const int firstColumn = limit == kNoSightLimit ? 0 : std::max(0, hex.m_column - limit) / side16;
    const int lastColumn = limit == kNoSightLimit ? viewers.GetBucketColumns() - 1
                                                  : std::min(viewers.GetBucketColumns() - 1,
                                                             (hex.m_column + limit) / side16);
    const int firstRow = limit == kNoSightLimit ? 0 : std::max(0, hex.m_row - limit) / side16;
    const int lastRow = limit == kNoSightLimit
                            ? viewers.GetBucketRows() - 1
                            : std::min(viewers.GetBucketRows() - 1, (hex.m_row + limit) / side16);
    m_askedViewers.clear();
    for (int column = firstColumn; column <= lastColumn; ++column) {
        for (int row = firstRow; row <= lastRow; ++row) {
            for (const std::uint32_t cell :
                 viewers.InBucket(column * viewers.GetBucketRows() + row)) {
                const CHexLocation viewer = hexOf(cell);
                const int distance = HexDistance(viewer, hex);
                if (cell == lastCell || (limit != kNoSightLimit && distance > limit)) {
                    continue;
                }
                if (distance <= 1) {
                    return seen();
                }
                m_askedViewers.push_back(viewer);
            }
        }
    }
    m_askedViewerAnswers.resize(m_askedViewers.size());
    if (CheckLinesInto(hex, m_askedViewers.data(), m_askedViewers.size(),
                       m_askedViewerAnswers.data(), true)) {
        return seen();
    }
    m_blockingHex = last.m_blocking;
    m_blockingPartner = last.m_partner;
    return false;
}

// Adds a sighting between passes: the side opposing the hex's holder gets a 1 if one of its
// viewers sees the hex now. Marks of 1 or 2 are left alone, and none is taken away before the next
// full pass.
void CBattleSpotting::SpotHex(int column, int row) {
    const int holder = GetOccupyingSide(column, row);
    if (holder != 0 && holder != 1) {
        return;
    }
    const int enemy = OtherSide(holder);
    if (m_seen[enemy].At(column, row) == 0 && IsSeenFromSide(CHexLocation(column, row), enemy)) {
        m_seen[enemy].At(column, row) = 1;
        m_changeMarks.At(column, row) = 1;
    }
}

// A side of -1 stands for the enemy of the hex's holder. A mark of 2 is not enough by itself, and
// lines from the side's viewers then decide. The answer is not written to the marks, so asking
// again about an unseen hex walks the lines again.
bool CBattleSpotting::IsSpottedBy(int column, int row, int side) {
    // An empty hex has no enemy whose view could be asked.
    const int holder = GetOccupyingSide(column, row);
    if (holder != 0 && holder != 1) {
        return false;
    }
    if (side == -1) {
        side = OtherSide(holder);
    }
    if (side != 0 && side != 1) {
        return false;
    }
    return m_seen[side].At(column, row) == 1 || IsSeenFromSide(CHexLocation(column, row), side);
}
