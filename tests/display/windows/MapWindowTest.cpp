// The map window's own drawing: markers, trail marks, the computer opponent's orders, the two
// overlays, the line of fire's redraw and the snapshot.
#include "display/windows/MapWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "display/sheets/SheetLayout.h"
#include "display/surfaces/DibImage.h"
#include "engine/HexDirection.h"
#include "engine/HexMath.h"
#include "engine/Organisation.h"
#include "tests/display/BattleDisplayFixture.h"

using namespace platform;

namespace {

using Blits = std::vector<CSurfaceWindow::BlitRecord>;
// Hexes as (column, row) pairs, in order.
using HexSet = std::set<std::pair<int, int>>;

// The colour that the pixel checks look for: the line of fire in 2D and the order arrows of side
// 1. The hot spot's marker is red too, so a count of red pixels has to leave its hex out.
constexpr Color kRed = Rgb(255, 0, 0);

}  // namespace

// Each test starts with a loaded battle, makes a map window and reads back what was drawn, either
// as pixels of the composed surface or as records of the blit log. The static helpers turn those
// records back into map terms: HexOf gives the hex under a blit, Symbols and HasSymbol name the
// symbol cells, and Shaded collects the shaded hexes. ViewHexes and Only cut an expectation down
// to what the view can show, so one expectation serves several view modes.
class MapWindowTest : public BattleDisplayTest {
protected:
    // The base fixture has to stand before a battle is loaded into it. Tests that need another map
    // load a second one over this battle.
    void SetUp() override {
        BattleDisplayTest::SetUp();
        LoadBattle();
    }

    std::unique_ptr<CMapWindow> Make(int mode = kView2DNormal) {
        return MakeWindow<CMapWindow>(mode, 600, 440);
    }

    // The hex under the middle of a blit's destination.
    static CHexLocation HexOf(const CMapWindow& w, const CSurfaceWindow::BlitRecord& r) {
        // The centre is taken because a cell may reach over its hex's border, so a corner could
        // fall in a neighbour.
        return w.HexFromPixel(r.destination.left + r.destination.Width() / 2,
                              r.destination.top + r.destination.Height() / 2);
    }

    // The symbols blitted from the view's symbol sheet: (cell, hex), in order.
    static std::vector<std::pair<int, CHexLocation>> Symbols(const CMapWindow& w,
                                                             const Blits& log) {
        // Indexed by GetViewMode(), so the order of the names has to follow the numbering of the
        // view modes.
        static constexpr const char* kSheets[] = {"3DSymbols100.bmp", "2DSymbolsLg.bmp",
                                                  "2DSymbolsSm.bmp", "3DSymbols50.bmp"};
        const int size = w.GetSymbolCellSize();
        std::vector<std::pair<int, CHexLocation>> out;
        for (const auto& r : From(log, kSheets[w.GetViewMode()])) {
            // The sheet is read as rows of 12 cells, numbered from 0. With cells of 20 pixels, a
            // source at left 20 and top 40 is row 2, column 1, so cell 2 * 12 + 1 = 25.
            out.emplace_back(r.sourceRect.top / size * 12 + r.sourceRect.left / size, HexOf(w, r));
        }
        return out;
    }
    // Cell and hex must match in the same record. The same cell on another hex, or another cell on
    // this hex, does not count.
    static bool HasSymbol(const CMapWindow& w, const Blits& log, int cell, CHexLocation hex) {
        for (const auto& s : Symbols(w, log)) {
            if (s.first == cell && s.second == hex) {
                return true;
            }
        }
        return false;
    }

    // The hexes shaded by a redraw, with the shade cell of the view checked.
    static HexSet Shaded(const CMapWindow& w, const Blits& log) {
        const bool is3D = w.Is3D();
        // ScaleForView(2) comes out as 1 only where the view is drawn at half size, which tells
        // the zoomed-out modes apart without naming them.
        const bool half = w.ScaleForView(2) == 1;
        const SheetId id = is3D ? (half ? SheetId::k3DGround50 : SheetId::k3DGround100)
                                : (half ? SheetId::kFeatures50 : SheetId::kFeatures100);
        // With six cells to a row, the shade is cell 97 in the full-size 3D sheet (16 * 6 + 1) and
        // 98 in the half-size one. For the 2D sheets it is 85 and 86.
        Rect cell = CellRect(id, (is3D ? 16 : 14) * 6 + (half ? 2 : 1));
        if (is3D) {
            // The 3D views take just the top part of the cell. The rectangle has to be cut the
            // same way, or the exact comparison below would match nothing.
            cell.bottom = cell.top + w.ScaleForView(64);
        }
        HexSet out;
        for (const auto& r : From(log, SheetFileName(id))) {
            // The exact source, the colour key and the composed target together mark a shade.
            // Other ground or feature cells come from the same sheet and must not be taken for
            // one.
            if (r.sourceRect == cell && r.keyed && r.target == CSurfaceWindow::Target::kComposed) {
                const CHexLocation hex = HexOf(w, r);
                // A set, so a hex shaded twice in one log counts once and the order of drawing
                // does not matter.
                out.insert({hex.m_column, hex.m_row});
            }
        }
        return out;
    }

