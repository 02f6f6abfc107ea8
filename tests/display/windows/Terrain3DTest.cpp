// The 3D terrain pictures: shoreline pieces, wall ownership, watercourse pieces, crossings and
// ground rows, each against the rules written out independently.
#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <vector>

#include "display/sheets/SheetLayout.h"
#include "engine/HexDirection.h"
#include "tests/display/TerrainFixture.h"

namespace {

// Makes these members of CTerrainWindow public, so the tests can ask for the rules' results
// directly instead of reading them from pixels.
class Probe : public TestMapWindow {
public:
    using CTerrainWindow::DrawsWall;
    using CTerrainWindow::GroundRow3D;
    using CTerrainWindow::Shore3DPieces;
    using CTerrainWindow::WatercoursePieces;
    using TestMapWindow::TestMapWindow;
};

using Piece = std::array<int, 4>;  // x offset, y offset, width, height

// The shoreline rules as listed, naming each piece by where it lands.
std::vector<Piece> ShoreByTheRules(int land) {
    // The mask has one bit for each side, clockwise from the top: 1 top, 2 upper right, 4 lower
    // right, 8 bottom, 16 lower left, 32 upper left.
    auto s = [land](int d) { return (land & d) != 0; };
    std::vector<Piece> out;
    if (s(1)) {
        // Land at the top takes two pieces, right and left. Each has another form when the side
        // next to it is land too, so that the corner is covered.
        out.push_back(s(2) ? Piece{37, 0, 75, 66} : Piece{36, -46, 75, 66});
        out.push_back(s(32) ? Piece{-37, 0, 75, 66} : Piece{-36, -46, 75, 66});
    } else {
        if (s(2))
            out.push_back({34, -16, 75, 33});
        if (s(32))
            out.push_back({-34, -16, 75, 33});
    }
    if (s(16))
        out.push_back(s(32) ? Piece{-57, 0, 75, 66} : Piece{-54, -13, 37, 66});
    // Set in both branches below when side 4 is land. Its closing piece has to wait until the
    // bottom pieces are listed, because the order is compared as well.
    bool toFive = false;
    if (s(8)) {
        // Land 12 (sides 4 and 8) gives {-37, 16, 75, 66}, {27, 0, 75, 66} and, through toFive,
        // {54, -13, 37, 66}.
        out.push_back(s(16) ? Piece{-27, 0, 75, 66} : Piece{-37, 16, 75, 66});
        if (!s(4)) {
            out.push_back({37, 16, 75, 66});
        } else {
            out.push_back({27, 0, 75, 66});
            toFive = true;
        }
    } else {
        if (s(16))
            out.push_back({-34, 16, 75, 33});
        if (s(4)) {
            out.push_back({34, 16, 75, 33});
            toFive = true;
        }
    }
    if (toFive)
        out.push_back(s(2) ? Piece{57, 0, 75, 66} : Piece{54, -13, 37, 66});
    return out;
}

class Terrain3DTest : public TerrainTest {
protected:
    std::unique_ptr<Probe> MakeProbe() {
        auto w = std::make_unique<Probe>(&m_map);
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a pointer.
        EXPECT_TRUE(w->Create({"", {0, 0, 400, 300}, 0, &m_frame}));
        w->SetViewMode(kView3DNormal, 0, 0);
        Pump();
        return w;
    }
    // Redraws the whole window with a freshly cleared log and counts the blits whose source is the
    // sheet's file. The log is switched off again so later drawing is not recorded.
    int Count(Probe& w, SheetId sheet) {
        w.SetBlitLog(true);
        w.ClearBlitLog();
        w.Redraw();
        int n = 0;
        for (const auto& r : w.GetBlitLog()) {
            n += r.source == SheetFileName(sheet);
        }
        w.SetBlitLog(false);
        return n;
    }
};

TEST_F(Terrain3DTest, ShorelinePiecesFollowTheLandForAllSixtyFourPatterns) {
    const std::span<const SheetPiece> table = GetSheet(SheetId::k3DHexEdges100).pieces;
    for (int land = 0; land < 64; ++land) {
        // The rules give at most six pieces, as for land 63, so eight places are enough.
        std::array<int, 8> pieces{};
        const int count = Probe::Shore3DPieces(land, pieces);
        std::vector<Piece> drawn;
        for (int i = 0; i < count; ++i) {
            const SheetPiece& p =
                table[static_cast<std::size_t>(pieces[static_cast<std::size_t>(i)])];
            // The piece numbers are turned into offsets and sizes, so the comparison rests on
            // where a piece lands and in which order, not on its index.
            drawn.push_back({p.dx, p.dy, p.width, p.height});
        }
        EXPECT_EQ(drawn, ShoreByTheRules(land)) << "land " << land;
    }
}

TEST_F(Terrain3DTest, ASharedWallIsDrawnByExactlyOneHex) {
    // The upper hex's bottom side is the lower hex's top side.
    const std::tuple<int, int, bool> cases[] = {
        {2, 0, true}, {0, 0, false}, {0, 2, false}, {5, 4, true}, {4, 5, false}};
    fixture::SetTerrainRows(m_map, {" ", " "});
    auto w = MakeProbe();
    // The higher hex draws the wall, and on equal levels the lower-placed one does. Levels 5 over
    // 4 give it to row 0; 0 over 0 gives it to row 1.
    for (auto [upper, lower, upperDraws] : cases) {
        m_map.GetHexForEdit(0, 0)->m_elevation = upper;
        m_map.GetHexForEdit(0, 1)->m_elevation = lower;
        EXPECT_EQ(w->DrawsWall(0, 0, 8), upperDraws) << upper << " over " << lower;
        EXPECT_EQ(w->DrawsWall(0, 1, 1), !upperDraws) << upper << " over " << lower;
    }
    EXPECT_TRUE(w->DrawsWall(0, 0, 1));  // no neighbour beyond the top
    // Row 1 is the last row, so its bottom side has no neighbour to share with and is drawn too.
    EXPECT_TRUE(w->DrawsWall(0, 1, 8));
}

TEST_F(Terrain3DTest, AWatercourseIsDrawnByTheLowerHex) {
    // Column 1's upper-left neighbour is column 0, row 0 (odd columns stand half a row higher).
    fixture::SetTerrainRows(m_map, {"  ", "  "});
    auto w = MakeProbe();
    CHexLocation n;
    ASSERT_TRUE(m_map.GetNeighbour(CHexDirection(32), 1, 1, n));
    // The stream is written on both hexes, side 32 here and side 4 of the neighbour, because they
    // are the two records of one hexside.
    m_map.GetHexForEdit(1, 1)->SetFeature(CHexDirection(32), kStream);
    m_map.GetHexForEdit(n.m_column, n.m_row)->SetFeature(CHexDirection(4), kStream);
    // Raising the neighbour to 3 while (1, 1) stays at 0 makes (1, 1) the lower hex, which must
    // then draw the stream.
    m_map.GetHexForEdit(n.m_column, n.m_row)->m_elevation = 3;
    std::array<int, 6> here{};
    std::array<int, 6> there{};
    const int mine = w->WatercoursePieces(1, 1, kStream, kCreek, here);
    const int theirs = w->WatercoursePieces(n.m_column, n.m_row, kStream, kCreek, there);
    EXPECT_EQ(theirs, 0);
    // At least one piece must be there before the first entry of the array means anything.
    ASSERT_GE(mine, 1);
    EXPECT_TRUE(here[0] == 11 || here[0] == 2) << here[0];
    // In winter nothing of it is drawn.
    EXPECT_GT(Count(*w, SheetId::k3DStreams100), 0);
    // The count above was positive in the same window, so the zero that follows comes from the
    // season alone.
    w->m_winter = true;
    EXPECT_EQ(Count(*w, SheetId::k3DStreams100), 0);
}

TEST_F(Terrain3DTest, ACrossingOverALowerNeighbourIsDrawnByNeither) {
    fixture::SetTerrainRows(m_map, {" ", " "});
    for (CHexLocation at : {CHexLocation{0, 0}, CHexLocation{0, 1}}) {
        // Row 0 is entered from its bottom side and row 1 from its top, which is the same hexside.
        // Both records get the creek and the road.
        const int side = at.m_row == 0 ? 8 : 1;
        m_map.GetHexForEdit(at.m_column, at.m_row)->SetFeature(CHexDirection(side), kCreek);
        m_map.GetHexForEdit(at.m_column, at.m_row)->SetFeature(CHexDirection(side), kRoad);
    }
    auto w = MakeProbe();
    // On level ground the two records still make one bridge, not two.
    EXPECT_EQ(Count(*w, SheetId::k3DBridges100), 1);
    m_map.GetHexForEdit(0, 1)->m_elevation = 2;
    EXPECT_EQ(Count(*w, SheetId::k3DBridges100), 0);
}

TEST_F(Terrain3DTest, GroundRowsFollowHalfStepsAndAreClamped) {
    fixture::SetTerrainRows(m_map, {" "});
    auto w = MakeProbe();
    const std::tuple<int, bool, int> cases[] = {
        {7, true, 3}, {7, false, 7}, {20, false, 13}, {41, true, 13}, {-2, false, 0}};
    // With half steps the level is halved and the remainder dropped: 7 gives row 3. The result is
    // then held within 0 to 13, so 41 gives 20 and ends at 13, and -2 ends at 0.
    for (auto [level, halfStep, row] : cases) {
        m_map.m_halfStep = halfStep;
        m_map.GetHexForEdit(0, 0)->m_elevation = level;
        EXPECT_EQ(w->GroundRow3D(0, 0), row) << level;
    }
}

}  // namespace
