/*
 * Draws a hex map in flat or 3D views, working in two stages. DrawTerrain builds ground, features,
 * outlines and contours on a terrain surface that is kept; RenderRect copies the wanted rectangle
 * to a composed surface, adds marker, labels and result text there, and Present shows it. Because
 * the terrain is kept, a blinking marker or a new text needs no rebuild of the pictures.
 * Rectangles are in map pixels until the scroll offset is taken off, then in client pixels.
 * OnCreate loads the picture sheets, ResetForScenario swaps them by season, and m_ready holds back
 * full redraws while scroll ranges or the view mode change.
 */
#include "display/windows/TerrainWindow.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "display/sheets/PictureFolder.h"
#include "display/surfaces/BitmapSurface.h"
#include "display/surfaces/BusyCursor.h"
#include "display/surfaces/DibImage.h"
#include "display/surfaces/MaskedBitmap.h"
#include "engine/HexDirection.h"
#include "engine/HexMap.h"
#include "engine/MapLabel.h"
#include "platform/draw/Region.h"
#include "platform/draw/TextEncoding.h"

using platform::Point;
using platform::Rect;
using platform::Region;

namespace {

// The full-size sheets of the terrain layer; each has its half-size pair right after it.
constexpr SheetId kTerrainSheets[] = {
    SheetId::kFeatures100, SheetId::kGround100,    SheetId::kTrails100,     SheetId::kRoads100,
    SheetId::kFords100,    SheetId::kHexSides100,  SheetId::kHexEdges100,   SheetId::k3DGround100,
    SheetId::k3DWater100,  SheetId::k3DTrees100,   SheetId::k3DFeatures100, SheetId::k3DTrails100,
    SheetId::k3DRoads100,  SheetId::k3DFords100,   SheetId::k3DBlocked100,  SheetId::k3DStreams100,
    SheetId::k3DCreeks100, SheetId::k3DBridges100, SheetId::k3DHexEdges100,
};

constexpr const char* kSymbolSheet = "2DSymbolsLg.bmp";
// The rose's cell of the symbol sheet.
constexpr int kRoseCell = 35;
// Symbol cells are square and DrawRose counts twelve to a sheet row, so cell 35 lies in column 11
// of row 2, with its corner at (352, 64).
constexpr int kSymbolCell = 32;

// Rows of the 2D feature sheets.
constexpr int kForestRow = 0;
constexpr int kOrchardRow = 1;
constexpr int kRoughRow = 2;
constexpr int kMarshRow = 3;
constexpr int kFieldRow = 4;
constexpr int kBuildingRow = 5;
constexpr int kTownRow = 6;
constexpr int kWaterRow = 7;
// A feature cell is numbered row * 6 + variant; marsh with variant 2 is 3 * 6 + 2 = 20. The ground
// sheet is indexed with the same six variants per row.
constexpr int kFeaturesPerRow = 6;
// First cells of the shaped pictures and the Blocked cell.
constexpr int kShapedForestCell = 8 * kFeaturesPerRow;
constexpr int kShapedTownCell = 11 * kFeaturesPerRow;
constexpr int kShapedOrchardCell = 13 * kFeaturesPerRow;
// Cell 84. Unlike the other plain terrains, Blocked has one picture and takes no variant.
constexpr int kBlockedCell = 14 * kFeaturesPerRow;

// Rows of the 2D hexside sheets.
constexpr int kStreamRow = 0;
constexpr int kCreekRow = 1;
constexpr int kCrossingRow = 2;
constexpr int kStoneRow = 3;
constexpr int kFenceRow = 4;
constexpr int kEmbankRow = 5;
// Seven cells, one for each non-empty combination of a hex's three own sides, so a side mask of 1
// to 7 gives the cell mask - 1.
constexpr int kHexSidesPerRow = 7;
// The sides a hex draws its own hexside pictures for: top, upper right, lower right.
constexpr int kOwnSides = 7;

// Compass labels by orientation, then by direction index.
constexpr const char* kCompass[4][6] = {
    {"N", "NE", "SE", "S", "SW", "NW"},
    {"NE", "SE", "S", "SW", "NW", "N"},
    {"E", "SE", "SW", "W", "NW", "NE"},
    {"SE", "S", "SW", "NW", "N", "NE"},
};

// These two point into the window that was created last and own nothing. OnCreate sets them, and
// the destructor clears them if they still belong to the window being destroyed.
CMaskedBitmap* g_symbolMask = nullptr;
CBitmapSurface* g_symbolSurface = nullptr;

// The sheet name below "Map/" of a table entry.
std::string MapName(SheetId sheet, bool winter) {
    // LoadSheet and LoadMaskedSheet put "Map/" in front of the name they get, so the prefix has to
    // come off here or it would appear twice in the path.
    const std::string name = SheetFileName(sheet, winter);
    constexpr std::string_view prefix = "Map/";
    return name.starts_with(prefix) ? name.substr(prefix.size()) : name;
}

// Relies on the enum listing every half-size sheet directly after its full-size one. The argument
// must be a full-size id; a half-size id would give the next, unrelated sheet.
SheetId HalfSize(SheetId fullSize) {
    return static_cast<SheetId>(static_cast<int>(fullSize) + 1);
}

// Terrains whose picture gives way to trails and roads: with one of these running through the hex,
// ShapedCell picks a picture by its course.
bool IsShapedTerrain(int terrain) {
    return terrain == kForest || terrain == kOrchard || terrain == kTown;
}

}  // namespace

// The map pointer is kept as given and may be null. The entry points of drawing test it, while
// helpers such as GroundRow2D, ShapedCell and LandSides rely on DrawTerrain having done so. The
// four fonts match the range 0 to 3 that GetLabelFont clamps to.
CTerrainWindow::CTerrainWindow(const CHexMap* map, int width, int height)
    : CHexGeometryWindow(map, width, height),
      m_hotSpotPen(platform::Pen::Solid(platform::Rgb(255, 0, 0), 2)),
      m_blackBrush(platform::Brush::Solid(platform::kBlack)),
      m_outlinePen2D(platform::Pen::Solid(platform::Rgb(99, 99, 99), 1)),
      m_outlinePen3D(platform::Pen::Solid(platform::kBlack, 1)),
      m_contourPen(platform::Pen::Solid(platform::Rgb(115, 74, 0), 2)),
      m_fonts{platform::Font("Arial", 12), platform::Font("Arial", 14, 700),
              platform::Font("Arial", 18), platform::Font("Arial", 24)},
      m_map(map) {}

// Destroy runs first, while sheets and surfaces still exist as members. The shared symbol pointers
// are cleared only if they are this window's own, so that a window created later keeps its
// symbols.
CTerrainWindow::~CTerrainWindow() {
    Destroy();
    if (g_symbolMask == m_symbolMask.get()) {
        g_symbolMask = nullptr;
    }
    if (g_symbolSurface == m_symbolSurface.get()) {
        g_symbolSurface = nullptr;
    }
}

CMaskedBitmap* CTerrainWindow::GetSymbolMask() {
    return g_symbolMask;
}

CBitmapSurface* CTerrainWindow::GetSymbolSurface() {
    return g_symbolSurface;
}

// The base window has to exist before the composed surface is made, and a failure there leaves
// nothing loaded and no timer running. The shared pointers are set after the symbol sheet is
// loaded, since they are taken from the owning members.
bool CTerrainWindow::OnCreate() {
    if (!CHexGeometryWindow::OnCreate()) {
        return false;
    }
    CreateComposedSurface();
    m_symbolSurface = LoadSheet(kSymbolSheet);
    if (m_symbolSurface->HasSurface()) {
        // If the plain sheet has no surface the mask is not tried and stays null; DrawRose tests
        // for that and then draws the compass texts without the picture.
        m_symbolMask = LoadMaskedSheet(kSymbolSheet);
    }
    g_symbolSurface = m_symbolSurface.get();
    g_symbolMask = m_symbolMask.get();
    LoadTerrainSheets();
    SetTimer(kBlinkTimer, kBlinkPeriod);
    return true;
}