    // The hexes a redraw of the whole view draws.
    static HexSet ViewHexes(const CMapWindow& w) {
        const Rect view = w.GetViewRect();
        const CHexRange range = w.GetHexRange(view.left, view.top, view.Width(), view.Height());
        HexSet out;
        // The range holds a first index and a count, so the end is exclusive: first column 2 with
        // a count of 3 gives columns 2, 3 and 4.
        for (int c = range.m_firstColumn; c < range.m_firstColumn + range.m_columnCount; ++c) {
            for (int r = range.m_firstRow; r < range.m_firstRow + range.m_rowCount; ++r) {
                out.insert({c, r});
            }
        }
        return out;
    }
    // Drops the hexes outside the view. The modes show different stretches of the map, and a hex
    // that is not drawn leaves no blit to find.
    static HexSet Only(const HexSet& hexes, const CMapWindow& w) {
        const HexSet view = ViewHexes(w);
        HexSet out;
        for (const auto& hex : hexes) {
            if (view.count(hex) != 0) {
                out.insert(hex);
            }
        }
        return out;
    }
};

// --- Overlays ---

TEST_F(MapWindowTest, RangeDisplayModesToggleAndReplaceEachOther) {
    auto w = Make();
    w->SetRangeDisplay(CMapWindow::kOverlayCommandRange);
    EXPECT_EQ(w->GetRangeDisplay(), CMapWindow::kOverlayCommandRange);
    // Asking for the mode that is already on turns it off. Other tests use this second call to
    // remove an overlay.
    w->SetRangeDisplay(CMapWindow::kOverlayCommandRange);
    EXPECT_EQ(w->GetRangeDisplay(), CMapWindow::kOverlayNone);
    w->SetRangeDisplay(CMapWindow::kOverlayVisibleHexes);
    // Asking for a different mode replaces the current one directly, with no step through
    // kOverlayNone.
    w->SetRangeDisplay(CMapWindow::kOverlayCommandRange);
    EXPECT_EQ(w->GetRangeDisplay(), CMapWindow::kOverlayCommandRange);
    w->SetRangeDisplay(CMapWindow::kOverlayVisibleHexes);
    EXPECT_EQ(w->GetRangeDisplay(), CMapWindow::kOverlayVisibleHexes);
}

TEST_F(MapWindowTest, SwitchingFromVisibleHexesToCommandRangeTakesTheShadesAway) {
    // The battle fixture answers line-of-sight questions from this list, so (5, 3) is the one hex
    // that the overlay should shade.
    m_battle.m_blocked.Append({5, 3});
    // A counter, so that every redraw blits.
    Place(oob::kLineFoot, {2, 2});
    auto w = Make();
    w->SetBlitLog(true);
    // Off to "Command Range" without a leader: nothing new to draw, so no redraw.
    w->SetRangeDisplay(CMapWindow::kOverlayCommandRange);
    EXPECT_TRUE(w->GetBlitLog().empty());
    w->SetRangeDisplay(CMapWindow::kOverlayVisibleHexes);
    EXPECT_EQ(Shaded(*w, w->GetBlitLog()), (HexSet{{5, 3}}));
    // From "Visible Hexes" the view is drawn again, now without shades.
    w->ClearBlitLog();
    // A copy by value, taken before the switch. A reference would follow the redraw and compare
    // the surface with itself.
    const Surface before = *w->GetComposedSurface();
    w->SetRangeDisplay(CMapWindow::kOverlayCommandRange);
    EXPECT_FALSE(w->GetBlitLog().empty());
    EXPECT_TRUE(Shaded(*w, w->GetBlitLog()).empty());
    // The log shows that no shade was blitted. The pixels show that the old one has really gone
    // from the picture.
    EXPECT_FALSE(w->GetComposedSurface()->SamePixels(before));
}

