/*
 * Builds a thumbnail of the whole map and keeps it in m_overview for later draws. DrawOverview
 * rebuilds it when the requested size differs and otherwise just copies it. A build samples the
 * ground in small blocks, then lays routes and hexside lines over them, with GetThumbnailPoint
 * placing the hexes for both line passes. DrawOverviewWithView adds the view frame and hot spot to
 * the target only, so scrolling needs no rebuild.
 */
#include "display/windows/OverviewWindow.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "display/surfaces/BitmapSurface.h"
#include "engine/HexDirection.h"
#include "engine/HexMap.h"

using platform::Point;
using platform::Rect;

namespace {

// The block each sample fills, and the half-size sheet cells it samples.
constexpr int kBlock = 4;

// Rows of the feature sheet and the patch each terrain gets.
struct Patch {
    int row;
    int width;
    int height;
};

// Returns false and leaves the patch untouched for terrain that shows as bare ground. No patch
// fills its 4 by 4 block, so some ground remains visible beside it.
bool PatchOf(int terrain, Patch& patch) {
    switch (terrain) {
        case kForest:
            patch = {0, 3, 2};
            return true;
        case kOrchard:
            patch = {1, 3, 4};
            return true;
        case kRough:
            patch = {2, 3, 2};
            return true;
        case kMarsh:
            patch = {3, 3, 2};
            return true;
        case kTown:
            patch = {6, 3, 4};
            return true;
        default:
            return false;
    }
}

// The product is formed in 64 bits because 50000 * 50000 would already overflow an int. The result
// is cut towards zero, and a zero denominator gives 0, which covers a map without pixels.
int Scale(int value, int numerator, int denominator) {
    return denominator == 0 ? 0 : static_cast<int>(std::int64_t{value} * numerator / denominator);
}

}  // namespace

COverviewWindow::COverviewWindow(const CHexMap* map, int width, int height)
    : CTerrainWindow(map, width, height) {}

COverviewWindow::~COverviewWindow() = default;

// DrawOverview compares sizes only, so a changed map appears in the thumbnail only after this call
// or a change of size.
void COverviewWindow::FreeOverview() {
    m_overview.reset();
}

// Gives the hex's centre, with even columns half a row lower than odd ones. On a 10 by 10 map in a
// 200 by 100 thumbnail, hex (2, 3) is at x = (400 + 100) / 10 = 50, y = 100 * 4 / 10 = 40, while
// hex (3, 3) is at (70, 35). Map() must not be null here.
Point COverviewWindow::GetThumbnailPoint(int column, int row, int width, int height) const {
    const std::int64_t mapWidth = std::max(1, Map()->GetWidth());
    const std::int64_t mapHeight = std::max(1, Map()->GetHeight());
    const std::int64_t x = (std::int64_t{column} * width + width / 2) / mapWidth;
    const std::int64_t y = column % 2 == 0 ? std::int64_t{height} * (row + 1) / mapHeight
                                           : (std::int64_t{row} * height + height / 2) / mapHeight;
    return {static_cast<int>(x), static_cast<int>(y)};
}

void COverviewWindow::DrawOverview(platform::DrawContext& dc, int width, int height) {
    if (m_overview == nullptr || m_overview->GetWidth() != width ||
        m_overview->GetHeight() != height) {
        BuildOverview(width, height);
    }
    if (m_overview != nullptr && m_overview->HasSurface()) {
        dc.BitBlt({0, 0, width, height}, m_overview->GetSurface(), {0, 0});
    }
}

void COverviewWindow::BuildOverview(int width, int height) {
    // A black thumbnail.
    m_overview = std::make_unique<CBitmapSurface>(width, height);
    // The three passes below use the map and the surface without testing them, so this return is
    // their guard.
    if (!m_overview->HasSurface() || Map() == nullptr) {
        return;
    }
    m_overview->GetDC().FillRect({0, 0, width, height}, platform::kBlack);
    // Over it the ground of each block, then trails and roads, then streams, creeks and
    // embankments.
    DrawGroundBlocks(width, height);
    DrawRouteLines(width, height);
    DrawHexsideLines(width, height);
}