// Returns an object even when the picture could not be loaded, so a caller that cares must ask
// HasSurface rather than test the pointer.
std::unique_ptr<CBitmapSurface> CTerrainWindow::LoadSheet(const std::string& name) const {
    auto sheet = std::make_unique<CBitmapSurface>("Map/" + name);
    sheet->SetColorKey();
    return sheet;
}

// Unlike LoadSheet, this returns null for an empty picture, so that users of the mask can test the
// pointer alone.
std::unique_ptr<CMaskedBitmap> CTerrainWindow::LoadMaskedSheet(const std::string& name) const {
    const CDibImage image(PicturePath("Map/" + name));
    auto sheet = std::make_unique<CMaskedBitmap>(image);
    if (sheet->IsEmpty()) {
        return nullptr;
    }
    return sheet;
}

void CTerrainWindow::LoadPair(SheetId fullSize, bool winter) {
    for (SheetId id : {fullSize, HalfSize(fullSize)}) {
        m_sheets[static_cast<std::size_t>(id)] = LoadSheet(MapName(id, winter));
        // The spans describe cells of the sheet that was just replaced. Left in place,
        // CopyCellDirect would apply them to a different picture.
        m_cellSpans[static_cast<std::size_t>(id)].Clear();
    }
}

void CTerrainWindow::LoadTerrainSheets() {
    for (SheetId sheet : kTerrainSheets) {
        // The winter picture is asked for only where the sheet has one; the remaining sheets use
        // the ordinary picture in both seasons.
        LoadPair(sheet, m_winterSheets && GetSheet(sheet).snow);
    }
}

// Brings the loaded sheets into line with the map's season. Nothing is read when the season has
// not changed, and otherwise only the sheets with a snow version are loaded again, full and half
// size together.
void CTerrainWindow::SwapWinterSheets() {
    const bool winter = IsWinter();
    if (m_winterSheets == winter) {
        return;
    }
    for (SheetId sheet : kTerrainSheets) {
        if (GetSheet(sheet).snow) {
            LoadPair(sheet, winter);
        }
    }
    m_winterSheets = winter;
}

// May return null, either for an id beyond the array or for a sheet that was not loaded. DrawCell
// and DrawPiece then leave the spot as it is.
const CBitmapSurface* CTerrainWindow::GetLoadedSheet(SheetId sheet) const {
    const auto index = static_cast<std::size_t>(sheet);
    return index < m_sheets.size() ? m_sheets[index].get() : nullptr;
}

// A length of 2 that scales to 1 marks a half-size view. Callers keep naming the full-size sheet,
// and the matching one is chosen here.
const CBitmapSurface* CTerrainWindow::GetTerrainSheet(SheetId fullSize) const {
    return GetLoadedSheet(ScaleForView(2) == 1 ? HalfSize(fullSize) : fullSize);
}

// Draws one cell centred on a point in map pixels. The half-size sheets use the same cell numbers
// as the full-size ones, so callers do not deal with the scale.
void CTerrainWindow::DrawCell(SheetId fullSize, int cell, Point centre) {
    const CBitmapSurface* sheet = GetTerrainSheet(fullSize);
    if (sheet == nullptr) {
        return;
    }
    // The same test as in GetTerrainSheet. Both must agree, because the id selects the cell
    // rectangle and the span cache that belong to the sheet's pixels.
    const SheetId id = ScaleForView(2) == 1 ? HalfSize(fullSize) : fullSize;
    const Rect source = CellRect(id, cell);
    if (source.IsEmpty()) {
        return;
    }
    // Halves are rounded down: a cell 61 wide centred on x = 100 starts at 100 - 30 = 70.
    const Point at{centre.x - source.Width() / 2, centre.y - source.Height() / 2};
    const Rect destination = Rect::FromSize(at, source.GetSize());
    // The direct copy works only during a terrain pass and may decline; the ordinary blit is the
    // way out in either case.
    if (!CopyCellDirect(id, cell, *sheet, source, destination)) {
        BlitToSurface(destination, *sheet, source, true, true);
    }
}

// Draws a piece of a hex at the place PieceDestination gives relative to the hex centre, whereas
// DrawCell centres the whole cell. The destination may also differ in size from the source.
void CTerrainWindow::DrawPiece(SheetId fullSize, int piece, Point centre) {
    const CBitmapSurface* sheet = GetTerrainSheet(fullSize);
    if (sheet == nullptr) {
        return;
    }
    const SheetId id = ScaleForView(2) == 1 ? HalfSize(fullSize) : fullSize;
    const Rect source = CellRect(id, piece);
    const Rect destination = PieceDestination(id, piece);
    if (source.IsEmpty() || destination.IsEmpty()) {
        return;
    }
    const Rect at = destination.Offset(centre.x, centre.y);
    // A piece drawn at its own size is a cell of its sheet; another one is stretched.
    if (at.GetSize() != source.GetSize() || !CopyCellDirect(id, piece, *sheet, source, at)) {
        BlitToSurface(at, *sheet, source, true, true);
    }
}

// Copies a cell straight into the work surface's pixels, and returns false when the caller has to
// blit instead. m_direct is set only while DrawTerrain runs, so calls from elsewhere take the
// blit.
bool CTerrainWindow::CopyCellDirect(SheetId id, int index, const CBitmapSurface& sheet,
                                    const Rect& source, const Rect& dst) {
    if (m_direct == nullptr) {
        return false;
    }
    // The pixels are addressed from the client's corner, so the scroll offset noted at the start
    // of the pass comes off the map position.
    const Rect client = dst.Offset(-m_directOffset.x, -m_directOffset.y);
    return m_cellSpans[static_cast<std::size_t>(id)].Copy(sheet, index, source, *m_direct,
                                                          client.TopLeft(), m_directArea);
}

// --- Sizes, timer, scroll ranges, view modes ---

void CTerrainWindow::OnSize(platform::Size client) {
    CHexGeometryWindow::OnSize(client);
    UpdateScrollRanges();
    // Growth in either direction calls for a full redraw, measured against the size last drawn.
    // SetViewMode and ResetForScenario set that size to zero, which makes the next size count as
    // growth.
    if (client.width > m_lastClient.width || client.height > m_lastClient.height) {
        Redraw();
    }
    m_lastClient = client;
}

void CTerrainWindow::OnTimer(int id) {
    CHexGeometryWindow::OnTimer(id);
    if (id == kBlinkTimer) {
        // The flag is turned first, and RedrawHex then either draws the marker or restores the hex
        // without it from the kept terrain.
        m_hotSpotVisible = !m_hotSpotVisible;
        RedrawHex(m_hotSpot.m_column, m_hotSpot.m_row);
    }
}

// Fits both scroll ranges to the map and the visible hexes, then scrolls to centre the hot spot. A
// caller that wants another position, such as SetViewMode, must set it afterwards.
void CTerrainWindow::UpdateScrollRanges() {
    // A bar that appears or vanishes resizes the client area and comes back here through
    // OnSize; this call goes on with the final size.
    if (m_updatingRanges || m_map == nullptr) {
        return;
    }
    m_updatingRanges = true;
    SetHorzScroll(GetColumnPitch(), m_map->GetWidth() - GetVisibleCount().width);
    SetVertScroll(GetRowPitch(), m_map->GetHeight() - GetVisibleCount().height);
    // The vertical bar may have appeared or vanished in the call before, which changes the client
    // width and with it the number of visible columns, so the horizontal range is worked out
    // again.
    SetHorzScroll(GetColumnPitch(), m_map->GetWidth() - GetVisibleCount().width);
    const Point centre = GetCenteringScroll(m_hotSpot.m_column, m_hotSpot.m_row);
    ScrollTo(centre.x, centre.y);
    m_updatingRanges = false;
}