TEST_F(MapWindowTest, CommandRangeShadesTheHexesBeyondTheLeadersRadius) {
    // Brigade radius 5 for side 0.
    ASSERT_TRUE(fixture::LoadBattle(
        m_battle, "command-range",
        {"              ", "              ", "              ", "              ", "              ",
         "              ", "              ", "              ", "              ", "              "},
        "movement.pdt"));
    const CStackEntry* beta = Place(oob::kBrigadeLeader, {0, 0});
    const CStackEntry* delta = Place(oob::kMajorDelta, {4, 4});
    // The rest of the test stands on these two radii, so it stops here if the order of battle or
    // the parameters give others.
    ASSERT_EQ(m_battle.GetCommandRadius(*beta), 5);
    ASSERT_EQ(m_battle.GetCommandRadius(*delta), 0);
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        SCOPED_TRACE(mode);
        auto w = Make(mode);
        w->SetRangeDisplay(CMapWindow::kOverlayCommandRange);
        // No leader yet.
        EXPECT_TRUE(Shaded(*w, RedrawLog(*w)).empty());
        // (7, 5) is at least seven hexes from (0, 0), beyond a radius of 5, yet without a leader
        // it counts as in range.
        EXPECT_TRUE(w->IsInCommandRange(7, 5));
        // A leader who commands nothing beyond his hex has radius 0: nothing is shaded.
        w->SetCommandRangeLeader(*delta, 4, 4);
        EXPECT_TRUE(Shaded(*w, RedrawLog(*w)).empty());
        w->SetCommandRangeLeader(*beta, 0, 0);
        HexSet beyond;
        for (const auto& [column, row] : ViewHexes(*w)) {
            // The limit itself is still in range: (5, 0) is 5 hexes away and stays clear, while
            // (6, 0) is 6 away and is shaded.
            if (HexDistance(column, row, 0, 0) > 5) {
                beyond.insert({column, row});
            }
        }
        // An empty expectation would also match a window that shades nothing, so the view must
        // reach past the radius in every mode.
        ASSERT_FALSE(beyond.empty());
        const Blits log = RedrawLog(*w);
        EXPECT_EQ(Shaded(*w, log), beyond);
    }
}

TEST_F(MapWindowTest, VisibleHexesShadeWhatTheHotSpotCannotSeeAndFollowIt) {
    m_battle.m_blocked.Append({1, 1});
    m_battle.m_blocked.Append({6, 4});
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        SCOPED_TRACE(mode);
        auto w = Make(mode);
        // A marker value set before the overlay asks its questions. Those questions go through the
        // battle, and the checks below require that the blocking hex comes out of them unchanged.
        m_battle.m_blockingHex = {2, 2};
        w->SetRangeDisplay(CMapWindow::kOverlayVisibleHexes);
        EXPECT_EQ(m_battle.m_blockingHex, (CHexLocation{2, 2}));
        EXPECT_EQ(Shaded(*w, RedrawLog(*w)), Only({{1, 1}, {6, 4}}, *w));
        // Moving the hot spot asks every hex of the view again.
        m_battle.m_losQueries = 0;
        w->SetBlitLog(true);
        // Making the window and turning the overlay on have drawn already. The log must hold the
        // move's blits alone.
        w->ClearBlitLog();
        w->MoveHotSpot(5, 1);
        EXPECT_EQ(w->GetHotSpot(), (CHexLocation{5, 1}));
        EXPECT_EQ(Shaded(*w, w->GetBlitLog()), Only({{1, 1}, {6, 4}}, *w));
        // Equality, not just a lower bound: the move asks once for each hex in the view and
        // repeats none.
        EXPECT_EQ(m_battle.m_losQueries, static_cast<int>(ViewHexes(*w).size()));
        EXPECT_EQ(m_battle.m_blockingHex, (CHexLocation{2, 2}));
        // With a selection too.
        m_battle.m_losQueries = 0;
        // One selected position, so this call takes the path with a selection, unlike MoveHotSpot
        // above.
        const int positions[] = {0};
        w->SetHotSpot(2, 3, positions);
        EXPECT_EQ(w->GetHotSpot(), (CHexLocation{2, 3}));
        // The 3D views redraw the old hot-spot hex for its bases too.
        EXPECT_GE(m_battle.m_losQueries, static_cast<int>(ViewHexes(*w).size()));
        // The same mode a second time switches the overlay off for the last part of the loop.
        w->SetRangeDisplay(CMapWindow::kOverlayVisibleHexes);
        // Without the overlay a move redraws two hexes and asks nothing.
        m_battle.m_losQueries = 0;
        w->MoveHotSpot(4, 1);
        EXPECT_EQ(m_battle.m_losQueries, 0);
    }
}