void COverviewWindow::DrawGroundBlocks(int width, int height) {
    const CBitmapSurface* ground = GetLoadedSheet(SheetId::kGround50);
    const CBitmapSurface* features = GetLoadedSheet(SheetId::kFeatures50);
    const CHexMap& map = *Map();
    const Rect bounds{0, 0, width, height};
    // Block column 0 is a lowered one, as even hex columns are. Its top two pixels receive no
    // ground and keep the black fill.
    for (int x = 0; x < width; x += kBlock) {
        // The columns' stagger: every other block column sits 2 pixels lower.
        const int drop = (x / kBlock) % 2 == 0 ? 2 : 0;
        for (int y = 0; y < height; y += kBlock) {
            // Turns the block's corner into a hex: on a map 50 wide in a thumbnail 200 wide, x =
            // 100 is column 25. As x stays below width, the column stays below the map's width.
            const int column = Scale(x, map.GetWidth(), width);
            const int row = Scale(y, map.GetHeight(), height);
            const int terrain = map.GetTerrain(column, row);
            const int v = HexVariant(column, row, 6);
            // The last block row would reach past the thumbnail: it is cut at its edge.
            const Rect block = Rect::FromSize(x, y + drop, kBlock, kBlock).Intersect(bounds);
            if (block.IsEmpty()) {
                continue;
            }
            const CBitmapSurface* sheet = ground;
            // The variant steps 19 pixels across the sheet and the point lies about halfway into
            // the step: variants 0, 1 and 2 sample x = 9, 28 and 47. Rows are 16 pixels apart and
            // sampled 8 down.
            Point sample{(v * 38 + 19) / 2, GroundRow2D(column, row) * 16 + 8};
            if (terrain == kBlocked) {
                sheet = features;
                // Blocked hexes use one fixed sample, whatever their variant.
                sample = {9, 217};
            } else if (terrain == kWater) {
                sheet = features;
                sample = {(v * 36 + 18) / 2, 112};
            }
            // Without its sheet the block stays black, and the rest of the thumbnail is still
            // drawn.
            if (sheet != nullptr) {
                m_overview->BlitIntoAt(block, *sheet, sample, false);
            }
            Patch patch{};
            if (features != nullptr && PatchOf(terrain, patch)) {
                // The patch shares the block's top left corner, so a 3 by 2 patch leaves the right
                // column and the two lower rows as ground.
                const Rect patchRect =
                    Rect::FromSize(x, y + drop, patch.width, patch.height).Intersect(bounds);
                if (!patchRect.IsEmpty()) {
                    m_overview->BlitIntoAt(patchRect, *features,
                                           {(v * 36 + 18) / 2, patch.row * 15 + 7}, true);
                }
            }
        }
    }
}

void COverviewWindow::DrawRouteLines(int width, int height) {
    const CHexMap& map = *Map();
    platform::DrawContext dc = m_overview->GetDC();
    const struct {
        int feature;
        platform::Color colour;
    } routes[] = {{kTrail, platform::Rgb(128, 128, 128)}, {kRoad, platform::Rgb(206, 148, 90)}};
    // Trails come first, so a road covers a trail that joins the same two hexes.
    for (const auto& route : routes) {
        dc.SetPen(platform::Pen::Solid(route.colour, 1));
        for (int column = 0; column < map.GetWidth(); ++column) {
            for (int row = 0; row < map.GetHeight(); ++row) {
                const CHexDirection set = map.GetHexsides(column, row, route.feature);
                // Three of the six directions suffice: the other three are the same links seen
                // from the neighbouring hex, and would draw each line twice.
                for (int d : {CHexDirection::kTop, CHexDirection::kUpperRight,
                              CHexDirection::kLowerRight}) {
                    CHexLocation n;
                    // GetNeighbour fills n, so n may be read only when it succeeds. A route
                    // leading off the map draws nothing.
                    if (CHexDirection(d).IsIn(set) && map.GetNeighbour(d, column, row, n)) {
                        dc.MoveTo(GetThumbnailPoint(column, row, width, height));
                        dc.LineTo(GetThumbnailPoint(n.m_column, n.m_row, width, height));
                    }
                }
            }
        }
    }
}