// Changes the view and brings the given hex to the middle. The mode is stored before the ranges
// are computed, since pitches and visible counts depend on it.
void CTerrainWindow::SetViewMode(int mode, int column, int row) {
    UpdateNow();
    StoreViewMode(mode);
    // Ranges and scroll positions change several times below. With m_ready off, the redraws and
    // uncovered strips this triggers do nothing, and one Redraw at the end paints the final state.
    m_ready = false;
    m_lastClient = {0, 0};
    UpdateScrollRanges();
    const platform::Size visible = GetVisibleCount();
    // Scroll positions count in hexes: with 15 columns visible, column 20 gives 20 - 7 = 13 as the
    // first one.
    SetScrollPosX(column - visible.width / 2);
    SetScrollPosY(row - visible.height / 2);
    m_ready = true;
    Redraw();
}

// --- Redraws ---

void CTerrainWindow::Redraw() {
    RedrawMap(true);
}

// Redraws the whole client area. With rebuildTerrain false the terrain surface is used as it
// stands, which is enough when only marker or texts have changed.
void CTerrainWindow::RedrawMap(bool rebuildTerrain) {
    if (!m_ready) {
        return;
    }
    CBusyCursor busy;
    const Rect client = GetClientRect();
    m_lastClient = client.GetSize();
    const Point offset = GetScrollOffset();
    // RenderRect takes map pixels and Present client pixels, hence the offset on one and not on
    // the other.
    RenderRect(client.Offset(offset), rebuildTerrain);
    Present(client);
}

Rect CTerrainWindow::GetHexRedrawRect(int column, int row) const {
    const Point centre = GetHexCenter(column, row);
    const int c = GetColumnPitch();
    const int h = GetRowPitch();
    // Reaches one column pitch to either side, two and a half row pitches up and one down. With
    // pitches of 48 and 64, a centre at (200, 300) gives left 152, top 140, right 248, bottom 364.
    return {centre.x - c, centre.y - 5 * h / 2, centre.x + c, centre.y + h};
}

// Renders and shows the surroundings of one hex from the kept terrain. A change to the terrain
// itself does not appear this way.
void CTerrainWindow::RedrawHex(int column, int row) {
    const Rect rect = GetHexRedrawRect(column, row);
    RenderRect(rect, false);
    const Point offset = GetScrollOffset();
    Present(rect.Offset(-offset.x, -offset.y));
}

void CTerrainWindow::ShiftContentsX(int pixels) {
    // The base class moves the existing pixels first; only the strip this lays open is then
    // rendered.
    CHexGeometryWindow::ShiftContentsX(pixels);
    RenderUncoveredStrip(pixels, 0);
}

void CTerrainWindow::ShiftContentsY(int pixels) {
    CHexGeometryWindow::ShiftContentsY(pixels);
    RenderUncoveredStrip(0, pixels);
}

// Renders the edge that a scroll has laid open. Callers pass a movement along one axis; dx is
// looked at first. The strip is composed here but not presented.
void CTerrainWindow::RenderUncoveredStrip(int dx, int dy) {
    if (!m_ready || (dx == 0 && dy == 0)) {
        return;
    }
    const Rect view = GetViewRect();
    Rect strip = view;
    if (dx < 0) {
        // A negative shift moves the contents left and opens the right edge: with a view from 100
        // to 900 and dx = -48, the strip runs from 852 to 900.
        strip.left = view.right + dx;
    } else if (dx > 0) {
        strip.right = view.left + dx;
    } else if (dy < 0) {
        strip.top = view.bottom + dy;
    } else {
        strip.bottom = view.top + dy;
    }
    // The terrain surface holds nothing valid for the newly visible hexes, so their pictures have
    // to be built.
    RenderRect(strip, true);
}

// Composes one rectangle, given in map pixels, from terrain up to texts. The order matters: the
// copy from the terrain surface wipes earlier marker and text pixels, so these have to follow it.
void CTerrainWindow::RenderRect(const Rect& rect, bool rebuildTerrain) {
    // The rectangle clips both surfaces.
    const Point offset = GetScrollOffset();
    const Region region(rect.Offset(-offset.x, -offset.y));
    PushClientClipRegion(&region, true);
    // Before the first scenario: black, and nothing on it.
    if (m_awaitingScenario) {
        platform::DrawContext dc = GetSurfaceDC(true, true);
        dc.FillRect(rect, m_blackBrush);
        CopyToComposed(rect.Offset(-offset.x, -offset.y));
        PushClientClipRegion(nullptr, true);
        return;
    }
    // Every layer, terrain first.
    DrawRect(rect, rebuildTerrain);
    // The 2D marker goes over everything.
    if (!Is3D() && m_hotSpotVisible) {
        DrawHotSpot();
    }
    // Texts, through a context that keeps the rectangle's clip.
    platform::DrawContext dc = GetSurfaceDC(false, false);
    // The clip goes back to the client area here, while the context obtained above goes on being
    // used for the texts.
    PushClientClipRegion(nullptr, true);
    // The result text does not depend on this switch, which governs the map labels and the rose.
    if (m_showLabels) {
        DrawLabels(dc);
    }
    DrawResultText(dc);
}

// Brings the composed surface up to date within the rectangle. Marker and texts are not put on the
// terrain surface, so a copy from it is enough to remove them.
void CTerrainWindow::DrawRect(const Rect& rect, bool rebuildTerrain) {
    if (rebuildTerrain) {
        DrawTerrain(rect);
    }
    const Point offset = GetScrollOffset();
    CopyToComposed(rect.Offset(-offset.x, -offset.y));
    if (Is3D() && m_hotSpotVisible) {
        DrawHotSpot();
    }
}

// Prepares the window for a new map state. The hot spot is reset before UpdateScrollRanges, which
// centres on it, and the season's sheets are in place before the one Redraw at the end.
void CTerrainWindow::ResetForScenario() {
    m_awaitingScenario = false;
    FreeOverview();
    m_ready = false;
    m_lastClient = {0, 0};
    m_hotSpot = {0, 0};
    UpdateScrollRanges();
    m_ready = true;
    m_roseHex = {1, 1};
    SwapWinterSheets();
    Redraw();
}

// --- Settings ---

void CTerrainWindow::ShowLocations(bool on) {
    m_showLabels = on;
    if (on) {
        // The rose goes to the second visible column. An odd column takes one row further down:
        // scrolled to (4, 6) the rose lands on (5, 7), scrolled to (3, 6) on (4, 6).
        const int column = GetScrollX() + 1;
        int row = column % 2 != 0 ? GetScrollY() + 1 : GetScrollY();
        if (row == 0) {
            // In row 0 the hex has no neighbour above it, and DrawRose would have to leave out the
            // top compass text.
            row = 1;
        }
        m_roseHex = {column, row};
    }
    Redraw();
}

void CTerrainWindow::ToggleHexOutlines() {
    m_showOutlines = !m_showOutlines;
    // Outlines are part of the terrain surface, so switching them takes a rebuild and not just a
    // fresh copy. The same goes for contours.
    Redraw();
}

void CTerrainWindow::ToggleContours() {
    m_showContours = !m_showContours;
    Redraw();
}

// Stopping the blink may catch the marker in its hidden phase, so it is made visible and drawn at
// once. Starting only sets the timer; the first tick does the first change.
void CTerrainWindow::ToggleBlinkHotSpot() {
    if (m_blinking) {
        KillTimer(kBlinkTimer);
        m_blinking = false;
        m_hotSpotVisible = true;
        DrawHotSpot();
        PresentAll();
    } else {
        SetTimer(kBlinkTimer, kBlinkPeriod);
        m_blinking = true;
    }
}

// Sizes outside 0 to 3 take the nearest font rather than reading past the array.
const platform::Font& CTerrainWindow::GetLabelFont(int index) const {
    return m_fonts[static_cast<std::size_t>(std::clamp(index, 0, 3))];
}

// --- Hot spot ---

