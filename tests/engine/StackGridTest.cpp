/*
 * Checks two structures indexed by hex through what a caller can see of them. A stack grid notes
 * the hexes whose stacks change, and each reader holds its own cursor; TakeChanges hands over what
 * was noted since that cursor last read and answers whether this is the whole of it. The helper
 * turns that call into a plain vector to compare. A cursor's first read serves to bring it up to
 * date, so that the steps after it show up alone. The bucket test instead runs random steps beside
 * a std::set and compares the two after each step.
 */
#include "engine/StackGrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/HexBuckets.h"

namespace {

// The cells come back as a copy, and kept takes the grid's answer. With kept false the cells alone
// do not tell what changed, so a test has to look at both.
std::vector<std::uint32_t> Changes(const CStackGrid& grid, CStackGrid::CChangeCursor& cursor,
                                   bool& kept) {
    std::span<const std::uint32_t> cells;
    kept = grid.TakeChanges(cursor, cells);
    return {cells.begin(), cells.end()};
}

}  // namespace

// Every operation that changes a stack notes its hex, and a reader is handed the hexes changed
// since it last read, each change once.
TEST(StackGridTest, EveryChangeOfAStackNotesItsHex) {
    const struct {
        const char* name;
        std::function<void(CStackGrid&)> change;
    } cases[] = {
        {"append", [](CStackGrid& grid) { grid.Append(2, 1, CStackEntry()); }},
        {"insert at the top",
         [](CStackGrid& grid) { grid.InsertFront(2, 1, std::make_unique<CStackEntry>()); }},
        {"insert after",
         [](CStackGrid& grid) {
             grid.InsertAfter(2, 1, grid.At(2, 1).GetFirst(), std::make_unique<CStackEntry>());
         }},
        {"unlink", [](CStackGrid& grid) { grid.Unlink(2, 1, grid.At(2, 1).GetFirst()); }},
        {"remove", [](CStackGrid& grid) { grid.Remove(2, 1, grid.At(2, 1).GetLast()); }},
        {"clear", [](CStackGrid& grid) { grid.Clear(2, 1); }},
        {"replace", [](CStackGrid& grid) { grid.Replace(2, 1, CStackList()); }},
        {"exchange",
         [](CStackGrid& grid) {
             CStackList other;
             other.Append(std::make_unique<CStackEntry>());
             grid.Exchange(2, 1, other);
         }},
        {"unit replaced",
         [](CStackGrid& grid) { grid.ReplaceUnit(2, 1, *grid.At(2, 1).GetFirst(), nullptr); }},
        {"command changed", [](CStackGrid& grid) { grid.NoteCommandChange(2, 1); }},
    };
    // Each case gets a new grid and cursor, so nothing noted by one case can satisfy the next.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CStackGrid grid;
        grid.Allocate(4, 3);
        grid.Append(2, 1, CStackEntry());
        // The entries give the insert-after, unlink, remove and unit cases something to work on.
        // They are appended before the first read, so they are not among the changes expected
        // later.
        grid.Append(2, 1, CStackEntry());
        CStackGrid::CChangeCursor cursor;
        // Starts true so that the false expected below can only come from the grid.
        bool kept = true;
        Changes(grid, cursor, kept);
        EXPECT_FALSE(kept);  // a reader that never read looks at every hex
        test.change(grid);
        EXPECT_EQ(Changes(grid, cursor, kept), std::vector<std::uint32_t>{grid.CellOf(2, 1)});
        EXPECT_TRUE(kept);
        // Nothing changed between the two reads: no cells with kept true means "no change", unlike
        // no cells with kept false.
        EXPECT_TRUE(Changes(grid, cursor, kept).empty());
        EXPECT_TRUE(kept);
    }
}

TEST(StackGridTest, EachReaderIsHandedWhatItHasNotRead) {
    CStackGrid grid;
    grid.Allocate(5, 4);
    CStackGrid::CChangeCursor first;
    CStackGrid::CChangeCursor second;
    bool kept = false;
    Changes(grid, first, kept);
    Changes(grid, second, kept);
    grid.Append(1, 1, CStackEntry());
    grid.Append(1, 1, CStackEntry());  // the same hex again, unread: once
    grid.Append(3, 2, CStackEntry());
    // The hexes come in the order they changed, not once per change: three appends give two cells.
    EXPECT_EQ(Changes(grid, first, kept),
              (std::vector<std::uint32_t>{grid.CellOf(1, 1), grid.CellOf(3, 2)}));
    // The hex changed again after a reader read it is noted again, for that reader and the
    // other.
    grid.Clear(3, 2);
    EXPECT_EQ(Changes(grid, first, kept), std::vector<std::uint32_t>{grid.CellOf(3, 2)});
    // This reader last read before the appends, so it gets everything since. Cell (3, 2) appears
    // twice because the first reader read between its two changes; a reader must therefore cope
    // with a repeated cell.
    EXPECT_EQ(
        Changes(grid, second, kept),
        (std::vector<std::uint32_t>{grid.CellOf(1, 1), grid.CellOf(3, 2), grid.CellOf(3, 2)}));
    EXPECT_TRUE(kept);
}

