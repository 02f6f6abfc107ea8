// CHexBuckets: a set of hexes of a map kept in square buckets of hexes, each bucket's hexes in map
// order, so that the hexes near a place are found in the buckets around it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CHexBuckets {
public:
    // The side of a bucket, in hexes.
    static constexpr int kSide = 16;

    // No hexes, for a map of width x height.
    void Reset(int width, int height);

    // Hexes are named by their cell, column * height + row.
    std::uint32_t CellOf(int column, int row) const {
        return static_cast<std::uint32_t>(column * m_height + row);
    }
    int ColumnOf(std::uint32_t cell) const { return static_cast<int>(cell) / m_height; }
    int RowOf(std::uint32_t cell) const { return static_cast<int>(cell) % m_height; }
    // Adds or takes out a hex of the map; nothing when it already is or is not in the set.
    void Insert(std::uint32_t cell);
    void Erase(std::uint32_t cell);
    bool Contains(std::uint32_t cell) const { return m_in[cell] != 0; }
    std::size_t GetCount() const { return m_count; }

    // Buckets are numbered column of buckets by column of buckets, rows within a column.
    int GetBucketColumns() const { return m_bucketColumns; }
    int GetBucketRows() const { return m_bucketRows; }
    int BucketOf(int column, int row) const { return column / kSide * m_bucketRows + row / kSide; }
    int BucketOfCell(std::uint32_t cell) const { return BucketOf(ColumnOf(cell), RowOf(cell)); }
    // The hexes of a bucket, in map order.
    std::span<const std::uint32_t> InBucket(int bucket) const {
        return m_buckets[static_cast<std::size_t>(bucket)];
    }
    // The hexes of the column between two rows (both included), in map order, through `visit`.
    template <class Visit>
    void ForEachInColumn(int column, int firstRow, int lastRow, Visit&& visit) const;
    // The last hex in map order; false when there is none.
    bool FindLast(std::uint32_t& cell) const;

private:
    int m_height = 0;
    int m_bucketColumns = 0;
    int m_bucketRows = 0;
    std::size_t m_count = 0;
    std::vector<std::uint8_t> m_in;  // by cell
    std::vector<std::vector<std::uint32_t>> m_buckets;
};

template <class Visit>
void CHexBuckets::ForEachInColumn(int column, int firstRow, int lastRow, Visit&& visit) const {
    const std::uint32_t first = CellOf(column, firstRow);
    const std::uint32_t last = CellOf(column, lastRow);
    for (int bucketRow = firstRow / kSide; bucketRow <= lastRow / kSide; ++bucketRow) {
        const std::vector<std::uint32_t>& bucket =
            m_buckets[static_cast<std::size_t>(column / kSide * m_bucketRows + bucketRow)];
        for (auto at = std::lower_bound(bucket.begin(), bucket.end(), first);
             at != bucket.end() && *at <= last; ++at) {
            visit(*at);
        }
    }
}