void CTerrainWindow::SetHotSpot(int column, int row) {
    // Records the position without drawing. The caller has to redraw, as MoveHotSpot does for the
    // old and the new hex.
    m_hotSpot = {column, row};
    m_hotSpotVisible = true;
}

void CTerrainWindow::MoveHotSpot(int column, int row) {
    if (column != m_hotSpot.m_column || row != m_hotSpot.m_row) {
        const CHexLocation old = m_hotSpot;
        // The new position is stored before the old hex is redrawn; otherwise that redraw would
        // paint the marker back into the place it is leaving.
        SetHotSpot(column, row);
        RedrawHex(old.m_column, old.m_row);
    }
    // Done even when the position is unchanged, so a marker hidden by the blink or drawn over
    // comes back.
    RedrawHex(column, row);
}

// Draws the marker into the composed surface without presenting it. It needs a map, a loaded
// scenario and a hot spot on the map, and otherwise leaves both the surface and the visible flag
// alone.
void CTerrainWindow::DrawHotSpot() {
    if (m_map == nullptr || m_awaitingScenario || !m_map->IsOnMap(m_hotSpot)) {
        return;
    }
    const Point offset = GetScrollOffset();
    const int column = m_hotSpot.m_column;
    const int row = m_hotSpot.m_row;
    // The marker's region, without the higher hexes in front of it.
    const CHexPolygon outline = GetMarkerOutline(column, row);
    Region region = Region::FromPolygon(
        std::span<const Point>(outline.m_points.data(), static_cast<std::size_t>(outline.m_count)));
    if (Is3D()) {
        const int level = m_map->GetElevation(column, row);
        // Only the three lower neighbours can stand in front of the hex. With the marker at level
        // 2, a bottom neighbour at level 3 cuts its block out of the region, and one at level 2
        // does not.
        for (int d :
             {CHexDirection::kLowerLeft, CHexDirection::kBottom, CHexDirection::kLowerRight}) {
            CHexLocation n;
            if (m_map->GetNeighbour(d, column, row, n) &&
                m_map->GetElevation(n.m_column, n.m_row) > level) {
                const std::array<Point, 9> block = GetHexBlock(n.m_column, n.m_row);
                region = region.Subtract(Region::FromPolygon(block));
            }
        }
    }
    // The outline is in map pixels but the clip region is in client pixels.
    region.Offset(-offset.x, -offset.y);
    PushClientClipRegion(&region, true);
    // The marker on surface 2.
    platform::DrawContext dc = GetSurfaceDC(true, false);
    dc.SetPen(m_hotSpotPen);
    // The line follows a separate inner outline, while the region made from the outer one limits
    // where the two-pixel pen may leave colour.
    const CHexPolygon inner = GetInnerMarkerOutline(column, row);
    dc.Polyline(
        std::span<const Point>(inner.m_points.data(), static_cast<std::size_t>(inner.m_count)));
    // Shown; drawing is clipped to the client area again.
    m_hotSpotVisible = true;
    PushClientClipRegion(nullptr, true);
}

// --- Result text ---

void CTerrainWindow::ShowOnMapResult(std::string_view text, int column, int row) {
    // One line: breaks become commas, a final break ends the text.
    m_resultText.clear();
    // "A\nB\n" becomes "A,B": the first break has text after it and turns into a comma, the last
    // one is dropped.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            m_resultText += text[i];
        } else if (i + 1 < text.size()) {
            m_resultText += ',';
        }
    }
    // The old text goes with a redraw from the kept terrain.
    const CHexLocation previous = m_resultHex;
    m_resultHex = {column, row};
    if (m_map != nullptr && m_map->IsOnMap(previous)) {
        // m_resultHex already names the new hex, so the old place is redrawn without a text. If
        // the previous hex was not on the map there is nothing to remove.
        RedrawMap(false);
    }
    // The new text, on the screen at once.
    DrawResultTextNow();
    PresentAll();
}

// Draws the stored text centred on its hex, in client pixels. An empty text or a hex off the map
// means there is no result to show.
void CTerrainWindow::DrawResultText(platform::DrawContext& dc) {
    if (m_resultText.empty() || m_map == nullptr || !m_map->IsOnMap(m_resultHex)) {
        return;
    }
    const std::string text = platform::Windows1252ToUtf8(m_resultText);
    dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    dc.SetTextAlign(platform::kAlignBaseline | platform::kAlignCenter);
    const int width = dc.GetTextExtent(text).width;
    const Point centre = GetHexCenter(m_resultHex.m_column, m_resultHex.m_row);
    // Keeps the text from starting left of the window: 120 pixels wide with its hex at x = 30, it
    // is centred on 60 and begins at 0.
    const int x = std::max(centre.x - GetScrollPixelX(), width / 2);
    const int y = centre.y - GetScrollPixelY() + ScaleForView(4);
    dc.SetTextColor(platform::kBlack);
    // Four black copies, each one pixel off diagonally, form a rim under the white text, so it can
    // be read on light and dark ground.
    for (const Point p :
         {Point{x - 1, y - 1}, Point{x + 1, y - 1}, Point{x - 1, y + 1}, Point{x + 1, y + 1}}) {
        dc.TextOut(p, text);
    }
    dc.SetTextColor(platform::kWhite);
    dc.TextOut({x, y}, text);
}

void CTerrainWindow::DrawResultTextNow() {
    platform::DrawContext dc = GetSurfaceDC(false, false);
    DrawResultText(dc);
}

// --- Labels ---

void CTerrainWindow::DrawLabels(platform::DrawContext& dc) {
    if (m_map == nullptr) {
        return;
    }
    // The rose is limited to the normal 2D view; labels appear in the other views as well.
    if (GetViewMode() == kView2DNormal && m_map->IsOnMap(m_roseHex)) {
        DrawRose(dc);
    }
    for (const CMapLabel& label : m_map->GetLabels()) {
        // DrawLabel changes font, alignment and perhaps colour. Without the restore, a label whose
        // colour number has no case of its own would take over the colour of the one before.
        const int saved = dc.Save();
        DrawLabel(dc, label);
        dc.Restore(saved);
    }
}

// Draws the rose on its hex and a boxed compass text on each neighbour that exists. The caller has
// checked the map and the rose's hex.
void CTerrainWindow::DrawRose(platform::DrawContext& dc) {
    const Point offset = GetScrollOffset();
    const Point centre = GetHexCenter(m_roseHex.m_column, m_roseHex.m_row);
    if (g_symbolMask != nullptr) {
        const Rect cell =
            Rect::FromSize(centre.x - offset.x - kSymbolCell / 2,
                           centre.y - offset.y - kSymbolCell / 2, kSymbolCell, kSymbolCell);
        g_symbolMask->Draw(dc, cell,
                           {kSymbolCell * (kRoseCell % 12), kSymbolCell * (kRoseCell / 12)});
    }
    // Orientations the table has no row for show the rose alone.
    if (m_map->m_compass < 0 || m_map->m_compass > 3) {
        return;
    }
    const int saved = dc.Save();
    dc.SetFont(GetLabelFont(1));
    dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    dc.SetTextAlign(platform::kAlignBaseline | platform::kAlignCenter);
    int index = 0;
    // The index advances together with the direction, also when a neighbour is missing and the
    // loop continues, so the remaining texts stay on their proper sides.
    for (CHexDirection d = CHexDirection::kTop; d.IsValid(); d.Next(), ++index) {
        CHexLocation n;
        if (!m_map->GetNeighbour(d, m_roseHex.m_column, m_roseHex.m_row, n)) {
            continue;
        }
        // With orientation 2 the top neighbour, index 0, is labelled "E" and the next one
        // clockwise "SE".
        const char* text = kCompass[m_map->m_compass][index];
        const platform::Size size = dc.GetTextExtent(text);
        const Point at = GetHexCenter(n.m_column, n.m_row);
        const int nx = at.x - offset.x;
        const int ny = at.y - offset.y;
        const int w = size.width;
        const int t = size.height;
        // The box leaves two pixels on either side and a quarter of the text height below. For a
        // text of 20 by 16 at (100, 100) it runs from (88, 92) to (112, 112), with the baseline at
        // 108.
        dc.Rectangle({nx - w / 2 - 2, ny - t / 2, nx - w / 2 + w + 2, ny - t / 2 + t + t / 4});
        dc.TextOut({nx, ny + t / 2}, text);
    }
    dc.Restore(saved);
}

