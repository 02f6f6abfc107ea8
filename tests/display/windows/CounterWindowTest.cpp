/*
 * Checks which picture cells the counter window picks for units, leaders, bases and casualties,
 * and where and in what order it draws them. Tables of cases call the cell choosers directly with
 * made-up stack entries. The drawing tests place units in a loaded battle, redraw one hex and read
 * the log of blits, sorted by source sheet. The battle has to be loaded before units are looked up
 * or a window is made, while later changes to the battle show at the next redraw. A last test
 * reads pixels from the thumbnail instead of the log.
 */
#include "display/windows/CounterWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/surfaces/BitmapSurface.h"
#include "engine/GameInfo.h"
#include "engine/Gun.h"
#include "engine/Unit.h"
#include "tests/display/BattleDisplayFixture.h"

using platform::Point;
using platform::Rect;
using platform::Size;
using BlitLog = std::vector<CSurfaceWindow::BlitRecord>;

namespace {

// The using declarations make the cell choosers and slot functions callable from the tests, and
// the override counts redraws without changing them.
class Probe : public CCounterWindow {
public:
    using CCounterWindow::CCounterWindow;
    using CCounterWindow::FillSlots;
    using CCounterWindow::GetBaseCell;
    using CCounterWindow::GetCasualtySymbols;
    using CCounterWindow::GetFigureCell;
    using CCounterWindow::PushFrontClip;
    using CCounterWindow::Slots;
    using CHighlightWindow::GetLeaderFaceCell;
    using CHighlightWindow::GetUnitIconCell;