TEST_F(MapWindowTest, AShadeCoversTheHexsWholeFace) {
    m_battle.m_blocked.Append({3, 2});
    const Color shade = Rgb(40, 40, 40);
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        SCOPED_TRACE(mode);
        auto w = Make(mode);
        w->SetRangeDisplay(CMapWindow::kOverlayVisibleHexes);
        const Surface& s = *w->GetComposedSurface();
        // GetHexCenter answers in map coordinates, while the composed surface starts at the scroll
        // position. The offset is subtracted before a pixel is read.
        const Point offset = w->GetScrollOffset();
        // Rows near the top and the bottom of a hex's face: shade dots in the shaded hex only.
        auto dots = [&](CHexLocation hex, int dy) {
            const Point c = w->GetHexCenter(hex.m_column, hex.m_row);
            const int h = w->GetHalfRowPitch();
            int n = 0;
            // The scan stays within half of the half column pitch on either side of the centre,
            // which keeps it off the neighbouring columns.
            for (int x = c.x - w->GetHalfColumnPitch() / 2; x <= c.x + w->GetHalfColumnPitch() / 2;
                 ++x) {
                // The row lies three quarters of the half row pitch from the centre: with a half
                // pitch of 20 and dy of -1 it is 15 pixels above. The mask strips the bits beside
                // the colour before the comparison.
                n += (s.GetPixel(x - offset.x, c.y + dy * h * 3 / 4 - offset.y) & kRgbMask) == shade
                         ? 1
                         : 0;
            }
            return n;
        };
        EXPECT_GT(dots({3, 2}, -1), 0);
        EXPECT_GT(dots({3, 2}, 1), 0);
        // The control: the same rows of a hex that is not blocked hold no dots, so the dots
        // counted in (3, 2) come from the shade and not from the terrain.
        EXPECT_EQ(dots({5, 2}, -1), 0);
        EXPECT_EQ(dots({5, 2}, 1), 0);
    }
}

// --- Markers and trail marks ---