void CTerrainWindow::DrawLabel(platform::DrawContext& dc, const CMapLabel& label) {
    // Far off the map the position is no hex's; nothing of it could be seen.
    if (!(label.m_x >= -1.0 && label.m_x <= m_map->GetWidth() + 1.0 && label.m_y >= -1.0 &&
          label.m_y <= m_map->GetHeight() + 1.0)) {
        // The test asks for a position within one hex of the map and is then negated, so a
        // coordinate that is not a number fails the comparisons and is dropped as well.
        return;
    }
    int size = std::clamp(label.m_size, 0, 3);
    // Half-size views use the next smaller font, and labels of the smallest size are left out. A
    // label of size 2 changes from the 18 to the bold 14 font.
    if (ScaleForView(2) == 1) {
        if (size == 0) {
            return;
        }
        --size;
    }
    dc.SetFont(GetLabelFont(size));
    switch (label.m_colour) {
        case 0:
            dc.SetTextColor(platform::kBlack);
            break;
        case 1:
            dc.SetTextColor(platform::Rgb(0, 0, 255));
            break;
        case 2:
            dc.SetTextColor(platform::Rgb(0, 102, 0));
            break;
        // Other colour numbers leave the context's own text colour in place.
        default:
            break;
    }
    std::string text = platform::Windows1252ToUtf8(label.m_text.str());
    unsigned align = platform::kAlignLeft;
    // The plus sign marks the label's position: it stands at the left end of a left-aligned text
    // and at the right end of a right-aligned one. Centred labels have none.
    if (label.m_alignment == 0) {
        text = "+ " + text;
    } else if (label.m_alignment == 1) {
        align = platform::kAlignCenter;
    } else if (label.m_alignment == 2) {
        text += " +";
        align = platform::kAlignRight;
    }
    const Point offset = GetScrollOffset();
    const int x = GetPositionX(label.m_x) - offset.x;
    const int y = GetPositionY(label.m_x, label.m_y) - offset.y;
    // Measured after the font is set and the plus sign added, so the box fits what is really
    // drawn.
    const platform::Size extent = dc.GetTextExtent(text);
    const int w = extent.width;
    const int t = extent.height;
    // The box has five pixels to spare on both sides. For x = 100 and a width of 40 it spans 95 to
    // 145 left-aligned, 75 to 125 centred and 55 to 105 right-aligned.
    int left = x - 5;
    if (label.m_alignment == 1) {
        left = x - w / 2 - 5;
    } else if (label.m_alignment == 2) {
        left = x - w - 5;
    }
    // y is the baseline: the full text height goes above it and half of it below. The box comes
    // before the text, which would otherwise be covered.
    dc.Rectangle({left, y - t, left + w + 10, y + t / 2});
    dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    dc.SetTextAlign(align | platform::kAlignBaseline);
    dc.TextOut({x, y}, text);
}

// --- Terrain ---

int CTerrainWindow::GroundRow2D(int column, int row) const {
    // Without half steps the level is the sheet row. With them, even levels use the first
    // kGroundLevels rows and odd levels the block after it: level 4 takes row 2, level 5 row
    // kGroundLevels + 2. Levels outside the sheet take the nearest row of their block.
    const int level = m_map->GetElevation(column, row);
    if (!m_map->m_halfStep) {
        return std::clamp(level, 0, kGroundLevels - 1);
    }
    if (level % 2 == 0) {
        return std::clamp(level / 2, 0, kGroundLevels - 1);
    }
    return std::clamp(level / 2 + kGroundLevels, kGroundLevels, 2 * kGroundLevels - 1);
}

// Returns the feature cell for a wood, orchard or town that a trail or road runs through, or -1
// when the ordinary picture applies. A combination with no pictures in the list also gives -1.
int CTerrainWindow::ShapedCell(int column, int row) const {
    const CHexRecord& hex = m_map->GetHex(column, row);
    if (!IsShapedTerrain(hex.m_terrain)) {
        return -1;
    }
    // Trails and roads count alike here; the shape depends on which sides are crossed, not on what
    // crosses them.
    const int set = hex.GetFeature(kTrail) | hex.GetFeature(kRoad);
    if (set == 0) {
        return -1;
    }
    ShapedKind kind = ShapedKind::kForest;
    int first = kShapedForestCell;
    if (hex.m_terrain == kTown) {
        kind = ShapedKind::kTown;
        first = kShapedTownCell;
    } else if (hex.m_terrain == kOrchard) {
        kind = ShapedKind::kOrchard;
        first = kShapedOrchardCell;
    }
    const std::span<const int> list = ShapedPictures(kind, ShapeIndex(set));
    if (list.empty()) {
        return -1;
    }
    const int n = static_cast<int>(list.size());
    // The list holds cell numbers relative to the kind's first cell, so an entry of 3 means cell
    // 51 for a forest (48 + 3) and 69 for a town (66 + 3).
    return first + list[static_cast<std::size_t>(HexVariant(column, row, n))];
}

// Collects the sides that face land as a bit mask. A missing neighbour sets no bit, so water
// running off the map gets no shore along the border.
int CTerrainWindow::LandSides(int column, int row) const {
    int land = 0;
    for (CHexDirection d = CHexDirection::kTop; d.IsValid(); d.Next()) {
        CHexLocation n;
        if (m_map->GetNeighbour(d, column, row, n) &&
            m_map->GetTerrain(n.m_column, n.m_row) != kWater) {
            land |= d.Get();
        }
    }
    return land;
}

// Turns a mask of land sides into the pieces of the shore, going round by top, left, bottom and
// right. At most two, one, two and one pieces are added, six in all, so the array of eight cannot
// overflow. Mask 9, land at top and bottom, gives pieces 1 and 3, then bottomAlone and bottomEnd.
int CTerrainWindow::ShorelinePieces(int landSides, const ShoreNumbers& numbers,
                                    std::array<int, 8>& pieces) {
    int count = 0;
    // The bits go clockwise from the top: 1 top, 2 upper right, 4 lower right, 8 bottom, 16 lower
    // left, 32 upper left.
    auto s = [landSides](int d) { return (landSides & d) != 0; };
    auto add = [&pieces, &count](int piece) {
        // A negative entry in the number table means that this set has no piece for the case.
        if (piece >= 0) {
            pieces[static_cast<std::size_t>(count++)] = piece;
        }
    };
    // The top.
    if (s(1)) {
        // With land at the top, its two ends are chosen separately, according to whether the shore
        // goes on round the corner to the upper right and upper left.
        add(s(2) ? 0 : 1);
        add(s(32) ? 2 : 3);
    } else {
        // With open water at the top, an upper side that is land still reaches into the top corner
        // and needs its own end piece.
        if (s(2)) {
            add(4);
        }
        if (s(32)) {
            add(5);
        }
    }
    // The left.
    if (s(16)) {
        // The upper left piece used with land at the lower left differs from the one standing
        // alone, so the lower left is asked first.
        add(s(32) ? 6 : 7);
    } else if (s(32)) {
        add(numbers.upperLeftAlone);
    }
    // The bottom; the lower right decides how the right side ends.
    bool lowerRight = false;
    if (s(8)) {
        add(s(16) ? numbers.bottomFromLeft : numbers.bottomAlone);
        if (s(4)) {
            add(numbers.bottomToRight);
            lowerRight = true;
        } else {
            add(numbers.bottomEnd);
        }
    } else {
        if (s(16)) {
            add(numbers.lowerLeftEnd);
        }
        if (s(4)) {
            add(numbers.lowerRightStart);
            lowerRight = true;
        }
    }
    // The right.
    if (lowerRight) {
        // A shore at the lower right has to join or end on the right side; without one, the upper
        // right is closed by itself.
        add(s(2) ? numbers.rightToTop : numbers.rightEnd);
    } else if (s(2)) {
        add(numbers.upperRightAlone);
    }
    return count;
}