void COverviewWindow::DrawHexsideLines(int width, int height) {
    const CHexMap& map = *Map();
    platform::DrawContext dc = m_overview->GetDC();
    // Half a hex's height in thumbnail pixels: 100 high with 10 rows gives 5. With 60 rows it is
    // 100 / 120 = 0, and the lines below become level.
    const int e = height / (2 * std::max(1, map.GetHeight()));
    // Draws with whichever pen is selected in dc, so each call needs its SetPen first.
    auto draw = [&](int feature, std::initializer_list<int> sides) {
        for (int column = 0; column < map.GetWidth(); ++column) {
            for (int row = 0; row < map.GetHeight(); ++row) {
                const CHexDirection set = map.GetHexsides(column, row, feature);
                const Point at = GetThumbnailPoint(column, row, width, height);
                for (int d : sides) {
                    CHexLocation n;
                    if (!CHexDirection(d).IsIn(set) || !map.GetNeighbour(d, column, row, n)) {
                        continue;
                    }
                    const bool upper =
                        d == CHexDirection::kUpperRight || d == CHexDirection::kUpperLeft;
                    const Point other = GetThumbnailPoint(n.m_column, n.m_row, width, height);
                    // The slanted side runs from above or below this hex's centre to the
                    // neighbour's x at this hex's centre height. With hex (2, 3) at (50, 40), e =
                    // 5 and the upper right neighbour at x = 70, the line goes from (50, 35) to
                    // (70, 40).
                    dc.MoveTo({at.x, upper ? at.y - e : at.y + e});
                    dc.LineTo({other.x, at.y});
                }
            }
        }
    };
    dc.SetPen(platform::Pen::Solid(platform::Rgb(66, 173, 206), 1));
    draw(kStream, {CHexDirection::kUpperRight, CHexDirection::kLowerRight});
    dc.SetPen(platform::Pen::Solid(platform::Rgb(0, 107, 148), 1));
    draw(kCreek, {CHexDirection::kUpperRight, CHexDirection::kLowerRight});
    dc.SetPen(platform::Pen::Solid(platform::Rgb(148, 82, 41), 2));
    // Embankments are read from the left-hand sides too, so one flagged only there still shows.
    // Streams and creeks count on the right-hand sides alone.
    draw(kEmbank, {CHexDirection::kUpperRight, CHexDirection::kLowerRight,
                   CHexDirection::kUpperLeft, CHexDirection::kLowerLeft});
}

void COverviewWindow::DrawOverviewWithView(platform::DrawContext& dc, int width, int height) {
    DrawOverview(dc, width, height);
    const int mapWidth = GetMapPixelWidth();
    const int mapHeight = GetMapPixelHeight();
    // Pairs with the Restore at the end, which gives the caller back its own pen and brush.
    const int saved = dc.Save();
    // Rectangle fills its inside with the current brush, so any other brush would hide the
    // thumbnail under the frames.
    dc.SetBrush(platform::Brush::Hollow());
    // The visible area.
    const Rect view = GetViewRect();
    dc.SetPen(platform::Pen::Solid(platform::Rgb(255, 255, 0), 3));
    // Map pixels are reduced to thumbnail pixels: a view starting at 400 on a map 2000 wide begins
    // at 40 in a thumbnail 200 wide.
    dc.Rectangle({Scale(view.left, width, mapWidth), Scale(view.top, height, mapHeight),
                  Scale(view.right, width, mapWidth), Scale(view.bottom, height, mapHeight)});
    // The hot spot.
    const CHexLocation hot = GetHotSpot();
    const Point centre = GetHexCenter(hot.m_column, hot.m_row);
    const int x = Scale(centre.x, width, mapWidth);
    const int y = Scale(centre.y, height, mapHeight);
    dc.SetPen(platform::Pen::Solid(platform::Rgb(255, 0, 0), 2));
    // The box is built around the scaled centre with a fixed reach of 3 pixels, so it stays
    // visible however small a hex becomes.
    dc.Rectangle({x - 3, y - 3, x + 3, y + 3});
    dc.Restore(saved);
}
