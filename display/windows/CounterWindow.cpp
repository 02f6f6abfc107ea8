/*
 * Keeps the selection flags of the hot-spot hex and draws the markers of the whole-map thumbnail.
 * The hot-spot methods here settle the flags first and only then hand the new hex to the base
 * window, so that a redraw already reads the right ones. The flags are bare stack positions with
 * no hex of their own; IsSelected ties them to the current hot spot. OnCreate must have run before
 * routed infantry are drawn, since their row is read from the sheet there.
 */
#include "display/windows/CounterWindow.h"

#include <cstdint>

#include "ai/Battle.h"
#include "display/surfaces/BitmapSurface.h"

using platform::Point;
using platform::Rect;

namespace {

// Figure sheet 2's cell height at full size.
constexpr int kInfantryCellHeight = 50;

}  // namespace

CCounterWindow::CCounterWindow(const CBattle* battle, int width, int height)
    : CHighlightWindow(battle, width, height) {}

CCounterWindow::~CCounterWindow() = default;

bool CCounterWindow::OnCreate() {
    if (!CHighlightWindow::OnCreate()) {
        return false;
    }
    // The routed infantry stand in the last row of figure sheet 2.
    const CBitmapSurface* sheet = GetFigureSheetOfSize(0, 2);
    // Whole cells only: a sheet 500 pixels high has 10 rows, so the routed row is 9. Without a
    // sheet the row is 0.
    const int rows = sheet != nullptr ? sheet->GetHeight() / kInfantryCellHeight : 0;
    m_routedRow = rows > 0 ? rows - 1 : 0;
    return true;
}

// --- Selection and hot spot ---

void CCounterWindow::StoreSelection(std::span<const int> positions) {
    ClearSelectedUnits();
    for (int position : positions) {
        // Positions outside 0 to 7 are dropped: {0, 3, 9} selects 0 and 3. An empty span leaves
        // nothing selected.
        if (position >= 0 && position < kSelectableUnits) {
            m_selected[static_cast<std::size_t>(position)] = 1;
        }
    }
}

void CCounterWindow::SetSelectedUnits(std::span<const int> positions) {
    StoreSelection(positions);
    // The selection shows only in the choice of base cell, so without bases a redraw would change
    // nothing.
    if (Is3D() && AreBasesShown()) {
        const CHexLocation hot = GetHotSpot();
        RedrawHex(hot.m_column, hot.m_row);
    }
}

void CCounterWindow::ClearSelectedUnits() {
    m_selected.fill(0);
}

bool CCounterWindow::IsSelected(int position, int column, int row) const {
    // The range is tested before the array is indexed: the ninth unit of a tall stack counts as
    // unselected.
    return GetHotSpot() == CHexLocation(column, row) && position >= 0 &&
           position < kSelectableUnits && m_selected[static_cast<std::size_t>(position)] != 0;
}

void CCounterWindow::MoveHotSpot(int column, int row) {
    ClearSelectedUnits();
    CHighlightWindow::MoveHotSpot(column, row);
}

void CCounterWindow::SetHotSpotQuiet(int column, int row) {
    ClearSelectedUnits();
    SetHotSpot(column, row);
}

void CCounterWindow::MoveHotSpotSelecting(int column, int row, std::span<const int> positions) {
    StoreSelection(positions);
    // Calls the base class by name: this class's own MoveHotSpot would clear the flags just
    // stored.
    CHighlightWindow::MoveHotSpot(column, row);
}

void CCounterWindow::SetHotSpotSelectingQuiet(int column, int row, std::span<const int> positions) {
    StoreSelection(positions);
    SetHotSpot(column, row);
}

// --- The whole-map thumbnail ---

void CCounterWindow::DrawOverviewMarker(platform::DrawContext& dc, Point at, platform::Size size,
                                        bool outlined, platform::Color colour) {
    const Rect marker =
        Rect::FromSize(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
    if (outlined) {
        dc.SetBrush(platform::Brush::Solid(colour));
        dc.Rectangle(marker);
    } else {
        dc.FillRect(marker, colour);
    }
}

void CCounterWindow::DrawOverview(platform::DrawContext& dc, int width, int height) {
    // The terrain thumbnail.
    CHighlightWindow::DrawOverview(dc, width, height);
    const CBattle& b = *GetBattle();
    const int columns = b.m_map.GetWidth();
    const int rows = b.m_map.GetHeight();
    const std::int64_t pixelWidth = GetMapPixelWidth();
    const std::int64_t pixelHeight = GetMapPixelHeight();
    // Both pairs are divisors below, so an empty map ends here with the terrain alone.
    if (columns <= 0 || rows <= 0 || pixelWidth <= 0 || pixelHeight <= 0) {
        return;
    }
    // Outlined blocks where hexes are wide enough, small squares otherwise.
    const bool outlined = width / columns >= 5;
    const platform::Size size =
        outlined ? platform::Size{width / columns + 1, height / rows + 1} : platform::Size{6, 6};
    auto at = [&](int column, int row) {
        const Point centre = GetHexCenter(column, row);
        // Multiplies before dividing, in 64 bits so that the product cannot overflow: a centre at
        // 2000 on a map 8000 pixels wide lands at 50 on a thumbnail 200 wide.
        return Point{static_cast<int>(width * std::int64_t{centre.x} / pixelWidth),
                     static_cast<int>(height * std::int64_t{centre.y} / pixelHeight)};
    };
    // The armies.
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const int side = b.GetOccupyingSide(column, row);
            if (side != -1 &&
                (b.HexHasVisibleUnits(column, row) || b.HasSuspectedUnits(column, row))) {
                DrawOverviewMarker(dc, at(column, row), size, outlined,
                                   side == 0 ? platform::Rgb(0, 0, 255) : platform::Rgb(255, 0, 0));
            }
        }
    }
    // The held objectives.
    if (!AreObjectivesShown()) {
        return;
    }
    // A second pass, so that a yellow marker covers the army's marker on the same hex.
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            if (b.m_objectives.Get(column, row, CObjective()).m_owner != -1) {
                DrawOverviewMarker(dc, at(column, row), size, outlined, platform::Rgb(255, 255, 0));
            }
        }
    }
}