// The flat and the 3D sheets share the walk round the hex and differ in the numbers of their
// pieces, which the table supplies.
int CTerrainWindow::ShorePieces(int landSides, std::array<int, 8>& pieces) {
    return ShorelinePieces(landSides, kShoreNumbers2D, pieces);
}

int CTerrainWindow::Shore3DPieces(int landSides, std::array<int, 8>& pieces) {
    return ShorelinePieces(landSides, kShoreNumbers3D, pieces);
}

// Lays the shore pieces over a water hex. With no land around it the count is zero and nothing is
// drawn.
void CTerrainWindow::DrawShoreline(bool threeD, int column, int row, Point centre) {
    std::array<int, 8> pieces{};
    const int count = threeD ? Shore3DPieces(LandSides(column, row), pieces)
                             : ShorePieces(LandSides(column, row), pieces);
    for (int i = 0; i < count; ++i) {
        DrawPiece(threeD ? SheetId::k3DHexEdges100 : SheetId::kHexEdges100,
                  pieces[static_cast<std::size_t>(i)], centre);
    }
}

// Rebuilds the terrain surface within a rectangle in map pixels. Hexes that the rectangle merely
// touches are drawn whole, and the clip set by RenderRect confines them to it.
void CTerrainWindow::DrawTerrain(const Rect& rect) {
    if (m_map == nullptr) {
        return;
    }
    // Black first: what no picture covers (the area outside the map, a steep drop in 3D,
    // a missing sheet) must not keep the previous frame.
    platform::DrawContext dc = GetSurfaceDC(true, true);
    dc.FillRect(rect, m_blackBrush);
    // The fill noted the rectangle as changed: the pictures inside it go straight in.
    struct Direct {
        // Opens the surface's pixels for direct copying for as long as this object lives. The
        // destructor clears m_direct when the pass ends, so a later DrawCell cannot write through
        // an outdated pointer.
        CTerrainWindow& window;
        explicit Direct(CTerrainWindow& w, const Rect& r) : window(w) {
            // Set before DirectWorkArea is called, since the next statement uses it to turn the
            // rectangle into client pixels.
            window.m_directOffset = window.GetScrollOffset();
            window.m_direct = window.DirectWorkArea(
                r.Offset(-window.m_directOffset.x, -window.m_directOffset.y), window.m_directArea);
        }
        ~Direct() { window.m_direct = nullptr; }
        Direct(const Direct&) = delete;
        Direct& operator=(const Direct&) = delete;
    } direct(*this, rect);
    // The hexes the rectangle touches.
    const CHexRange range = GetHexRange(rect.left, rect.top, rect.Width(), rect.Height());
    // Nearer hexes cover farther ones in 3D: rows downward, odd (higher) columns first.
    if (Is3D()) {
        for (int row = range.m_firstRow; row < range.m_firstRow + range.m_rowCount; ++row) {
            for (int parity : {1, 0}) {
                for (int column = range.m_firstColumn;
                     column < range.m_firstColumn + range.m_columnCount; ++column) {
                    if (column % 2 == parity) {
                        Draw3DHex(column, row);
                    }
                }
            }
        }
    } else {
        Draw2DHexes(range);
    }
    // Outlines and contours on top.
    DrawHexOutlines(rect, range);
    DrawContours(range);
}

void CTerrainWindow::Draw2DHexes(const CHexRange& range) {
    // Layer by layer over the whole range: ground and water, low features, hexsides, trails
    // and roads, then the tall features.
    using Layer = void (CTerrainWindow::*)(int, int, Point);
    // The order of the table is the order of painting. Going layer by layer rather than hex by hex
    // keeps one hex's ground from covering a neighbour's feature that reaches over the edge.
    constexpr Layer kLayers[] = {&CTerrainWindow::Draw2DGround, &CTerrainWindow::Draw2DLowFeature,
                                 &CTerrainWindow::Draw2DHexsides, &CTerrainWindow::Draw2DTrails,
                                 &CTerrainWindow::Draw2DFeature};
    const int lastColumn = range.m_firstColumn + range.m_columnCount;
    const int lastRow = range.m_firstRow + range.m_rowCount;
    // Every layer visits the same hexes: their centres are found once.
    m_centres.clear();
    // Columns outside, rows inside: the layer loop below walks a bare pointer through this list
    // and must use the same nesting, or pictures would land on the wrong hexes.
    for (int column = range.m_firstColumn; column < lastColumn; ++column) {
        for (int row = range.m_firstRow; row < lastRow; ++row) {
            m_centres.push_back(GetHexCenter(column, row));
        }
    }
    for (Layer layer : kLayers) {
        const Point* centre = m_centres.data();
        for (int column = range.m_firstColumn; column < lastColumn; ++column) {
            for (int row = range.m_firstRow; row < lastRow; ++row) {
                (this->*layer)(column, row, *centre++);
            }
        }
    }
}

// Land takes a ground picture by elevation, for example row 2 with variant 3 as cell 15. Water
// takes a water picture, then a ford where a trail crosses, then the shore on top of both.
void CTerrainWindow::Draw2DGround(int column, int row, Point centre) {
    const CHexRecord& hex = m_map->GetHex(column, row);
    const int variant = HexVariant(column, row, kFeaturesPerRow);
    if (hex.m_terrain != kWater) {
        DrawCell(SheetId::kGround100, GroundRow2D(column, row) * kFeaturesPerRow + variant, centre);
        return;
    }
    DrawCell(SheetId::kFeatures100, kWaterRow * kFeaturesPerRow + variant, centre);
    const int trails = hex.GetFeature(kTrail);
    if (trails != 0) {
        // Trails on water are shown as fords here, and Draw2DTrails leaves them out. Roads count
        // towards the shape so that the ford joins them.
        DrawCell(SheetId::kFords100, ShapeIndex(trails | hex.GetFeature(kRoad)), centre);
    }
    DrawShoreline(false, column, row, centre);
}

// Draws what lies beneath hexsides and trails. Shaped pictures are drawn in this pass and again by
// Draw2DFeature above the trails.
void CTerrainWindow::Draw2DLowFeature(int column, int row, Point centre) {
    const int terrain = m_map->GetTerrain(column, row);
    const int shaped = ShapedCell(column, row);
    if (shaped >= 0) {
        DrawCell(SheetId::kFeatures100, shaped, centre);
    } else if (terrain == kMarsh || terrain == kField || terrain == kRough) {
        const int featureRow = terrain == kMarsh   ? kMarshRow
                               : terrain == kField ? kFieldRow
                                                   : kRoughRow;
        DrawCell(SheetId::kFeatures100,
                 featureRow * kFeaturesPerRow + HexVariant(column, row, kFeaturesPerRow), centre);
    }
}