// A grid made again, or changes too many to keep, send the readers to look at every hex.
TEST(StackGridTest, AReaderThatMissedWhatIsNoLongerKeptIsToldToLookAtEveryHex) {
    const struct {
        const char* name;
        std::function<void(CStackGrid&)> change;
    } cases[] = {
        {"made again", [](CStackGrid& grid) { grid.Allocate(8, 8); }},
        {"every stack cleared", [](CStackGrid& grid) { grid.ClearAll(); }},
        {"too many changes",
         [](CStackGrid& grid) {
             for (int change = 0; change < 5000; ++change) {
                 // Successive changes fall on different hexes: change 7 is (7, 0), change 8 is (0,
                 // 1), and change 64 starts again at (0, 0).
                 grid.NoteCommandChange(change % 8, change / 8 % 8);
             }
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CStackGrid grid;
        grid.Allocate(8, 8);
        CStackGrid::CChangeCursor cursor;
        bool kept = false;
        Changes(grid, cursor, kept);
        // Leaves an unread change behind the cursor, so the reader really has something to miss.
        grid.Append(0, 0, CStackEntry());
        test.change(grid);
        Changes(grid, cursor, kept);
        EXPECT_FALSE(kept);
        // The read that answered false has also brought the cursor up to date, so only this new
        // change follows.
        grid.Append(7, 7, CStackEntry());
        EXPECT_EQ(Changes(grid, cursor, kept), std::vector<std::uint32_t>{grid.CellOf(7, 7)});
        EXPECT_TRUE(kept);
    }
}

// The buckets hold what a plain set of cells holds, and find it by column and by the last in map
// order across the buckets' edges.
TEST(HexBucketsTest, HoldWhatAPlainSetHolds) {
    constexpr int kWidth = 37;
    constexpr int kHeight = 35;
    CHexBuckets buckets;
    buckets.Reset(kWidth, kHeight);
    std::set<std::uint32_t> plain;
    // The fixed seed gives the same steps on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int step = 0; step < 4000; ++step) {
        const auto cell = static_cast<std::uint32_t>(random() % (kWidth * kHeight));
        // About one step in three erases. Cells are drawn blindly, so some erased cells are absent
        // and some inserted ones already present; the counts must still agree.
        if (random() % 3 == 0) {
            buckets.Erase(cell);
            plain.erase(cell);
        } else {
            buckets.Insert(cell);
            plain.insert(cell);
        }
        ASSERT_EQ(buckets.GetCount(), plain.size());
        std::uint32_t last = 0;
        ASSERT_EQ(buckets.FindLast(last), !plain.empty());
        if (!plain.empty()) {
            ASSERT_EQ(last, *plain.rbegin());
        }
        const int column = static_cast<int>(random() % kWidth);
        const int firstRow = static_cast<int>(random() % kHeight);
        // The divisor keeps the range on the map: from row 34 it is 1, so the last row is 34 as
        // well.
        const int lastRow = firstRow + static_cast<int>(random() % (kHeight - firstRow));
        std::vector<std::uint32_t> found;
        buckets.ForEachInColumn(column, firstRow, lastRow,
                                [&found](std::uint32_t at) { found.push_back(at); });
        // This relies on a column's cells being numbered consecutively by row; otherwise the range
        // would take in cells of other columns. The set is sorted, so the buckets must also visit
        // the rows in ascending order.
        const std::vector<std::uint32_t> expected(
            plain.lower_bound(buckets.CellOf(column, firstRow)),
            plain.upper_bound(buckets.CellOf(column, lastRow)));
        ASSERT_EQ(found, expected) << column << " " << firstRow << "-" << lastRow;
    }
    std::vector<std::uint32_t> byBucket;
    for (int bucket = 0; bucket < buckets.GetBucketColumns() * buckets.GetBucketRows(); ++bucket) {
        for (const std::uint32_t cell : buckets.InBucket(bucket)) {
            EXPECT_EQ(buckets.BucketOfCell(cell), bucket);
            EXPECT_TRUE(buckets.Contains(cell));
            byBucket.push_back(cell);
        }
    }
    // A cell that no bucket hands out would make this total fall short.
    EXPECT_EQ(byBucket.size(), plain.size());
}
