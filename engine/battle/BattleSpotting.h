// CBattleSpotting: layer 10 of the battle object: what each side knows of the other's
// positions, recomputed from line of sight, marked hex by hex, and the hexes whose view changed.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/HexBuckets.h"
#include "engine/HexGrid.h"
#include "engine/battle/BattleLineOfSight.h"

class CBattleSpotting : public CBattleLineOfSight {
public:
    // Grids at the map's size, all clear.
    CBattleSpotting();
    ~CBattleSpotting() override;

    // Drops its grids, loads the data files, then makes clear grids at the new map size.
    bool LoadDataFiles() override;

    // Rebuilds both sides' seen grids from scratch: own hexes are known, hexes seen from an enemy
    // hex with a unit other than a wagon are spotted, hexes seen only by wagons are known but
    // not identified, empty breastworks are spotted by whoever sees them, and fixed units of the
    // side to move that an enemy unit sees from 5 hexes or less are marked to be released. The
    // blocking hex of the player's last check is left as it was.
    void RecomputeSpotting();
    // Recomputes and appends every hex whose seen value changed for either side or that was
    // marked by SpotHex since the last update (columns outer, rows inner); clears the marks.
    void UpdateSpotting(CHexList& redraw);
    // The enemy spots the hex's units when they are still unseen and an enemy hex with a unit
    // other than a wagon sees them; the hex is marked as changed. Nothing for an empty hex.
    void SpotHex(int column, int row);
    // `side` (-1 the enemy of the hex's holder) has spotted the hex, or an own hex with a unit
    // other than a wagon sees it. An empty hex is never spotted.
    bool IsSpottedBy(int column, int row, int side = -1);
    // The hexes of side 0 or 1 that see (hold an entry other than a supply wagon), brought up to
    // date from the stacks' changes.
    const CHexBuckets& GetViewers(int side);

    std::array<CHexGrid<int>, 2> m_previousSeen;
    CHexGrid<std::uint8_t> m_changeMarks;

private:
    static constexpr int kBucketColumns = 16;
    static constexpr int kBucketRows = 16;
    using CSpots = std::bitset<kBucketColumns * kBucketRows>;
    static_assert(kBucketColumns * kBucketRows <= 256, "a hex's place in its bucket is a byte");

    // A hex held by a side, as the recompute sees it.
    struct COccupant {
        CHexLocation m_hex;
        bool m_units;         // an entry other than a supply wagon
        bool m_wagons;        // a supply wagon with at least one wagon
        std::uint8_t m_spot;  // its place in its bucket
    };
    // The hexes of a side in one bucket of kBucketColumns x kBucketRows hexes (buckets column by
    // column, and within a bucket the hexes in map order, one bit each).
    struct COccupiedBucket {
        CSpots m_spots;  // the bits of the held hexes
        std::int32_t m_bucket;
        std::uint32_t m_first;  // its hexes in the side's list by bucket
        std::uint32_t m_last;
    };
    // Lines from a viewer to hexes of one bucket that the recompute found blocked. They stay
    // blocked while the ground of the viewer and of the bucket and each hex that blocks them stay
    // as they were: whatever else changes along them can only block them sooner. Every shadow of
    // a viewer's list held when the list was last made.
    struct CShadow {
        CSpots m_spots;  // the targets, by their bits in the bucket
        std::int32_t m_bucket = 0;
        // The cells that block the lines; -1 for none (a line whose walk fails for good, or a
        // slot not used).
        std::array<std::int32_t, 3> m_blocking{-1, -1, -1};
    };
    // What a line of the recompute looks at in a hex between its ends.
    struct CSightSignature {
        int m_terrainHeight = 0;
        int m_elevation = 0;
        bool m_units = false;  // an entry other than a leader
        bool operator==(const CSightSignature&) const = default;
    };