// Draws streams, creeks, walls, crossings and embankments along the sides of one hex.
void CTerrainWindow::Draw2DHexsides(int column, int row, Point centre) {
    const CHexRecord& hex = m_map->GetHex(column, row);
    const bool winter = IsWinter();
    // Two neighbours share a side, and it is an own side for just one of them, so masking to three
    // sides avoids drawing it twice.
    auto own = [&hex](int feature) { return hex.GetFeature(feature).Get() & kOwnSides; };
    // The column here is the cell's place in its sheet row and hides the map column of the outer
    // function.
    auto side = [&](int sheetRow, int column) {
        DrawCell(SheetId::kHexSides100, sheetRow * kHexSidesPerRow + column, centre);
    };
    // Streams and creeks are left out in winter. Elsewhere a mask picks the cell: a stream at top
    // and lower right has mask 1 + 4 = 5 and takes cell 4 of its row.
    if (!winter && own(kStream) != 0) {
        side(kStreamRow, own(kStream) - 1);
    }
    if (!winter && own(kCreek) != 0) {
        side(kCreekRow, own(kCreek) - 1);
    }
    if (own(kStone) != 0) {
        side(kStoneRow, own(kStone) - 1);
    }
    if (own(kFence) != 0) {
        side(kFenceRow, own(kFence) - 1);
    }
    // A crossing belongs where a creek side is also crossed by a trail or road. These are drawn
    // side by side, cells 14 to 16, not as a combined picture.
    const int crossed = own(kCreek) & (hex.GetFeature(kTrail) | hex.GetFeature(kRoad));
    for (int i = 0; i < 3; ++i) {
        if ((crossed >> i & 1) != 0) {
            side(kCrossingRow, i);
        }
    }
    // Embankments are not reduced to the own sides: the hex that carries them draws all six
    // itself, with cells 35 to 40.
    const int embank = hex.GetFeature(kEmbank);
    for (int i = 0; i < 6; ++i) {
        if ((embank >> i & 1) != 0) {
            side(kEmbankRow, i);
        }
    }
}

// The trail picture is shaped by trails and roads together so that the two connect; the road,
// shaped by roads alone, goes over it. Roads are drawn on water hexes too.
void CTerrainWindow::Draw2DTrails(int column, int row, Point centre) {
    const CHexRecord& hex = m_map->GetHex(column, row);
    const int trails = hex.GetFeature(kTrail);
    const int roads = hex.GetFeature(kRoad);
    if (hex.m_terrain != kWater && trails != 0) {
        DrawCell(SheetId::kTrails100, ShapeIndex(trails | roads), centre);
    }
    if (roads != 0) {
        DrawCell(SheetId::kRoads100, ShapeIndex(roads), centre);
    }
}

// Draws the tall features above trails and hexsides. A shaped picture takes precedence over the
// terrain's ordinary one, and terrains without a tall feature leave the cell at -1.
void CTerrainWindow::Draw2DFeature(int column, int row, Point centre) {
    const int terrain = m_map->GetTerrain(column, row);
    const int variant = HexVariant(column, row, kFeaturesPerRow);
    const int shaped = ShapedCell(column, row);
    int cell = -1;
    if (shaped >= 0) {
        cell = shaped;
    } else if (terrain == kBlocked) {
        cell = kBlockedCell;
    } else if (terrain == kForest) {
        cell = kForestRow * kFeaturesPerRow + variant;
    } else if (terrain == kOrchard) {
        cell = kOrchardRow * kFeaturesPerRow + variant;
    } else if (terrain == kTown) {
        cell = kTownRow * kFeaturesPerRow + variant;
    } else if (terrain == kBuilding) {
        cell = kBuildingRow * kFeaturesPerRow + variant;
    }
    if (cell >= 0) {
        DrawCell(SheetId::kFeatures100, cell, centre);
    }
}

// Only the first count points are hashed, as the rest of the array is unused. The arithmetic on
// the unsigned hash may wrap round.
std::size_t CTerrainWindow::OutlineKeyHash::operator()(const OutlineKey& key) const {
    std::size_t hash = static_cast<std::size_t>(key.count * 7 + key.penWidth);
    for (int i = 0; i < key.count; ++i) {
        const Point p = key.points[static_cast<std::size_t>(i)];
        hash = hash * 1000003u ^ static_cast<std::size_t>(p.x * 4099 + p.y);
    }
    return hash;
}

// Returns the cached pixel rectangles for a hex's outline, seen from its centre. Callers hold on
// to the address of the result across further calls, so entries must stay put while a pass or the
// outline pattern refers to them.
const CTerrainWindow::OutlineShape& CTerrainWindow::OutlineStamps(int column, int row, Point centre,
                                                                  const platform::Pen& pen) {
    // The outline and, where it is drawn, the bottom edge, as a shape from the centre; the
    // pen's stamps of a shape are worked out once.
    const CHexOutline outline = GetOutlinePolyline(column, row);
    std::array<Point, 2> bottom{};
    bool lower = false;
    const bool withBottom = GetBottomEdge(column, row, bottom, lower);
    OutlineKey key;
    key.penWidth = pen.width;
    for (int i = 0; i < outline.m_count; ++i) {
        const Point p = outline.m_points[static_cast<std::size_t>(i)];
        key.points[static_cast<std::size_t>(key.count++)] = {p.x - centre.x, p.y - centre.y};
    }
    // Marks where the outline ends and the bottom edge begins. The two are stamped separately,
    // because a single polyline would add a line joining them.
    const int outlineCount = key.count;
    if (withBottom) {
        for (const Point p : bottom) {
            key.points[static_cast<std::size_t>(key.count++)] = {p.x - centre.x, p.y - centre.y};
        }
    }
    // The key has the pen's width but not its colour, which is given when the stamps are filled.
    // Hexes of equal form share an entry wherever they lie.
    auto [shape, added] = m_outlineStamps.try_emplace(key);
    if (added) {
        const std::span<const Point> points(key.points.data(), static_cast<std::size_t>(key.count));
        std::vector<Rect>& stamps = shape->second.stamps;
        platform::DrawContext::StampPolyline(points.first(static_cast<std::size_t>(outlineCount)),
                                             pen, stamps);
        platform::DrawContext::StampPolyline(points.subspan(static_cast<std::size_t>(outlineCount)),
                                             pen, stamps);
        for (const Rect& stamp : stamps) {
            shape->second.bounds = shape->second.bounds.Union(stamp);
        }
    }
    return shape->second;
}

// Returns 0 to 7 as an index for the outline shapes: 1 for a lower left neighbour, 2 for a lower
// right and 4 for a bottom one. A hex with both lower neighbours but none below it gives 3.
int CTerrainWindow::FlatOutlineSides(int column, int row) const {
    // Inside the map's border every neighbour exists.
    if (column > 0 && row > 0 && column < m_map->GetWidth() - 1 && row < m_map->GetHeight() - 1) {
        return 7;
    }
    int sides = 0;
    int bit = 1;
    for (int d : {CHexDirection::kLowerLeft, CHexDirection::kLowerRight, CHexDirection::kBottom}) {
        CHexLocation n;
        if (m_map->GetNeighbour(d, column, row, n)) {
            sides |= bit;
        }
        bit <<= 1;
    }
    return sides;
}

// Draws the outlines in three ways: hex by hex in 3D, as one repeated pattern for the inner hexes
// of a flat view, and by shape for whatever that pattern does not cover.
void CTerrainWindow::DrawHexOutlines(const Rect& rect, const CHexRange& range) {
    if (!m_showOutlines || m_map == nullptr) {
        return;
    }
    platform::DrawContext dc = GetSurfaceDC(true, true);
    const bool is3D = Is3D();
    const platform::Pen& pen = is3D ? m_outlinePen3D : m_outlinePen2D;
    // In the flat views an outline, seen from the hex centre, changes only with whether the
    // lower-left, lower-right and bottom neighbours exist: the shape of each of those eight
    // cases is found once a pass.
    std::array<const OutlineShape*, 8> flatShapes{};
    // Where the inner hexes' pattern was laid, a hex inside it has nothing left to draw.
    Rect patterned;
    const int innerColumn = std::max(range.m_firstColumn, 1);
    const int innerRow = std::max(range.m_firstRow, 1);
    if (!is3D && innerColumn < m_map->GetWidth() - 1 && innerRow < m_map->GetHeight() - 1) {
        const OutlineShape& inner =
            OutlineStamps(innerColumn, innerRow, GetHexCenter(innerColumn, innerRow), pen);
        // Fills the entry for hexes with all neighbours in advance, so the loop below does not
        // look that shape up again.
        flatShapes[static_cast<std::size_t>(FlatOutlineSides(innerColumn, innerRow))] = &inner;
        patterned = DrawOutlinePattern(rect, range, inner, pen.color);
    }
    for (int column = range.m_firstColumn; column < range.m_firstColumn + range.m_columnCount;
         ++column) {
        for (int row = range.m_firstRow; row < range.m_firstRow + range.m_rowCount; ++row) {
            const Point centre = GetHexCenter(column, row);
            if (is3D) {
                const OutlineShape& shape = OutlineStamps(column, row, centre, pen);
                dc.FillStamps(shape.stamps, shape.bounds, centre, pen.color);
                continue;
            }
            // A reference to the table's slot, so that a shape found for one hex is kept for later
            // ones of the same case.
            const OutlineShape*& shape =
                flatShapes[static_cast<std::size_t>(FlatOutlineSides(column, row))];
            if (shape == nullptr) {
                shape = &OutlineStamps(column, row, centre, pen);
            }
            // A hex that lies partly outside the patterned area is drawn in full; going over
            // pixels again with the same colour changes nothing.
            if (!patterned.IsEmpty() && patterned.Contains(shape->bounds.Offset(centre))) {
                continue;
            }
            dc.FillStamps(shape->stamps, shape->bounds, centre, pen.color);
        }
    }
}