    void DrawRect(const Rect& rect, bool rebuildTerrain) override {
        ++m_renders;
        CCounterWindow::DrawRect(rect, rebuildTerrain);
    }
    // Tests set this to zero just before the step they measure, because view changes and other
    // setup may redraw as well.
    int m_renders = 0;
};

// The cell a blit took, on a sheet of `perRow` cells of the given size a row.
int CellOf(const CSurfaceWindow::BlitRecord& r, Size cell, int perRow) {
    // On a sheet of 72 x 50 cells, 12 a row, a source at (144, 50) is 2 + 12 x 1 = 14. The
    // division rounds down, so a source that starts inside its cell still gives that cell.
    return r.sourceRect.left / cell.width + perRow * (r.sourceRect.top / cell.height);
}

// Keeps the order of the log, so comparing the result with a list also checks what is drawn over
// what.
std::vector<int> Cells(const BlitLog& log, Size cell, int perRow) {
    std::vector<int> cells;
    for (const CSurfaceWindow::BlitRecord& r : log) {
        cells.push_back(CellOf(r, cell, perRow));
    }
    return cells;
}

class CounterWindowTest : public BattleDisplayTest {
protected:
    // A unit's counter picture, set so that its figures lie on the sheets.
    void SetPicture(const char* path, int picture) {
        COobNode* node = Node(path);
        // Guns and other units keep their picture in different classes, so the node's type decides
        // the cast; a wrong static_cast would write to the wrong place. The path must not name a
        // leader.
        if (node->GetType() == kOobGun) {
            static_cast<CGun*>(node)->m_picture = picture;
        } else {
            static_cast<CUnit*>(node)->m_picture = picture;
        }
    }
    // The blits of the hex's redraw that reach into the hex itself.
    static BlitLog HexLog(Probe& w, int column, int row, std::string_view sheet) {
        w.SetBlitLog(true);
        // Emptying the log first leaves only the blits of this one redraw.
        w.ClearBlitLog();
        w.RedrawHex(column, row);
        w.SetBlitLog(false);
        BlitLog log = From(w.GetBlitLog(), sheet);
        // Only what lands around the hex: neighbours drawn into the rectangle are left out.
        const Point centre = w.GetHexCenter(column, row);
        // The box reaches half a column and half a row pitch from the centre in each direction.
        const Rect near = {centre.x - w.GetHalfColumnPitch(), centre.y - w.GetHalfRowPitch(),
                           centre.x + w.GetHalfColumnPitch(), centre.y + w.GetHalfRowPitch()};
        std::erase_if(log, [&](const CSurfaceWindow::BlitRecord& r) {
            // Any overlap keeps a blit, so a large picture of a neighbour that reaches into the
            // box stays in the result. The tests therefore keep the hexes around the one they
            // check free or filter by sheet.
            return r.destination.Intersect(near).IsEmpty();
        });
        return log;
    }
};

constexpr Size kSymbol{32, 32};

// --- Selection ---

TEST_F(CounterWindowTest, SelectionBelongsToTheHotSpotAndEndsWhenItMoves) {
    LoadBattle();
    auto w = MakeWindow<Probe>();
    // Positions 8 and 12 lie beyond the eight that can be selected and must be dropped without
    // disturbing 0 and 3.
    w->SetHotSpotSelectingQuiet(2, 2, std::vector<int>{0, 3, 8, 12});
    EXPECT_EQ(w->GetHotSpot(), CHexLocation(2, 2));
    EXPECT_TRUE(w->IsSelected(0, 2, 2));
    EXPECT_TRUE(w->IsSelected(3, 2, 2));
    EXPECT_FALSE(w->IsSelected(1, 2, 2));
    EXPECT_FALSE(w->IsSelected(8, 2, 2));  // only eight positions can be selected
    EXPECT_FALSE(w->IsSelected(0, 2, 3));  // another hex
    w->MoveHotSpot(2, 3);
    // Position 0 was selected in the old hex; the move must not carry it over to the new one.
    EXPECT_FALSE(w->IsSelected(0, 2, 3));
    w->MoveHotSpotSelecting(2, 2, std::vector<int>{1});
    EXPECT_TRUE(w->IsSelected(1, 2, 2));
    w->m_renders = 0;
    w->SetHotSpotQuiet(3, 3);
    EXPECT_FALSE(w->IsSelected(1, 3, 3));
    // The quiet call changes the hot spot and clears the selection without a redraw.
    EXPECT_EQ(w->m_renders, 0);
    EXPECT_EQ(w->GetHotSpot(), CHexLocation(3, 3));
    // The selected bases are redrawn at once, in the 3D views with bases shown only.
    w->SetSelectedUnits(std::vector<int>{0});
    // Still in a 2D view, so the new selection causes no redraw.
    EXPECT_EQ(w->m_renders, 0);
    w->ChangeViewMode(kView3DNormal, false);
    w->m_renders = 0;
    w->SetSelectedUnits(std::vector<int>{0});
    EXPECT_EQ(w->m_renders, 1);
    w->SetUnitBases(false);
    // Reset after switching the bases off, so that only the selection call is counted.
    w->m_renders = 0;
    w->SetSelectedUnits(std::vector<int>{1});
    EXPECT_EQ(w->m_renders, 0);
    // With bases off only the redraw is left out; the selection itself is still stored.
    EXPECT_TRUE(w->IsSelected(1, w->GetHotSpot().m_column, w->GetHotSpot().m_row));
}

// --- 2D piles ---

TEST_F(CounterWindowTest, SixUnitsShowFourBackgroundsAndTheFirstUnitsIcon) {
    LoadBattle();
    const CHexLocation hex{3, 2};
    Place(oob::kMajorDelta, hex);  // a leader stays out of the pile by default
    for (const char* path : {oob::kLineFoot, oob::kDragoons, oob::kLightRifles, oob::kGrenadiers,
                             oob::kMilitia, oob::kHorse}) {
        Place(path, hex);
    }
    auto w = MakeWindow<Probe>();
    const BlitLog log = HexLog(*w, hex.m_column, hex.m_row, "2DSymbolsLg.bmp");
    // Four side-0 backgrounds a step apart, then the line foot's icon on the top one.
    ASSERT_EQ(Cells(log, kSymbol, 12), (std::vector<int>{39, 39, 39, 39, 5}));
    const Point centre = w->GetHexCenter(hex.m_column, hex.m_row);
    // The pile is centred on the hex: its lowest counter sits 3 pixels left and 3 down, and 16 is
    // half the 32 pixel symbol.
    EXPECT_EQ(log[0].destination, Rect::FromSize(centre.x - 3 - 16, centre.y + 3 - 16, 32, 32));
    // Three steps of (2, -2) lead from the lowest counter to the top one.
    EXPECT_EQ(log[3].destination, log[0].destination.Offset(6, -6));
    EXPECT_EQ(log[4].destination, log[3].destination);
}

TEST_F(CounterWindowTest, LeadersOnTopAndFacesOnlyInTheNormal2DView) {
    LoadBattle();
    const CHexLocation hex{3, 2};
    Place(oob::kLineFoot, hex);
    Place(oob::kMajorDelta, hex);
    Place(oob::kDragoons, hex);
    auto w = MakeWindow<Probe>();
    // The leader was placed between the two units, so his place on top comes from this setting and
    // not from the order of placing.
    w->SetLeadersOnTop(true);
    BlitLog log = HexLog(*w, hex.m_column, hex.m_row, "2DSymbolsLg.bmp");
    // Two unit backgrounds, the leader's, then its background again with the mounted icon.
    ASSERT_EQ(Cells(log, kSymbol, 12), (std::vector<int>{39, 39, 39, 39, 1}));
    EXPECT_EQ(log[2].destination, log[1].destination.Offset(2, -2));
    EXPECT_EQ(log[3].destination, log[2].destination);

    // With the battle's small faces the leader shows his face, 18 x 18 from one pixel in.
    SetPictureFolder(fixture::ScratchFolder("pile-faces"));
    // A face sheet of 12 x 4 cells, 19 pixels each way.
    WritePicture("main_sm.bmp", Gradient(19 * 12, 19 * 4));
    w->ResetForScenario();
    // The scratch folder is needed only while the window reloads its pictures; the game's folder
    // is put back before anything else is read.
    SetPictureFolder(SUITE_DATA_DIR);
    const int n = Node(oob::kMajorDelta)->m_number;
    log = HexLog(*w, hex.m_column, hex.m_row, "main_sm.bmp");
    ASSERT_EQ(log.size(), 1u);
    // Leader 14 would be column 2, row 1, and his face would start at (39, 20): 19 pixels a cell,
    // plus one.
    EXPECT_EQ(log[0].sourceRect, Rect::FromSize(19 * (n % 12) + 1, 19 * (n / 12) + 1, 18, 18));
    // Entry 2 of the symbol log is the leader's background, after the two of the units. The 18
    // pixel face is centred on its 32 pixels, (32 - 18) / 2 = 7.
    const Rect top = HexLog(*w, hex.m_column, hex.m_row, "2DSymbolsLg.bmp")[2].destination;
    EXPECT_EQ(log[0].destination, Rect::FromSize(top.left + 7, top.top + 7, 18, 18));
    // Hidden by fog of war away from the enemy: the side's generic face.
    m_battle.m_fog = {true, false};
    // Placed between the two units, the leader is the second entry of the list.
    const CStackEntry* leader = m_battle.GetStackList(3, 2)->GetFirst()->m_next;
    // The generic face for this side has the number just after the last leader's.
    EXPECT_EQ(w->GetLeaderFaceCell(*leader, 3, 2), m_battle.m_oob.GetLeaderCount());
    // Fog goes off again, so that the next checks depend on the face setting and the view alone.
    m_battle.m_fog = {false, false};
    // Zoomed out, or with faces off: the icon.
    w->ToggleLeaderFaces();
    EXPECT_TRUE(HexLog(*w, hex.m_column, hex.m_row, "main_sm.bmp").empty());
    w->ToggleLeaderFaces();
    w->ChangeViewMode(kView2DZoomOut, false);
    EXPECT_TRUE(HexLog(*w, hex.m_column, hex.m_row, "main_sm.bmp").empty());
}

TEST_F(CounterWindowTest, UnitsOffSuspectedUnitsAndAGunInWater) {
    // A string is a map row and a letter's place in it the column, so the w puts water at column
    // 4, row 1.
    LoadBattle({"      ", "    w ", "      ", "      "});
    Place(oob::kLineFoot, {1, 1});
    Place(oob::kSiegeGun, {4, 1});
    Place(oob::kLineFoot, {1, 3});
    m_battle.m_hidden.Append(CHexLocation(1, 3));
    m_battle.m_seen[1].Set(1, 3, 2);  // side 1 knows of units there
    auto w = MakeWindow<Probe>();
    // The gun in water gets cell 42 in place of 7, its icon on land.
    EXPECT_EQ(Cells(HexLog(*w, 4, 1, "2DSymbolsLg.bmp"), kSymbol, 12), (std::vector<int>{39, 42}));
    // A suspected hex shows the single cell 34 without an icon, so the kind of unit stays unknown.
    EXPECT_EQ(Cells(HexLog(*w, 1, 3, "2DSymbolsLg.bmp"), kSymbol, 12), (std::vector<int>{34}));
    w->ToggleUnitsShown();
    EXPECT_EQ(Cells(HexLog(*w, 1, 1, "2DSymbolsLg.bmp"), kSymbol, 12), (std::vector<int>{26}));
    // With units off, the suspected hex shows the same cell 26 as the one in plain sight.
    EXPECT_EQ(Cells(HexLog(*w, 1, 3, "2DSymbolsLg.bmp"), kSymbol, 12), (std::vector<int>{26}));
}

struct IconCase {
    const char* path;
    std::uint32_t flags;
    int facing;
    // True for the graphical icons, false for the figures that turn with the facing.
    bool graphical;
    int expected;
};

TEST_F(CounterWindowTest, UnitIconCells) {
    LoadBattle();
    auto w = MakeWindow<Probe>();
    // The facing figures come in runs of six: line foot starts at 48, 54 in formation and 90 in
    // extended order, so facing 4, index 2, gives 50, 56 and 92. Routed infantry and wagons have
    // one cell whatever the facing in these cases. With both the routed and the formation flag the
    // graphical icon is 19, not the 17 of formation alone.
    const std::vector<IconCase> cases = {
        {oob::kLineFoot, 0, 4, true, 5},
        {oob::kRedcoats, 0, 4, true, 4},
        {oob::kLineFoot, kFormationFlag, 4, true, 17},
        {oob::kLineFoot, kExtendedOrderFlag, 4, true, 11},
        {oob::kLineFoot, kRoutedFlag | kFormationFlag, 4, true, 19},
        {oob::kDragoons, kFormationFlag, 1, true, 15},
        {oob::kDragoons, 0, 1, true, 21},
        {oob::kFootBattery, kFormationFlag, 1, true, 13},
        {oob::kFlyingBattery, 0, 1, true, 7},
        {oob::kSiegeGun, 0, 1, true, 7},
        {oob::kWagons0, 0, 1, true, 9},
        {oob::kWagons1, 0, 1, true, 8},
        // The facing figures: index 2 for south-east, none as north.
        {oob::kLineFoot, 0, 4, false, 50},
        {oob::kLineFoot, 0, CHexDirection::kNone, false, 48},
        {oob::kLineFoot, kFormationFlag, 4, false, 56},
        {oob::kLineFoot, kExtendedOrderFlag, 4, false, 92},
        {oob::kLineFoot, kRoutedFlag, 4, false, 87},
        {oob::kDragoons, kFormationFlag, 2, false, 67},
        {oob::kDragoons, 0, 2, false, 61},
        {oob::kFootBattery, kFormationFlag, 8, false, 81},
        {oob::kFootBattery, 0, 8, false, 75},
        {oob::kSiegeGun, 0, 32, false, 77},
        {oob::kWagons0, 0, 1, false, 86},
    };
    for (const IconCase& c : cases) {
        // The window offers only a toggle, so it is used just when the mode differs from the one
        // the case needs.
        if (w->AreUnitIconsShown() != c.graphical) {
            w->ToggleUnitIcons();
        }
        // The entry is built by hand and never placed, so cases cannot disturb one another through
        // the map.
        const CStackEntry entry = fixture::Entry(m_battle.m_oob, c.path, c.facing, c.flags);
        EXPECT_EQ(w->GetUnitIconCell(entry, 1, 1), c.expected)
            << c.path << " flags " << c.flags << " facing " << c.facing;
    }
}

// --- 3D ---

struct BaseCase {
    const char* path;
    std::uint32_t flags;
    int facing;
    bool selected;
    bool highlighted;
    CFigureCell expected;  // sheet, cell, per row, size, dx, dy
};

TEST_F(CounterWindowTest, BaseSheetCellAndOffsets) {
    LoadBattle();
    auto w = MakeWindow<Probe>(kView3DNormal);
    // Opposite facings share a base, so the cell is the side index modulo 3: facing 2 is index 1
    // and facing 16 is index 4, and both give cell 1. Their sideways shifts can still differ, as
    // the +12 and -12 of the line foot show. Selecting adds 6, so facing 8, index 3, gives cell 6.
    const std::vector<BaseCase> cases = {
        {oob::kLineFoot, 0, 2, false, false, {2, 1, 6, {84, 28}, 12, -12}},
        {oob::kLineFoot, 0, 16, false, false, {2, 1, 6, {84, 28}, -12, -12}},
        {oob::kLineFoot, 0, 4, false, false, {2, 2, 6, {84, 28}, 0, -8}},
        {oob::kLineFoot, kFormationFlag, 2, false, false, {3, 1, 6, {86, 30}, 0, -14}},
        {oob::kLineFoot, kRoutedFlag, 16, false, false, {0, 1, 6, {80, 54}, 0, -12}},
        {oob::kRedcoats, 0, 1, true, true, {2, 21, 6, {84, 28}, 0, -12}},
        {oob::kLineFoot, 0, 8, true, false, {2, 6, 6, {84, 28}, 0, -8}},
        {oob::kMajorDelta, kFormationFlag, 16, false, false, {0, 1, 6, {80, 54}, -6, -12}},
        {oob::kWagons0, kFormationFlag, 2, false, false, {1, 1, 6, {118, 70}, 0, -12}},
        {oob::kFootBattery, 0, 2, false, false, {0, 1, 6, {80, 54}, -6, -8}},
        {oob::kFootBattery, kFormationFlag, 16, false, false, {1, 1, 6, {118, 70}, 4, -12}},
        {oob::kFootBattery, kFormationFlag, 2, false, false, {1, 1, 6, {118, 70}, -4, -12}},
        {oob::kDragoons, kFormationFlag, 2, false, false, {0, 1, 6, {80, 54}, -6, -12}},
        {oob::kDragoons, 0, 2, false, false, {2, 1, 6, {84, 28}, 12, -12}},
        {oob::kDragoons, 0, 8, false, false, {2, 0, 6, {84, 28}, 0, -8}},
    };
    for (const BaseCase& c : cases) {
        const CStackEntry entry = fixture::Entry(m_battle.m_oob, c.path, c.facing, c.flags);
        // The last argument says whether the unit stands in open water; it is false for the whole
        // table, as water takes the base away.
        const CFigureCell base = w->GetBaseCell(entry, c.selected, c.highlighted, false);
        EXPECT_EQ(base.m_sheet, c.expected.m_sheet) << c.path << " facing " << c.facing;
        EXPECT_EQ(base.m_cell, c.expected.m_cell) << c.path << " facing " << c.facing;
        EXPECT_EQ(base.m_size, c.expected.m_size) << c.path << " facing " << c.facing;
        EXPECT_EQ(base.m_dx, c.expected.m_dx) << c.path << " facing " << c.facing;
        EXPECT_EQ(base.m_dy, c.expected.m_dy) << c.path << " facing " << c.facing;
    }
    // Guns and anything in open water stand on no base.
    EXPECT_TRUE(w->GetBaseCell(fixture::Entry(m_battle.m_oob, oob::kSiegeGun), false, false, false)
                    .IsNone());
    EXPECT_TRUE(w->GetBaseCell(fixture::Entry(m_battle.m_oob, oob::kMajorDelta), false, false, true)
                    .IsNone());
    EXPECT_TRUE(w->GetBaseCell(fixture::Entry(m_battle.m_oob, oob::kLineFoot), false, false, true)
                    .IsNone());
    // Units off: the plain cells 27 to 29, 24 to 26 highlighted.
    w->ToggleUnitsShown();
    const CStackEntry foot = fixture::Entry(m_battle.m_oob, oob::kLineFoot, 4);
    // Facing 4 is index 2, so the cells are 27 + 2 = 29 and 24 + 2 = 26 when highlighted.
    EXPECT_EQ(w->GetBaseCell(foot, true, false, false).m_cell, 29);
    EXPECT_EQ(w->GetBaseCell(foot, false, true, false).m_cell, 26);
    // Zoomed out: half sizes and halved shifts.
    w->ToggleUnitsShown();
    w->ChangeViewMode(kView3DZoomOut, false);
    // The same limbered case as in the table: 118 x 70 becomes 59 x 35, and the shift (-4, -12)
    // becomes (-2, -6).
    const CFigureCell half = w->GetBaseCell(
        fixture::Entry(m_battle.m_oob, oob::kFootBattery, 2, kFormationFlag), false, false, false);
    EXPECT_EQ(half.m_size, (Size{59, 35}));
    EXPECT_EQ(half.m_dx, -2);
    EXPECT_EQ(half.m_dy, -6);
}

struct FigureCase {
    const char* path;
    std::uint32_t flags;
    int facing;
    int sheet;
    int cell;
    Size size;
};

TEST_F(CounterWindowTest, FigureSheetAndCell) {
    LoadBattle();
    // With picture 1 the line foot's row starts at cell 12, so facing 2 gives 13, and 19 in
    // formation, six further on.
    SetPicture(oob::kLineFoot, 1);
    SetPicture(oob::kRedcoats, 1);
    SetPicture(oob::kDragoons, 1);
    SetPicture(oob::kFootBattery, 4);     // the limber table gives row 3
    SetPicture(oob::kFlyingBattery, 25);  // outside the table: the side's row
    auto w = MakeWindow<Probe>(kView3DNormal);
    // Read from the window because the routed row depends on the height of the infantry sheet; the
    // expected cells are worked out from it.
    const int routed = w->GetRoutedRow();
    // The cells below are those for wide symbols, so the test stops if the loaded game uses
    // others.
    ASSERT_TRUE(CurrentGame().m_wideSymbols);
    const int wagonRow = CurrentGame().m_wagonCell2D;
    // Six facings make a run, and the routed row holds side 0 first and side 1 six cells later,
    // hence + 1 and + 7 for facing 2. The foot battery shows 4 x 6 = 24 unlimbered, but 3 x 6 = 18
    // limbered because the table turns picture 4 into row 3. The flying battery falls back to row
    // 0, where facing 32, index 5, gives cell 5.
    const std::vector<FigureCase> cases = {
        {oob::kMajorDelta, kFormationFlag, 4, 4, 2, {66, 74}},
        {oob::kChiefGamma, kFormationFlag, 4, 4, 14, {66, 74}},  // native troops' leader
        {oob::kLineFoot, 0, 2, 2, 13, {72, 50}},
        {oob::kLineFoot, kFormationFlag, 2, 2, 19, {72, 50}},
        {oob::kLineFoot, 0, CHexDirection::kNone, 2, 12, {72, 50}},
        {oob::kLineFoot, kRoutedFlag, 2, 2, 12 * routed + 1, {72, 50}},
        {oob::kRedcoats, kRoutedFlag, 2, 2, 12 * routed + 7, {72, 50}},
        {oob::kDragoons, kFormationFlag, 8, 1, 9, {82, 92}},
        {oob::kDragoons, 0, 8, 2, 15, {72, 50}},
        {oob::kFootBattery, 0, 1, 0, 24, {70, 70}},
        {oob::kFootBattery, kFormationFlag, 1, 3, 18, {116, 100}},
        {oob::kFlyingBattery, kFormationFlag, 32, 3, 5, {116, 100}},
        {oob::kWagons0, kFormationFlag, 1, 3, 6 * wagonRow, {116, 100}},
    };
    for (const FigureCase& c : cases) {
        const CStackEntry entry = fixture::Entry(m_battle.m_oob, c.path, c.facing, c.flags);
        const CFigureCell figure = w->GetFigureCell(entry, false);
        EXPECT_EQ(figure.m_sheet, c.sheet) << c.path << " facing " << c.facing;
        EXPECT_EQ(figure.m_cell, c.cell) << c.path << " facing " << c.facing;
        EXPECT_EQ(figure.m_size, c.size) << c.path << " facing " << c.facing;
    }
    // The second argument puts the gun afloat: it then takes the 64 x 64 symbol sheet instead of a
    // gun sheet.
    const CFigureCell afloat =
        w->GetFigureCell(fixture::Entry(m_battle.m_oob, oob::kSiegeGun, 4), true);
    EXPECT_EQ(afloat.m_sheet, CFigureCell::kSymbolSheet);
    EXPECT_EQ(afloat.m_cell, 50);
    EXPECT_EQ(afloat.m_size, (Size{64, 64}));
}

TEST_F(CounterWindowTest, RoutedRowIsTheInfantrySheetsLast) {
    LoadBattle();
    auto w = MakeWindow<Probe>();
    const CBitmapSurface sheet("Map/3DUnits100c.bmp");
    ASSERT_TRUE(sheet.HasSurface());
    // Rows are 50 pixels high and count from zero, so a sheet 300 pixels high would give row 5.
    EXPECT_EQ(w->GetRoutedRow(), sheet.GetHeight() / 50 - 1);
}

TEST_F(CounterWindowTest, SlotsTakeTheLowestEntryOfEachKind) {
    LoadBattle();
    SetPicture(oob::kLineFoot, 1);
    SetPicture(oob::kLightRifles, 2);
    const CHexLocation hex{2, 2};
    // Both foot units take the top position, so only one of them can fill slot 0.
    Place(oob::kLineFoot, hex, 0, 1, CHexDirection::kTop);
    Place(oob::kLightRifles, hex, 0, 1, CHexDirection::kTop);  // lower: this one shows
    Place(oob::kMajorDelta, hex, kFormationFlag, 1, CHexDirection::kTop);
    Place(oob::kGrenadiers, hex, 0, 1, CHexDirection::kNone);  // no position: not drawn
    auto w = MakeWindow<Probe>(kView3DNormal);
    Probe::Slots slots;
    w->FillSlots(hex.m_column, hex.m_row, slots);
    // Checked first, because the next lines read through the pointer.
    ASSERT_NE(slots.m_units[0].m_entry, nullptr);
    EXPECT_EQ(slots.m_units[0].m_entry->m_unit, Node(oob::kLightRifles));
    // Positions count from zero in the order of placing, so the second unit is 1 and the leader 2.
    EXPECT_EQ(slots.m_units[0].m_position, 1);
    EXPECT_EQ(slots.m_leaders[0].m_position, 2);
    const BlitLog figures = HexLog(*w, hex.m_column, hex.m_row, "3DUnits100c.bmp");
    ASSERT_EQ(figures.size(), 1u);
    // Picture 2 with facing index 0 is 2 x 12 = 24, the light rifles' figure. The single blit also
    // shows that neither the hidden line foot nor the grenadiers were drawn.
    EXPECT_EQ(CellOf(figures[0], {72, 50}, 12), 24);
    // The figure stands with its middle on the slot's anchor.
    const Point anchor = w->GetSideAnchors(hex.m_column, hex.m_row)[0];
    EXPECT_EQ(figures[0].destination, Rect::FromSize(anchor.x - 36, anchor.y - 25, 72, 50));
    // The leader stands at the rotated anchor, on base sheet 0 lifted 12 pixels.
    const Point leaderAnchor = w->GetSideAnchorsRotated(hex.m_column, hex.m_row)[0];
    // The unit on this hex is not in formation and stands on another base sheet, so the only blit
    // from this one is the leader's.
    const BlitLog bases = HexLog(*w, hex.m_column, hex.m_row, "3DBases100a.bmp");
    ASSERT_EQ(bases.size(), 1u);
    // Half of the 80 x 54 base is 40 x 27. Screen y grows downwards, so the added 12 sets the base
    // below the anchor.
    EXPECT_EQ(bases[0].destination,
              Rect::FromSize(leaderAnchor.x - 40, leaderAnchor.y - 27 + 12, 80, 54));
}

TEST_F(CounterWindowTest, OpenWaterHasNoBaseAndTheBoatFigure) {
    LoadBattle({"    ", "  w ", "    ", "    "});
    SetPicture(oob::kSiegeGun, 0);
    Place(oob::kSiegeGun, {2, 1}, 0, 4, CHexDirection::kTop);
    auto w = MakeWindow<Probe>(kView3DNormal);
    // The name ".bmp" keeps the blits of any sheet, so one redraw can be searched for several of
    // them.
    const BlitLog log = HexLog(*w, 2, 1, ".bmp");
    EXPECT_TRUE(From(log, "3DBases100a.bmp").empty());
    EXPECT_TRUE(From(log, "3DBases100b.bmp").empty());
    EXPECT_TRUE(From(log, "3DUnits100f.bmp").empty());
    EXPECT_EQ(Cells(From(log, "3DSymbols100.bmp"), {64, 64}, 12), (std::vector<int>{50}));
    // Frozen, the water carries the gun's own figure.
    m_battle.m_winter = true;
    EXPECT_FALSE(From(HexLog(*w, 2, 1, ".bmp"), "3DUnits100f.bmp").empty());
}

TEST_F(CounterWindowTest, FrontClipOnlyBeforeAHigherFrontNeighbour) {
    LoadBattle();
    const CHexLocation hex{2, 1};
    Place(oob::kLineFoot, hex, 0, 1, CHexDirection::kBottom);
    auto w = MakeWindow<Probe>(kView3DNormal);
    Probe::Slots slots;
    w->FillSlots(hex.m_column, hex.m_row, slots);
    // On level ground and without breastworks nothing in front can hide the unit, so no clip is
    // pushed.
    EXPECT_FALSE(w->PushFrontClip(hex.m_column, hex.m_row, slots));
    m_battle.m_map.GetHexForEdit(2, 2)->m_elevation = 3;  // the hex below stands higher
    const int depth = w->GetClipDepth();
    ASSERT_TRUE(w->PushFrontClip(hex.m_column, hex.m_row, slots));
    // A true return leaves exactly one clip in force, and the caller has to deal with it once the
    // figures are drawn.
    EXPECT_EQ(w->GetClipDepth(), depth + 1);
    w->PushClientClipRegion(nullptr, false);
    // Nothing in the front slots: no clip.
    slots.m_units[3] = {};
    EXPECT_FALSE(w->PushFrontClip(hex.m_column, hex.m_row, slots));
    // A front breastwork needs it too.
    m_battle.m_breastworks.Set(2, 1, CHexDirection::kLowerRight);
    ASSERT_TRUE(w->PushFrontClip(hex.m_column, hex.m_row, slots));
    w->PushClientClipRegion(nullptr, false);
}

TEST_F(CounterWindowTest, FiguresInterleaveTheBreastworksFromBackToFront) {
    LoadBattle();
    const CHexLocation hex{2, 2};
    // One infantry figure per counter position, told apart by picture (cell 12 x picture).
    const char* paths[6] = {oob::kLineFoot,     oob::kLightRifles, oob::kGrenadiers,
                            oob::kNativeScouts, oob::kMilitia,     oob::kDragoons};
    // Slot i gets picture i, so dividing a figure's cell by 12 gives its slot again. Without
    // formation the dragoons are on foot and use the infantry sheet like the others.
    for (int i = 0; i < 6; ++i) {
        SetPicture(paths[i], i);
        Place(paths[i], hex, 0, 1, kDirections[i]);
    }
    m_battle.m_breastworks.Set(hex.m_column, hex.m_row, CHexDirection::kAllSides);
    auto w = MakeWindow<Probe>(kView3DNormal);
    w->SetBlitLog(true);
    w->ClearBlitLog();
    w->RedrawHex(hex.m_column, hex.m_row);
    // Figures as "u" + slot, breastworks as "b" + side index, in drawing order.
    std::vector<std::string> order;
    for (const CSurfaceWindow::BlitRecord& r : w->GetBlitLog()) {
        if (r.source.ends_with("3DUnits100c.bmp")) {
            order.push_back("u" + std::to_string(CellOf(r, {72, 50}, 12) / 12));
        } else if (r.source.ends_with("3DSymbols100.bmp")) {
            const int cell = CellOf(r, {64, 64}, 12);
            // Cells 30 to 35 are the breastworks by side; other symbols from the same sheet are
            // skipped.
            if (cell >= 30 && cell < 36) {
                order.push_back("b" + std::to_string(cell - 30));
            }
        }
    }
    // Sides run clockwise from 0 at the top. Drawing goes from the back, 0, over 5 and 1, then 4
    // and 2, to 3 in front. At the top the breastwork comes before its figure and at the bottom
    // after it, so the front one covers the figure's feet. Changing this order would put walls
    // behind or in front of the wrong units.
    EXPECT_EQ(order, (std::vector<std::string>{"b0", "u0", "b5", "u5", "b1", "u1", "u4", "b2", "u2",
                                               "b4", "u3", "b3"}));
}

TEST_F(CounterWindowTest, BadPicturesDrawNothing) {
    LoadBattle();
    auto w = MakeWindow<Probe>(kView3DNormal);
    // Pictures from a file that lie outside their sheet draw nothing.
    SetPicture(oob::kLineFoot, 100000);
    // A negative picture must be refused as well as one that is too large, since both would read
    // outside the sheet.
    SetPicture(oob::kLightRifles, -3);
    Place(oob::kLineFoot, {2, 2}, 0, 1, CHexDirection::kTop);
    Place(oob::kLightRifles, {2, 2}, 0, 1, CHexDirection::kBottom);
    EXPECT_TRUE(HexLog(*w, 2, 2, "3DUnits100c.bmp").empty());
    EXPECT_FALSE(HexLog(*w, 2, 2, "3DBases100c.bmp").empty());  // the bases still stand

    // A leader number beyond the face sheet shows no face.
    SetPictureFolder(fixture::ScratchFolder("bad-faces"));
    // Two rows of 12 make 24 faces, far fewer than the leader number set below.
    WritePicture("main_sm.bmp", Gradient(19 * 12, 19 * 2));
    w->ResetForScenario();
    SetPictureFolder(SUITE_DATA_DIR);
    // Faces are drawn only in the normal 2D view, so in another one the empty log would prove
    // nothing.
    w->ChangeViewMode(kView2DNormal, false);
    w->SetLeadersOnTop(true);
    Node(oob::kMajorDelta)->m_number = 100000;
    Place(oob::kMajorDelta, {4, 2});
    EXPECT_TRUE(HexLog(*w, 4, 2, "main_sm.bmp").empty());
}

struct CasualtyCase {
    int side0;
    int side1;
    std::vector<int> expected;  // at t = column + row = 5
};

TEST_F(CounterWindowTest, CasualtyMarks) {
    LoadBattle();
    auto w = MakeWindow<Probe>(kView3DNormal);
    // The column and row are fixed at 2 and 3, so t is 5, with t mod 4 = 1, t mod 2 = 1 and t mod
    // 3 = 2. That gives 4 + 1 = 5 for a single mark, 4 + 4 + 1 = 9 for two and 42 + 1 = 43 for the
    // second fire mark.
    const std::vector<CasualtyCase> cases = {
        {10, 0, {5}},                // one group: 4 + t mod 4
        {200, 0, {5}},               // eight groups still one mark
        {225, 0, {9}},               // nine groups: 4 + 2 x 2 + t mod 2
        {100000, 0, {11}},           // at most three
        {0, 30, {17}},               // side 1 from 16
        {0x4000, 0x4000, {41, 43}},  // only the fire marks: 39 + t mod 3, 42 + t mod 2
    };
    for (const CasualtyCase& c : cases) {
        // Both sides are set for every case, so no count is left over from the case before.
        m_battle.m_casualties[0].Set(2, 3, c.side0);
        m_battle.m_casualties[1].Set(2, 3, c.side1);
        std::array<int, 4> symbols{};
        const int count = w->GetCasualtySymbols(2, 3, symbols);
        // Only the first count entries are filled in; the rest of the array is not compared.
        EXPECT_EQ(std::vector<int>(symbols.begin(), symbols.begin() + count), c.expected)
            << c.side0 << " " << c.side1;
    }
}

// --- The thumbnail ---

TEST_F(CounterWindowTest, OverviewMarksArmiesAndHeldObjectives) {
    LoadBattle();
    Place(oob::kLineFoot, {1, 1});
    Place(oob::kRedcoats, {5, 4});
    // The second number is the owner: side 1 here, and -1 below for an objective that nobody
    // holds.
    m_battle.m_objectives.Set(3, 3, CObjective{5, 1});
    m_battle.m_objectives.Set(6, 0, CObjective{5, -1});
    auto w = MakeWindow<Probe>();
    const int width = 160;
    const int height = 120;
    auto at = [&](int column, int row) {
        const Point c = w->GetHexCenter(column, row);
        // Multiplying before dividing keeps the integer result: x = 200 on a map 800 wide gives
        // 160 x 200 / 800 = 40, while dividing first would give 0.
        return Point{width * c.x / w->GetMapPixelWidth(), height * c.y / w->GetMapPixelHeight()};
    };
    platform::Surface thumbnail(width, height);
    platform::DrawContext dc(thumbnail);
    w->DrawOverview(dc, width, height);
    auto colour = [&](Point p) { return thumbnail.GetPixel(p.x, p.y) & platform::kRgbMask; };
    // Side 0 is marked in blue and side 1, below, in red.
    EXPECT_EQ(colour(at(1, 1)), platform::Rgb(0, 0, 255));
    EXPECT_EQ(colour(at(5, 4)), platform::Rgb(255, 0, 0));
    EXPECT_NE(colour(at(3, 3)), platform::Rgb(255, 255, 0));  // objectives not shown
    w->ToggleObjectives();
    // Drawn again onto the same surface, as the toggle does not change a thumbnail already made.
    w->DrawOverview(dc, width, height);
    EXPECT_EQ(colour(at(3, 3)), platform::Rgb(255, 255, 0));
    EXPECT_NE(colour(at(6, 0)), platform::Rgb(255, 255, 0));  // no owner, no marker
}

}  // namespace
