// "Sides1.bmp": the organisation tree's images, ten 18-pixel pictograms on white (the tree's
// transparent colour): the four organisation levels as flags of falling rank, a leader's hat,
// crossed muskets for a unit, a supply wagon, a gun, then the two sides' colours.
#include <filesystem>
#include <string>
#include <vector>

#include "display/surfaces/DibImage.h"
#include "platform/draw/DrawContext.h"
#include "tools/AssetRegistry.h"
#include "tools/drawing/Palette.h"
#include "tools/painters/SidesPainter.h"

namespace {

using platform::Point;
using platform::Rgb;

constexpr int kImage = 18;
constexpr int kImages = 10;

constexpr platform::Color kGold = Rgb(214, 172, 58);
constexpr platform::Color kGreen = Rgb(72, 124, 70);
constexpr platform::Color kOrange = Rgb(206, 124, 44);
constexpr platform::Color kPurple = Rgb(140, 62, 118);
constexpr platform::Color kWood = Rgb(138, 94, 52);
constexpr platform::Color kIron = Rgb(72, 72, 80);
constexpr platform::Color kCanvas = Rgb(226, 214, 182);
constexpr platform::Color kBlue = Rgb(36, 66, 150);
constexpr platform::Color kRed = Rgb(188, 38, 38);
constexpr platform::Color kStar = Rgb(246, 240, 214);  // never the white of the background

// Draws in the coordinates of one 18-pixel image.
class Pictogram {
public:
    Pictogram(platform::DrawContext& dc, int index) : m_dc(dc), m_x(index * kImage) {}

    void Polygon(std::vector<Point> points, platform::Color fill) {
        for (Point& p : points) {
            p.x += m_x;
        }
        m_dc.SetPen(platform::Pen::Solid(art::kInk));
        m_dc.SetBrush(platform::Brush::Solid(fill));
        m_dc.Polygon(points);
    }
    void Box(int left, int top, int right, int bottom, platform::Color fill) {
        m_dc.SetPen(platform::Pen::Solid(art::kInk));
        m_dc.SetBrush(platform::Brush::Solid(fill));
        m_dc.Rectangle({m_x + left, top, m_x + right, bottom});
    }
    void Oval(int left, int top, int right, int bottom, platform::Color fill) {
        m_dc.SetPen(platform::Pen::Solid(art::kInk));
        m_dc.SetBrush(platform::Brush::Solid(fill));
        m_dc.Ellipse({m_x + left, top, m_x + right, bottom});
    }
    void Line(Point from, Point to, platform::Color color, int width) {
        m_dc.SetPen(platform::Pen::Solid(color, width));
        m_dc.MoveTo({m_x + from.x, from.y});
        m_dc.LineTo({m_x + to.x, to.y});
    }
    // A flag pole with its finial; flags hang from x = 5.
    void Pole() {
        Line({3, 2}, {3, 17}, art::kInk, 2);
        Box(2, 0, 5, 2, kGold);
    }

private:
    platform::DrawContext& m_dc;
    int m_x;
};

}  // namespace

platform::Surface PaintSidePictograms(platform::Color side0, platform::Color side1) {
    platform::Surface strip(kImage * kImages, kImage, platform::kWhite);
    platform::DrawContext dc(strip);
    {
        Pictogram army(dc, 0);  // a large swallow-tailed standard
        army.Pole();
        army.Polygon({{5, 2}, {17, 2}, {13, 6}, {17, 11}, {5, 11}}, kGold);
    }
    {
        Pictogram division(dc, 1);  // a square colour
        division.Pole();
        division.Box(5, 2, 16, 11, kGreen);
    }
    {
        Pictogram brigade(dc, 2);  // a triangular pennant
        brigade.Pole();
        brigade.Polygon({{5, 2}, {16, 6}, {5, 10}}, kOrange);
    }
    {
        Pictogram regiment(dc, 3);  // a small guidon
        regiment.Pole();
        regiment.Polygon({{5, 3}, {12, 3}, {10, 6}, {12, 9}, {5, 9}}, kPurple);
    }
    {
        Pictogram leader(dc, 4);  // a bicorne hat with its cockade
        leader.Polygon({{1, 12}, {5, 6}, {9, 4}, {13, 6}, {17, 12}, {9, 14}}, art::kInk);
        leader.Oval(7, 7, 12, 12, kGold);
    }
    {
        Pictogram unit(dc, 5);  // crossed muskets with bayonets
        unit.Line({3, 16}, {13, 4}, kWood, 2);
        unit.Line({15, 16}, {5, 4}, kWood, 2);
        unit.Line({13, 4}, {16, 1}, kIron, 1);
        unit.Line({5, 4}, {2, 1}, kIron, 1);
    }
    {
        Pictogram wagon(dc, 6);  // a covered wagon
        wagon.Oval(3, 2, 16, 12, kCanvas);
        wagon.Box(2, 8, 17, 13, kWood);
        wagon.Oval(3, 11, 8, 16, kIron);
        wagon.Oval(11, 11, 16, 16, kIron);
    }
    {
        Pictogram gun(dc, 7);  // a field gun on its carriage
        gun.Line({10, 12}, {17, 16}, kWood, 2);
        gun.Polygon({{1, 7}, {14, 8}, {14, 11}, {1, 10}}, kIron);
        gun.Oval(5, 8, 13, 16, kWood);
    }
    {
        Pictogram american(dc, 8);  // a blue colour with a star
        american.Pole();
        american.Box(5, 2, 17, 12, side0);
        american.Line({11, 4}, {11, 10}, kStar, 1);
        american.Line({8, 7}, {14, 7}, kStar, 1);
        american.Line({9, 5}, {13, 9}, kStar, 1);
        american.Line({13, 5}, {9, 9}, kStar, 1);
    }
    {
        Pictogram british(dc, 9);  // a red colour
        british.Pole();
        british.Box(5, 2, 17, 12, side1);
        british.Line({5, 7}, {16, 7}, kStar, 1);
    }
    return strip;
}

namespace {

std::string WriteSides(const std::string& folder) {
    const std::filesystem::path path = std::filesystem::path(folder) / "Sides1.bmp";
    if (!CDibImage::FromSurface(PaintSidePictograms(kBlue, kRed)).Write(path.string())) {
        return "Cannot write " + path.string();
    }
    return {};
}

const bool kRegistered = RegisterAssetFamily({"Sides1", &WriteSides});

}  // namespace
