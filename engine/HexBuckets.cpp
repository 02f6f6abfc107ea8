/*
 * Keeps a set of map cells in two forms that must agree: a flag per cell for membership and a
 * sorted list per bucket for searches near a place. Reset sizes both and must come first, since
 * cells serve directly as indexes. Insert and Erase test the flag before acting, which keeps
 * duplicates out and the count exact.
 */
#include "engine/HexBuckets.h"

void CHexBuckets::Reset(int width, int height) {
    m_height = height;
    // Rounds up, so that a partly filled edge has buckets too: width 33 gives 48 / 16 = 3 columns
    // of them.
    m_bucketColumns = (width + kSide - 1) / kSide;
    m_bucketRows = (height + kSide - 1) / kSide;
    m_count = 0;
    m_in.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    m_buckets.assign(
        static_cast<std::size_t>(m_bucketColumns) * static_cast<std::size_t>(m_bucketRows), {});
}

void CHexBuckets::Insert(std::uint32_t cell) {
    if (m_in[cell] != 0) {
        return;
    }
    m_in[cell] = 1;
    ++m_count;
    std::vector<std::uint32_t>& bucket = m_buckets[static_cast<std::size_t>(BucketOfCell(cell))];
    // Inserts at the sorted place; the binary searches and FindLast rely on ascending order.
    bucket.insert(std::lower_bound(bucket.begin(), bucket.end(), cell), cell);
}

void CHexBuckets::Erase(std::uint32_t cell) {
    if (m_in[cell] == 0) {
        return;
    }
    m_in[cell] = 0;
    --m_count;
    std::vector<std::uint32_t>& bucket = m_buckets[static_cast<std::size_t>(BucketOfCell(cell))];
    // The flag has shown that the cell is in the list, so the search lands exactly on it.
    bucket.erase(std::lower_bound(bucket.begin(), bucket.end(), cell));
}

bool CHexBuckets::FindLast(std::uint32_t& cell) const {
    // The last column of buckets with a hex holds it, in whichever of its buckets ends latest.
    for (int column = m_bucketColumns - 1; column >= 0; --column) {
        bool found = false;
        for (int row = 0; row < m_bucketRows; ++row) {
            const std::vector<std::uint32_t>& bucket =
                m_buckets[static_cast<std::size_t>(column * m_bucketRows + row)];
            // Each bucket of the column must be looked at: the upper one may end in map column 18
            // and the one below it in column 20. `cell` is left alone when the set is empty.
            if (!bucket.empty() && (!found || bucket.back() > cell)) {
                cell = bucket.back();
                found = true;
            }
        }
        if (found) {
            return true;
        }
    }
    return false;
}