// Lays the outlines of the inner hexes as a repeating pixel mask and returns the map rectangle it
// covered. An empty result means nothing was drawn and the caller has to stamp each hex. Without
// direct access to the pixels this way is not open.
Rect CTerrainWindow::DrawOutlinePattern(const Rect& rect, const CHexRange& range,
                                        const OutlineShape& inner, platform::Color color) {
    if (m_direct == nullptr || inner.stamps.empty()) {
        return {};
    }
    // The inner hexes of the range: every neighbour exists, so all have the inner shape.
    const int firstColumn = std::max(range.m_firstColumn, 1);
    // The last column is inclusive and stays clear of the border: a range of columns 0 to 9 ends
    // at 9 on a map 50 wide, but at 8 on one that is 10 wide.
    const int lastColumn =
        std::min(range.m_firstColumn + range.m_columnCount, m_map->GetWidth() - 1) - 1;
    const int firstRow = std::max(range.m_firstRow, 1);
    const int lastRow = std::min(range.m_firstRow + range.m_rowCount, m_map->GetHeight() - 1) - 1;
    if (firstColumn > lastColumn || firstRow > lastRow) {
        return {};
    }
    // The part that no other hex reaches: right of where the column before them ends, left
    // of where the one after them begins, and the same for the rows above and below them in
    // columns of either parity.
    const Rect& b = inner.bounds;
    Rect part{GetHexCenterX(firstColumn - 1, firstRow) + b.right,
              std::max(GetHexCenterY(firstColumn, firstRow - 1),
                       GetHexCenterY(firstColumn + 1, firstRow - 1)) +
                  b.bottom,
              GetHexCenterX(lastColumn + 1, lastRow) + b.left,
              std::min(GetHexCenterY(lastColumn, lastRow + 1),
                       GetHexCenterY(lastColumn - 1, lastRow + 1)) +
                  b.top};
    // The loop at the end writes to memory without any clipping, so the area must be held within
    // both the requested rectangle and the pixels that may be written.
    part = part.Intersect(rect).Intersect(m_directArea.Offset(m_directOffset.x, m_directOffset.y));
    if (part.IsEmpty()) {
        return {};
    }
    // The pattern, from an even column's hex: a period of two columns and one row.
    const int evenColumn = firstColumn - firstColumn % 2;
    const Point origin = GetHexCenter(evenColumn, firstRow);
    const Point odd{GetHexCenterX(evenColumn + 1, firstRow) - origin.x,
                    GetHexCenterY(evenColumn + 1, firstRow) - origin.y};
    const platform::Size period{GetHexCenterX(evenColumn + 2, firstRow) - origin.x,
                                GetHexCenterY(evenColumn, firstRow + 1) - origin.y};
    if (period.width < 1 || period.height < 1) {
        return {};
    }
    // The remainder of a negative number is negative in C++, so the period is added and taken off
    // again: phase(-3, 64) is 61.
    auto phase = [](int v, int n) { return ((v % n) + n) % n; };
    OutlinePattern& pattern = m_outlinePattern;
    const int width = part.Width();
    // The mask is kept between passes and rebuilt when shape or spacing differ or the area is
    // wider than before. Its width does not shrink, so narrow strips after a full redraw reuse it.
    if (pattern.shape != &inner || pattern.period != period || pattern.odd != odd ||
        pattern.width < width) {
        pattern.shape = &inner;
        pattern.period = period;
        pattern.odd = odd;
        pattern.width = std::max(width, pattern.width);
        // One period more than the width, because a row may be read from any phase on. With a
        // period of 96 and a width of 800, starting at 95 ends at 895, within the 896 entries.
        const auto stride = static_cast<std::size_t>(pattern.width + period.width);
        pattern.rows.assign(stride * static_cast<std::size_t>(period.height), 0);
        // One even and one odd hex make up the period. Parts of their outlines outside it wrap
        // round through phase and stand for the neighbouring hexes.
        for (const Point at : {Point{0, 0}, odd}) {
            for (const Rect& stamp : inner.stamps) {
                for (int y = stamp.top; y < stamp.bottom; ++y) {
                    std::uint32_t* row =
                        pattern.rows.data() +
                        stride * static_cast<std::size_t>(phase(y + at.y, period.height));
                    for (int x = stamp.left; x < stamp.right; ++x) {
                        for (int k = phase(x + at.x, period.width); k < static_cast<int>(stride);
                             k += period.width) {
                            row[k] = ~std::uint32_t{0};
                        }
                    }
                }
            }
        }
    }
    // Row by row, every pixel of the part that the pattern marks takes the colour.
    const auto stride = static_cast<std::size_t>(pattern.width + period.width);
    const std::uint32_t c = color;
    const int from = phase(part.left - origin.x, period.width);
    for (int y = part.top; y < part.bottom; ++y) {
        const std::uint32_t* mask =
            pattern.rows.data() +
            stride * static_cast<std::size_t>(phase(y - origin.y, period.height)) + from;
        platform::Color* out = m_direct->Row(y - m_directOffset.y) + (part.left - m_directOffset.x);
        for (int i = 0; i < width; ++i) {
            // A mask entry is either all ones or zero, so this keeps the old pixel or takes the
            // colour without a branch.
            out[i] = (out[i] & ~mask[i]) | (c & mask[i]);
        }
    }
    return part;
}

// Draws the marked edges of the outlines with the contour pen. There is no test of the map here,
// since DrawTerrain has made it.
void CTerrainWindow::DrawContours(const CHexRange& range) {
    if (!m_showContours) {
        return;
    }
    platform::DrawContext dc = GetSurfaceDC(true, true);
    dc.SetPen(m_contourPen);
    for (int column = range.m_firstColumn; column < range.m_firstColumn + range.m_columnCount;
         ++column) {
        for (int row = range.m_firstRow; row < range.m_firstRow + range.m_rowCount; ++row) {
            const CHexOutline outline = GetOutlinePolyline(column, row);
            for (int i = 0; i + 1 < outline.m_count; ++i) {
                // Flag i belongs to the edge from point i to point i + 1, hence the loop's end one
                // short of the count and the two-point line.
                if (outline.m_edgeFlags[static_cast<std::size_t>(i)]) {
                    dc.Polyline(std::span<const Point>(outline.m_points.data() + i, 2));
                }
            }
            std::array<Point, 2> bottom{};
            bool lower = false;
            // Outlines draw the bottom edge wherever there is one; a contour also needs the lower
            // flag that GetBottomEdge sets.
            if (GetBottomEdge(column, row, bottom, lower) && lower) {
                dc.Polyline(bottom);
            }
        }
    }
}
