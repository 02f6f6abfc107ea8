// The game's program icons "ProgramIconLg.bmp" (32 x 32) and "ProgramIconSm.bmp" (16 x 16): a
// regimental colour on its staff, over the magenta of the corner pixel, which the frame keys out;
// and the same design drawn at the desktop's larger sizes.
#include <filesystem>
#include <string>
#include <vector>

#include "display/surfaces/DibImage.h"
#include "platform/draw/DrawContext.h"
#include "tools/AssetRegistry.h"
#include "tools/drawing/IconCanvas.h"

namespace {

using platform::Color;
using platform::Point;
using platform::Rgb;

constexpr Color kKey = Rgb(255, 0, 255);
constexpr Color kStaff = Rgb(112, 72, 36);
constexpr Color kStaffLight = Rgb(168, 120, 64);
constexpr Color kGold = Rgb(232, 184, 48);
constexpr Color kField = Rgb(176, 28, 36);
constexpr Color kFieldShade = Rgb(124, 16, 24);
constexpr Color kCanton = Rgb(28, 44, 120);
constexpr Color kCross = Rgb(244, 240, 228);
constexpr Color kInk = Rgb(32, 20, 12);

// Points given on a 32-pixel grid, scaled to the icon's size.
struct Grid {
    int size;
    Point operator()(int x, int y) const { return {x * size / 32, y * size / 32}; }
    int operator()(int v) const { return v * size / 32; }
};

void FillPolygon(platform::DrawContext& dc, std::vector<Point> points, Color fill, Color edge) {
    dc.SetBrush(platform::Brush::Solid(fill));
    dc.SetPen(platform::Pen::Solid(edge));
    dc.Polygon(points);
}

void Line(platform::DrawContext& dc, Point from, Point to, Color c, int width) {
    dc.SetPen(platform::Pen::Solid(c, width));
    dc.MoveTo(from);
    dc.LineTo(to);
}

platform::Surface PaintIcon(int size) {
    platform::Surface s(size, size, kKey);
    platform::DrawContext dc(s);
    const Grid g{size};
    const bool large = size >= 32;
    // The staff, with a light edge, and its gilt spear point.
    Line(dc, g(7, 6), g(7, 31), kStaff, large ? 3 : 2);
    if (large) {
        Line(dc, g(6, 7), g(6, 30), kStaffLight, 1);
    }
    FillPolygon(dc, {g(7, 1), g(9, 5), g(7, 7), g(5, 5)}, kGold, kInk);
    // The colour, flying with a fold along its lower edge.
    FillPolygon(dc, {g(9, 6), g(19, 5), g(30, 7), g(29, 14), g(30, 21), g(19, 19), g(9, 21)},
                kField, kInk);
    FillPolygon(dc, {g(19, 5), g(30, 7), g(29, 14), g(30, 21), g(19, 19), g(22, 13)}, kFieldShade,
                kInk);
    // The canton with its cross, next to the staff.
    const platform::Rect canton{g(10), g(7), g(18), g(14)};
    dc.FillRect(canton, kCanton);
    Line(dc, {canton.left, (canton.top + canton.bottom) / 2},
         {canton.right - 1, (canton.top + canton.bottom) / 2}, kCross, 1);
    Line(dc, {(canton.left + canton.right) / 2, canton.top},
         {(canton.left + canton.right) / 2, canton.bottom - 1}, kCross, 1);
    // The gold cords hanging from the head of the staff.
    Line(dc, g(8, 7), g(11, 25), kGold, 1);
    if (large) {
        FillPolygon(dc, {g(10, 25), g(12, 25), g(12, 28), g(10, 28)}, kGold, kGold);
    }
    return s;
}

// The design above for the desktop's larger sizes: strokes as wide as the 32-pixel icon's, scaled.
platform::Surface PaintLargeIcon(int size) {
    art::IconCanvas c(size, kKey);
    constexpr double kEdge = 0.6;
    c.Stroke({{7, 6}, {7, 31}}, 3, kStaff);
    c.Stroke({{6, 7}, {6, 30}}, 0.8, kStaffLight);
    c.Polygon({{7, 1}, {9, 5}, {7, 7}, {5, 5}}, kGold, kInk, kEdge);
    c.Polygon({{9, 6}, {19, 5}, {30, 7}, {29, 14}, {30, 21}, {19, 19}, {9, 21}}, kField, kInk,
              kEdge);
    c.Polygon({{19, 5}, {30, 7}, {29, 14}, {30, 21}, {19, 19}, {22, 13}}, kFieldShade, kInk, kEdge);
    c.Box({10, 7}, {18, 14}, kCanton, kCanton, 0);
    c.Stroke({{10, 10.5}, {18, 10.5}}, 1, kCross);
    c.Stroke({{14, 7}, {14, 14}}, 1, kCross);
    c.Stroke({{8, 7}, {11, 25}}, 0.8, kGold);
    c.Box({10, 25}, {12, 28}, kGold, kInk, 0.3);
    return c.Picture();
}

platform::Surface PaintSizedIcon(int size) {
    return size <= 32 ? PaintIcon(size) : PaintLargeIcon(size);
}

std::string WriteIcons(const std::string& folder) {
    for (const auto& [name, size] :
         {std::pair{"ProgramIconLg.bmp", 32}, std::pair{"ProgramIconSm.bmp", 16}}) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        if (!CDibImage::FromSurface(PaintIcon(size)).Write(path.string())) {
            return "Cannot write " + path.string();
        }
    }
    return {};
}

const bool kRegistered = RegisterAssetFamily({"Program icons", &WriteIcons}) &&
                         RegisterDesktopIcon({"vondra", &PaintSizedIcon});

}  // namespace