TEST_F(MapWindowTest, MarkersShowTheMeleeTheLastResultAndIn2DTheLineOfFire) {
    // Four different hexes, so that a symbol found on one of them can belong to one marker only.
    // In 2D the melee and the fire target share cell 25, and the hex is what tells them apart.
    m_battle.m_defendingHex = {2, 1};
    m_battle.m_lastResultHex = {5, 2};
    m_battle.m_firingHex = {1, 3};
    m_battle.m_targetHex = {6, 3};
    struct Case {
        int mode;
        int melee;
        int result;
        bool line;
    };
    // The cells depend on the sheet: melee 13 and result 36 in 3D, 25 and 22 in 2D. The last
    // column says whether the line of fire and its target marker are drawn.
    const Case cases[] = {{kView3DNormal, 13, 36, false},
                          {kView2DNormal, 25, 22, true},
                          {kView2DZoomOut, 25, 22, true},
                          {kView3DZoomOut, 13, 36, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto w = Make(c.mode);
        w->EnableMeleeMarker(true);
        Blits log = RedrawLog(*w);
        EXPECT_TRUE(HasSymbol(*w, log, c.melee, {2, 1}));
        EXPECT_TRUE(HasSymbol(*w, log, c.result, {5, 2}));
        EXPECT_EQ(HasSymbol(*w, log, 25, {6, 3}), c.line);
        // The line's middle is red in the 2D views only.
        const Point a = w->GetHexCenter(1, 3);
        const Point b = w->GetHexCenter(6, 3);
        const Point offset = w->GetScrollOffset();
        // Halfway between the end hexes, clear of the marker on the target. GetHexCenter gives map
        // coordinates, hence the scroll offset.
        const Color middle = w->GetComposedSurface()->GetPixel((a.x + b.x) / 2 - offset.x,
                                                               (a.y + b.y) / 2 - offset.y);
        EXPECT_EQ(middle == kRed, c.line);
        // The frame turns the melee marker off while it resolves the melee.
        w->EnableMeleeMarker(false);
        log = RedrawLog(*w);
        EXPECT_FALSE(HasSymbol(*w, log, c.melee, {2, 1}));
        // The switch covers the melee marker alone. The last result stays in the same redraw.
        EXPECT_TRUE(HasSymbol(*w, log, c.result, {5, 2}));
    }
}

TEST_F(MapWindowTest, RedrawingTheMarkersDrawsThemAtOnceIn2DOnly) {
    for (int mode : {kView3DNormal, kView2DNormal}) {
        SCOPED_TRACE(mode);
        auto w = Make(mode);
        // Set after the window was made, so its first picture does not hold the marker yet and
        // RedrawMarkers has something new to show.
        m_battle.m_lastResultHex = {4, 2};
        w->SetBlitLog(true);
        w->ClearBlitLog();
        // A copy of the screen from before the call. The comparison below would find no difference
        // in a live view of it.
        const Surface screen = App().GetScreen();
        w->RedrawMarkers();
        EXPECT_EQ(HasSymbol(*w, w->GetBlitLog(), 22, {4, 2}), mode == kView2DNormal);
        // Presented: the screen shows the composed picture.
        EXPECT_EQ(App().GetScreen().SamePixels(screen), mode != kView2DNormal);
        // The battle outlives the window. If the marker stayed, the next window would show it from
        // the start, and redrawing it would leave the screen unchanged.
        m_battle.m_lastResultHex = CHexLocation::None();
    }
}

TEST_F(MapWindowTest, ALineOfFireToItsOwnHexIsNeitherDrawnNorRedrawn) {
    m_battle.m_firingHex = {3, 3};
    m_battle.m_targetHex = {3, 3};
    auto w = Make();
    const Blits log = RedrawLog(*w);
    // The target's marker does not depend on the line: it is drawn even though firing and target
    // hex are the same.
    EXPECT_TRUE(HasSymbol(*w, log, 25, {3, 3}));
    w->SetBlitLog(true);
    w->ClearBlitLog();
    w->RedrawFireLine();
    EXPECT_TRUE(w->GetBlitLog().empty());
    // The empty rectangle is the reason for the empty log: with no area to render, the redraw has
    // nothing to blit.
    EXPECT_TRUE(w->GetLineRect({3, 3}, {3, 3}).IsEmpty());
    // A firing hex off the map is not redrawn either.
    EXPECT_TRUE(w->GetLineRect({-1, -1}, {3, 3}).IsEmpty());
    EXPECT_TRUE(w->GetLineRect({30, 3}, {3, 3}).IsEmpty());
}

TEST_F(MapWindowTest, TheFireLinesRectangleRunsBetweenItsEnds) {
    m_battle.m_firingHex = {1, 1};
    m_battle.m_targetHex = {5, 4};
    // In 3D the positions decide where the line starts and ends within each hex, so the two ends
    // get different ones.
    m_battle.m_firingPosition = CHexDirection::kLowerRight;
    m_battle.m_targetPosition = CHexDirection::kTop;
    Place(oob::kLineFoot, {3, 2});
    for (int mode : {kView2DNormal, kView3DNormal}) {
        SCOPED_TRACE(mode);
        auto w = Make(mode);
        Point a = w->GetHexCenter(1, 1);
        Point b = w->GetHexCenter(5, 4);
        if (w->Is3D()) {
            // The counters' own places in 3D; the hex centres in 2D.
            a = w->GetSideAnchors(1, 1)[2];
            b = w->GetSideAnchors(5, 4)[0];
        }
        const int dx = w->GetHalfColumnPitch();
        const int dy = w->GetHalfRowPitch();
        // Minimum and maximum make the rectangle independent of the direction of fire, and half a
        // hex is added on each side. Ends at (100, 50) and (300, 200) with dx 20 and dy 15 give
        // {80, 35, 320, 215}.
        const Rect expected{std::min(a.x, b.x) - dx, std::min(a.y, b.y) - dy,
                            std::max(a.x, b.x) + dx, std::max(a.y, b.y) + dy};
        EXPECT_EQ(w->GetLineRect({1, 1}, {5, 4}), expected);
        // The redraw renders that rectangle (the counter inside it), and only it.
        w->SetBlitLog(true);
        w->ClearBlitLog();
        w->RedrawFireLine();
        ASSERT_FALSE(w->GetBlitLog().empty());
        for (const auto& r : w->GetBlitLog()) {
            // A blit may stick out of the rectangle, because clipping cuts it. One that does not
            // touch it at all would mean that too much is being redrawn.
            EXPECT_FALSE(r.destination.Intersect(expected).IsEmpty());
        }
        // Each clip pushed for the partial redraw has to be popped again, or later drawing would
        // stay confined to this rectangle.
        EXPECT_EQ(w->GetClipDepth(), 0);
    }
}

TEST_F(MapWindowTest, TrailMarksShowTheLastMoveOutOfEachSavedHex) {
    m_battle.SaveMove({2, 2}, {3, 2});  // out of (2, 2) to the lower right (even column)
    m_battle.SaveMove({4, 1}, {4, 0});  // out of (4, 1) to the top
    // A byte no move writes would name another symbol: it draws nothing.
    m_battle.m_trails.At(6, 4) = 9;
    // The hex is put among the saved ones, so that the odd value is what keeps the mark away and
    // not a missing entry.
    m_battle.SaveHex(6, 4);
    const CHexDirection first = m_battle.GetTrail(2, 2);
    // DirectionIndex needs exactly one direction, so this has to hold before the index is used
    // below.
    ASSERT_TRUE(first.IsSingle());
    for (int mode : {kView2DNormal, kView3DNormal}) {
        SCOPED_TRACE(mode);
        auto w = Make(mode);
        // The direction marks begin one cell after the base, in the order of the directions. The
        // top has index 0, so the move out of (4, 1) shows cell 24 in 3D and 27 in 2D.
        const int base = w->Is3D() ? 23 : 26;
        const Blits log = RedrawLog(*w);
        EXPECT_TRUE(HasSymbol(*w, log, base + 1 + DirectionIndex(first), {2, 2}));
        EXPECT_TRUE(HasSymbol(*w, log, base + 1, {4, 1}));
        for (const auto& s : Symbols(*w, log)) {
            EXPECT_FALSE(s.second == (CHexLocation{6, 4})) << s.first;
            // The mark belongs to the hex that was left. The hex moved into, (3, 2), was not saved
            // and gets none.
            EXPECT_FALSE(s.second == (CHexLocation{3, 2})) << s.first;
        }
    }
}

// --- The computer opponent's orders ---

TEST_F(MapWindowTest, TheOrdersFilterFollowsTheHighlightedOrganisation) {
    auto w = Make();
    COobNode* brigade = Node(oob::kBrigade);
    COobNode* regiment = Node(oob::kRegiment);
    COobNode* militia = Node(oob::kMilitia);
    COobNode* rifles = Node(oob::kLightRifles);
    auto order = [](COobNode* unit, int type, CHexLocation target) {
        CAIOrder o;
        o.m_unit = unit;
        o.m_type = type;
        o.m_target = target;
        return o;
    };
    struct Case {
        CAIOrder order;
        const COobNode* highlighted;
        bool shown;
    };
    // An order needs a type and a target hex to be shown at all, even with nothing highlighted.
    // The highlight then reaches one level down: the militia's order shows under the regiment but
    // not under the brigade.
    const Case cases[] = {
        {order(regiment, kAttack, {3, 3}), nullptr, true},
        {order(regiment, kNoOrder, {3, 3}), nullptr, false},
        {order(regiment, kDefend, CHexLocation::None()), nullptr, false},
        // The highlighted organisation's direct subordinates.
        {order(regiment, kAttack, {3, 3}), brigade, true},
        {order(rifles, kAttack, {3, 3}), brigade, true},
        {order(militia, kAttack, {3, 3}), brigade, false},
        // The highlighted node itself only when it is a regiment.
        {order(regiment, kAttack, {3, 3}), regiment, true},
        {order(brigade, kAttack, {3, 3}), brigade, false},
        {order(militia, kAttack, {3, 3}), regiment, true},
    };
    for (const Case& c : cases) {
        // The highlight is replaced in each round, and nullptr clears it, so no case depends on
        // the one before.
        w->HighlightUnit(c.highlighted);
        EXPECT_EQ(w->IsAiOrderShown(c.order), c.shown)
            << c.order.m_unit->GetName().str() << " " << c.order.m_type << " "
            << (c.highlighted ? c.highlighted->GetName().str() : "none");
    }
}

TEST_F(MapWindowTest, OrdersAreArrowsInTheirSidesColourUnlessFogHidesTheSide) {
    COobNode* regiment = Node(oob::kRegiment);
    COobNode* redcoats = Node(oob::kRedcoats);
    CAIOrder west;
    west.m_unit = regiment;
    west.m_type = kAttack;
    west.m_target = {6, 1};
    // With a leader's hex given, the arrow starts there. The second order leaves it unset to take
    // the other path.
    west.m_leaderHex = {1, 1};
    CAIOrder red;
    red.m_unit = redcoats;
    red.m_type = kDefend;
    red.m_target = {6, 4};
    red.m_area = {0, 2, 3, 5};  // no leader: from the middle of the area, (1, 4)
    m_battle.ReplaceOrderAtEnd(west);
    m_battle.ReplaceOrderAtEnd(red);
    auto w = Make();
    // Pixels of a pen's colour, away from the hot spot's red marker at (0, 0).
    auto count = [&](Color colour) {
        const Surface& s = *w->GetComposedSurface();
        const Rect client = w->GetClientRect();
        const Point offset = w->GetScrollOffset();
        // The hex's rectangle is in map coordinates. It is shifted into the view, where the loop's
        // x and y live.
        const Rect hot = w->GetHexRedrawRect(0, 0).Offset(-offset.x, -offset.y);
        int n = 0;
        for (int y = client.top; y < client.bottom; ++y) {
            for (int x = client.left; x < client.right; ++x) {
                n += (s.GetPixel(x, y) & kRgbMask) == colour && !hot.Contains(Point{x, y}) ? 1 : 0;
            }
        }
        return n;
    };
    const Color blue = Rgb(0, 0, 255);
    // No pixel has either pen colour before the orders are switched on, so the later counts can
    // come from the arrows alone.
    EXPECT_EQ(count(blue), 0);
    EXPECT_EQ(count(kRed), 0);
    w->ToggleAiOrders();
    ASSERT_TRUE(w->AreAiOrdersShown());
    EXPECT_GT(count(blue), 0);
    EXPECT_GT(count(kRed), 0);
    // Fog of war over side 1 hides its orders.
    m_battle.m_fog = {false, true};
    // The flags are written straight into the battle, which tells the window nothing. The new
    // state shows after a redraw.
    w->RedrawMap(false);
    EXPECT_GT(count(blue), 0);
    EXPECT_EQ(count(kRed), 0);
    // One shown order: only it, with its unit highlighted.
    m_battle.m_fog = {false, false};
    w->ShowAiOrder(red);
    EXPECT_EQ(w->GetHighlightedNode(), redcoats);
    EXPECT_EQ(count(blue), 0);
    EXPECT_GT(count(kRed), 0);
    // A record without a unit ends the highlight and shows all orders again.
    w->ShowAiOrder(CAIOrder());
    EXPECT_EQ(w->GetHighlightedNode(), nullptr);
    EXPECT_GT(count(blue), 0);
    EXPECT_GT(count(kRed), 0);
}

// --- Snapshot ---

TEST_F(MapWindowTest, ASnapshotHoldsExactlyTheVisibleArea) {
    // The map is larger than the window in both directions, so that the view can scroll away from
    // the origin.
    LoadBattle({"                        ", "                        ", "                        ",
                "                        ", "                        ", "                        ",
                "                        ", "                        ", "                        ",
                "                        ", "                        ", "                        ",
                "                        ", "                        ", "                        ",
                "                        ", "                        ",
                "                        "});
    Place(oob::kLineFoot, {12, 9});
    m_battle.m_lastResultHex = {12, 9};
    auto w = Make();
    w->ScrollToHex(12, 9, true);
    // Both offsets must differ from 0. At the origin, a snapshot that ignored the scroll position
    // would look the same as a correct one.
    ASSERT_GT(w->GetScrollX(), 0);
    ASSERT_GT(w->GetScrollY(), 0);
    // Lets the pending paints reach the screen, because the capture below is compared with the
    // file.
    Pump();
    const std::string path = PicturePath("snapshot.bmp");
    ASSERT_TRUE(w->SaveSnapshot(path));
    const CDibImage image(path);
    ASSERT_EQ(image.GetBitsPerPixel(), 24);
    const Rect client = w->GetClientRect();
    // The capture covers the whole window, so the client area is cut out by its offset from the
    // window's corner. A window at (20, 20) with its client area starting at (22, 22) is cropped
    // from (2, 2).
    const Surface expected = App().CaptureWindow(*w).Crop(Rect::FromSize(
        w->ClientToScreen({0, 0}).x - w->GetWindowRect().left,
        w->ClientToScreen({0, 0}).y - w->GetWindowRect().top, client.Width(), client.Height()));
    EXPECT_TRUE(image.ToSurface().SamePixels(expected));
    // File, screen and composed surface must agree. The composed surface is addressed with the
    // client rectangle directly.
    EXPECT_TRUE(image.ToSurface().SamePixels(w->GetComposedSurface()->Crop(client)));
}

TEST_F(MapWindowTest, AFailedSnapshotAnswersFalseAndKeepsTheOldFile) {
    auto w = Make();
    const std::string folder = PicturePath("locked");
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/snapshot.bmp";
    // The stream is a temporary, closed and flushed at the end of this statement, so the text is
    // on disk before the folder is locked.
    std::ofstream(path) << "old";
    // Without write permission the folder accepts no new or renamed entries, but under POSIX rules
    // a file already in it can still be overwritten in place. The save therefore fails here only
    // if it has to create an entry in the folder.
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool written = w->SaveSnapshot(path);
    // The permissions come back before any check, so that the folder can be cleaned up and used
    // again whatever the outcome.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    // Root is not held back by permission bits, so the save may succeed there and its answer is
    // not checked.
    if (::geteuid() != 0) {
        EXPECT_FALSE(written);
    }
    std::ifstream in(path);
    std::string text;
    in >> text;
    if (!written) {
        EXPECT_EQ(text, "old");
    }
    // A missing folder fails for root as well, so this case needs no condition.
    EXPECT_FALSE(w->SaveSnapshot(PicturePath("no-such-folder/snapshot.bmp")));
}

// --- Redraws from the kept terrain ---

TEST_F(MapWindowTest, RedrawsCopyOnlyWhatChangedAndShowWhatACopyOfAllWouldShow) {
    // A map larger than the view, armies of both sides, and what the map window draws besides.
    CHexMap map;
    ASSERT_TRUE(map.Resize(30, 24));
    for (int c = 0; c < 30; ++c) {
        for (int r = 0; r < 24; ++r) {
            CHexRecord* hex = map.GetHexForEdit(c, r);
            // Going one column over changes the terrain by 7 and one row down by 3, both modulo
            // 10, so neighbours along a row or column always differ and a misplaced copy shows.
            // Hex (3, 4) gets terrain 33 % 10 = 3 and elevation 11 % 6 = 5.
            hex->m_terrain = (c * 7 + r * 3) % 10;
            hex->m_elevation = (c + 2 * r) % 6;
        }
    }
    ASSERT_TRUE(fixture::LoadBattleWithMap(m_battle, "battle-tracked", map,
                                           fixture::FixturePath("small.oob"), ""));
    const char* units[] = {oob::kMilitia,     oob::kLightRifles, oob::kGrenadiers, oob::kDragoons,
                           oob::kFootBattery, oob::kRedcoats,    oob::kChiefGamma, oob::kWagons1};
    // The stacks go to columns 3, 6, 9 up to 24, and their rows cycle through 4, 9 and 14, which
    // spreads them over the map.
    for (int i = 0; i < 8; ++i) {
        Place(units[i], {3 + 3 * i, 4 + (5 * i) % 15});
        Place(oob::kLineFoot, {3 + 3 * i, 4 + (5 * i) % 15});
    }
    m_battle.m_lastResultHex = {6, 5};
    m_battle.m_firingHex = {3, 4};
    m_battle.m_targetHex = {9, 8};
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        SCOPED_TRACE(mode);
        auto w = Make(mode);
        // Reading through a const reference picks the const overload of GetComposedSurface, which
        // leaves the record of changed parts alone.
        const auto& view = std::as_const(*w);
        // The redraw as it is, then with every part taken to have changed (a copy of all).
        auto check = [&](const char* after) {
            SCOPED_TRACE(after);
            w->RedrawMap(false);
            const Surface tracked = *view.GetComposedSurface();
            // The call matters though its result is dropped: the non-const overload hands out a
            // writable surface, so the window has to take every part as changed and the next
            // redraw copies all of it.
            w->GetComposedSurface();
            w->RedrawMap(false);
            // A part that changed but was missed by the first redraw still shows its old pixels
            // there, and differs from the full copy.
            EXPECT_TRUE(view.GetComposedSurface()->SamePixels(tracked));
        };
        check("a redraw");
        for (const Point step :
             {Point{1, 0}, Point{0, 1}, Point{-1, 0}, Point{0, -1}, Point{2, 2}}) {
            w->ScrollTo(w->GetScrollX() + step.x, w->GetScrollY() + step.y);
            check("a scroll");
        }
        w->MoveHotSpot(9, 8);
        check("a hot spot move");
        w->SetRangeDisplay(CMapWindow::kOverlayVisibleHexes);
        w->MoveHotSpot(10, 9);
        check("the visible hexes");
        // The overlay goes off again, and its shades must vanish through the tracked redraw as
        // well.
        w->SetRangeDisplay(CMapWindow::kOverlayVisibleHexes);
        check("no overlay");
        w->ShowOnMapResult("Repulsed", 9, 8);
        w->RedrawFireLine();
        check("a result and the line of fire");
        w->HighlightUnit(Node(oob::kBrigade));
        // A single hex is redrawn on its own, and the full redraw in the check must then agree
        // with it.
        w->RedrawHex(6, 5);
        check("a highlight");
    }
}