    void AllocateSpottingGrids();
    // Stamps the hexes whose signature changed since the last recompute; forgets every shadow
    // when the map's size, the contour interval or the man height changed.
    void RefreshSightSignatures();
    void ForgetShadows();
    // The shadow still holds as it did when the viewer's list was last made in recompute `made`;
    // the viewer's own ground is the caller's to check.
    bool StillHolds(const CShadow& shadow, std::uint32_t made) const;
    // The kept shadow `index` passed by the viewer's pass goes to the new list when it `holds`.
    void PassShadow(const std::vector<CShadow>& kept, std::size_t index, bool holds,
                    std::vector<CShadow>& fresh);
    // The new list stops being the kept one: `fresh` gets the first `passed` kept shadows.
    void LeaveKeptList(const std::vector<CShadow>& kept, std::size_t passed,
                       std::vector<CShadow>& fresh);
    // Adds the line to `spot` of `bucket`, blocked where `answer` says (and at its partner), to
    // the new list, whose last shadows are the bucket's; `passed` kept shadows have been passed.
    // Nothing when the line cannot be kept.
    void KeepBlockedLine(const CSightAnswer& answer, std::vector<CShadow>& kept, std::size_t passed,
                         std::int32_t bucket, int spot, std::vector<CShadow>& fresh);
    std::int32_t CellOf(CHexLocation hex) const {
        return static_cast<std::int32_t>(hex.m_column * m_stacks.GetHeight() + hex.m_row);
    }
    std::int32_t BucketOf(int column, int row) const {
        return static_cast<std::int32_t>((column / kBucketColumns) * m_bucketRows +
                                         row / kBucketRows);
    }
    // The hexes held by each side, in map order and by bucket.
    void CollectOccupiedHexes();
    // The own-hex pass of a hex of the side to move against every enemy hex the light lets it
    // see.
    void SpotFromOwnHex(const COccupant& own, int side);
    // The viewer's pass when none of its kept shadows hold: every line it may ask walked
    // together.
    void SpotFromOwnHexTogether(const COccupant& own, int side, bool unmarkedFixed);
    // Writes into m_askedEnemies, in the order of the buckets, the enemy hexes within reach
    // whose lines the viewer's pass asks, and answers how many.
    std::size_t CollectAskedLines(const COccupant& own, int side, bool unmarkedFixed);
    // The buckets a line of sight from a hex can reach by the light of the hour (all of them by
    // day), as ranges of bucket columns and rows.
    struct CReach {
        int m_firstColumn = 0;
        int m_lastColumn = 0;
        int m_firstRow = 0;
        int m_lastRow = 0;
        bool Holds(std::int32_t bucket, int bucketRows) const {
            const int column = bucket / bucketRows;
            const int row = bucket % bucketRows;
            return column >= m_firstColumn && column <= m_lastColumn && row >= m_firstRow &&
                   row <= m_lastRow;
        }
    };
    CReach ReachOf(CHexLocation hex) const;
    // Whether the own-hex pass asks the line to `enemy`: lines of sight count both ways here, so
    // each pair is tested once, from the own hex; the marks only ever grow (0, then 2, then 1),
    // so a pair whose answer could change nothing is not tested at all. `releases`: a sight
    // would release the fixed units of the own hex.
    bool Asks(const COccupant& own, const COccupant& enemy, int side, bool unmarkedFixed,
              bool& releases) const;
    // The pair's marks and releases, the line from `own` to `enemy` being seen.
    void MarkSeenPair(const COccupant& own, const COccupant& enemy, int side, bool releases,
                      bool& unmarkedFixed);
    // The hexes of `side` in the columns that a line of sight from `hex` can reach by the light
    // of the hour (all of them by day), in map order.
    std::pair<const COccupant*, const COccupant*> OccupiedInReach(CHexLocation hex, int side) const;
    // Every occupied hex that sees the empty breastworks hex spots it.
    void SpotBreastworks(CHexLocation hex);
    // Some hex of `side` with a unit other than a wagon sees the hex.
    bool IsSeenFromSide(CHexLocation hex, int side);
    // The hex holds an entry other than a supply wagon.
    bool HasNonWagon(int column, int row) const;

    std::array<CHexBuckets, 2> m_keptViewers;
    CStackGrid::CChangeCursor m_viewersRead;

    // Scratch of IsSeenFromSide: the viewers whose lines it walks into the hex, and their
    // answers.
    std::vector<CHexLocation> m_askedViewers;
    std::vector<CFanAnswer> m_askedViewerAnswers;

    // Scratch of the recompute: each side's hexes in map order, sorted by bucket, and their
    // buckets.
    std::array<std::vector<COccupant>, 2> m_occupied;
    std::array<std::vector<COccupant>, 2> m_occupiedByBucket;
    std::array<std::vector<COccupiedBucket>, 2> m_occupiedBuckets;
    std::vector<std::uint32_t> m_bucketFill;  // scratch of the sort by bucket
    int m_bucketRows = 0;                     // buckets in a column of them
    int m_sightLimit = kNoSightLimit;         // the light's, for the recompute

    // The recompute's shadows, kept from one recompute to the next: by the viewer's cell, each
    // list by bucket.
    std::vector<std::vector<CShadow>> m_shadows;
    std::vector<std::uint32_t> m_shadowsMade;  // by the viewer's cell: the recompute that made them
    std::vector<CShadow> m_freshShadows;       // scratch
    // While every kept shadow the viewer's pass has passed still holds and none was added, the
    // new list is the kept one and nothing is copied.
    bool m_sameAsKept = true;
    std::size_t m_shadowCount = 0;
    std::vector<CSightSignature> m_signatures;   // by cell, as of the last recompute
    std::vector<std::uint32_t> m_hexChanged;     // the recompute in which the signature changed
    std::vector<std::uint32_t> m_groundChanged;  // ... its terrain height or ground
    std::vector<std::uint32_t> m_bucketGroundChanged;  // ... that of a hex of the bucket
    std::uint32_t m_recompute = 0;
    bool m_keepLines = false;  // the map and the stacks' grid have one size
    int m_keptWidth = 0;       // the stacks' grid the shadows were kept on
    int m_keptHeight = 0;
    int m_keptManHeight = 0;
    int m_keptContourInterval = 0;

    // The lines walked together, set up once per recompute.
    // Each side's hexes as targets of lines, in the order of its list by bucket.
    std::array<std::vector<CFanTarget>, 2> m_occupiedTargets;
    // Scratch of a viewer's pass: the lines it may ask, as their enemy hexes in the side's list
    // by bucket, and their answers.
    std::vector<std::uint32_t> m_askedEnemies;
    std::vector<CFanAnswer> m_askedAnswers;
};
