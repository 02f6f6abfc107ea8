// The campaign editor's pictures: the toolbar's eleven 20-pixel buttons, one strip of ten
// 15 x 12 tree icons per game row, and the program icon (a road forking on a scroll) at 32 and
// 16 pixels. Toolbar and strips are drawn on white, the mask colour the editor gives them, so no
// stroke uses pure white; the icons are keyed.
#include <utility>
#include <vector>

#include "display/sheets/SheetLayout.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Region.h"
#include "tools/AssetRegistry.h"
#include "tools/drawing/Canvas.h"
#include "tools/drawing/CellPad.h"
#include "tools/drawing/IconCanvas.h"
#include "tools/drawing/Palette.h"

namespace {

using platform::Color;
using platform::Point;
using platform::Rgb;

constexpr Color kPaper = Rgb(246, 240, 220);
constexpr Color kParchment = Rgb(226, 204, 150);
constexpr Color kParchmentDark = Rgb(184, 150, 96);
constexpr Color kLeather = Rgb(150, 92, 48);
constexpr Color kLeatherDark = Rgb(104, 60, 30);
constexpr Color kWax = Rgb(184, 30, 34);
constexpr Color kGreen = Rgb(44, 140, 60);
constexpr Color kCrossRed = Rgb(200, 36, 36);
constexpr Color kArrowBlue = Rgb(44, 88, 170);
constexpr Color kPost = Rgb(128, 84, 44);
constexpr Color kBoard = Rgb(214, 170, 96);
constexpr Color kRoadBrown = Rgb(170, 116, 62);
constexpr Color kIconRoad = Rgb(120, 70, 34);  // darker, to stand out on the parchment
constexpr Color kSteel = Rgb(120, 124, 136);
constexpr Color kGold = Rgb(214, 172, 58);
constexpr Color kQuill = Rgb(236, 232, 214);
constexpr Color kLoopPurple = Rgb(130, 50, 140);
constexpr Color kHelpBlue = Rgb(30, 70, 160);

using Pad = art::CellPad;

// --- Toolbar --------------------------------------------------------------------------------

void NewSheet(Pad& p) {
    // The page is drawn with its corner already cut off, and the folded flap then fills the
    // triangle beside the cut.
    p.Polygon({{4, 2}, {12, 2}, {16, 6}, {16, 18}, {4, 18}}, kPaper);
    p.Polygon({{12, 2}, {12, 6}, {16, 6}}, kParchment);
    for (int y = 9; y <= 15; y += 3) {
        p.Line({{7, y}, {13, y}}, kSteel);
    }
}

void OpenCase(Pad& p) {
    // The lid stands open behind the case, a sheet showing between them.
    p.Polygon({{3, 4}, {15, 2}, {16, 9}, {4, 10}}, kLeatherDark);
    p.Polygon({{6, 6}, {14, 5}, {14, 11}, {6, 11}}, kPaper);
    // The front goes on after the lid and the sheet, hiding the sheet's lower edge so that it
    // seems to stand inside the case.
    p.Box(2, 10, 18, 18, kLeather);
    p.Fill(9, 12, 12, 15, kGold);
}

void SealedLetter(Pad& p) {
    p.Box(2, 5, 18, 16, kPaper);
    p.Line({{2, 5}, {10, 11}, {17, 5}}, art::kInk);
    p.Oval(7, 8, 13, 14, kWax, kWax);
    p.Dot(10, 11, Rgb(120, 16, 20));
}

void Add(Pad& p) {
    p.Polygon({{8, 3},
               {12, 3},
               {12, 8},
               {17, 8},
               {17, 12},
               {12, 12},
               {12, 17},
               {8, 17},
               {8, 12},
               {3, 12},
               {3, 8},
               {8, 8}},
              kGreen);
}

void Quill(Pad& p) {
    // A feather laid from the top right down to its nib, with an ink line beside it.
    p.Polygon({{17, 1}, {13, 4}, {8, 10}, {5, 14}, {7, 14}, {12, 10}, {16, 5}}, kQuill);
    // The shaft must follow the feather, which would otherwise cover it. The thicker stroke after
    // it carries the line on past the feather as the nib.
    p.Line({{17, 1}, {5, 14}}, art::kInk);
    p.Line({{5, 14}, {3, 17}}, art::kInk, 2);
    p.Line({{2, 18}, {14, 18}}, kArrowBlue);
}

void Cross(Pad& p) {
    p.Line({{4, 4}, {15, 15}}, kCrossRed, 3);
    p.Line({{15, 4}, {4, 15}}, kCrossRed, 3);
}

void Arrow(Pad& p, bool up) {
    std::vector<Point> points = {{10, 2}, {17, 9}, {13, 9}, {13, 17}, {7, 17}, {7, 9}, {3, 9}};
    if (!up) {
        for (Point& q : points) {
            // Mirrors the points within rows 2 to 17: the tip goes from 2 to 17 and the tail from
            // 17 to 2, so both arrows fill the same rows of their buttons.
            q.y = 19 - q.y;
        }
    }
    p.Polygon(points, kArrowBlue);
}

void Signpost(Pad& p) {
    // The post comes first so that both boards lie across it.
    p.Box(9, 3, 11, 19, kPost);
    p.Polygon({{3, 4}, {14, 4}, {17, 7}, {14, 10}, {3, 10}}, kBoard);
    p.Polygon({{17, 11}, {6, 11}, {3, 14}, {6, 17}, {17, 17}}, kBoard);
}

void ForkedRoad(Pad& p) {
    // Stem and arms are one polygon with its notch at (10, 8), so no outline cuts across the fork
    // as it would with separate strokes.
    p.Polygon({{8, 19}, {12, 19}, {12, 11}, {18, 3}, {15, 1}, {10, 8}, {5, 1}, {2, 3}, {8, 11}},
              kRoadBrown, Rgb(98, 62, 34));
    p.Line({{10, 18}, {10, 14}}, kGold);
}

void QuestionMark(Pad& p) {
    p.Line({{5, 6}, {7, 3}, {10, 2}, {13, 3}, {15, 6}, {14, 9}, {10, 11}, {10, 13}}, kHelpBlue, 3);
    p.Box(9, 15, 12, 18, kHelpBlue, kHelpBlue);
}

platform::Surface PaintToolbar(SheetId sheet, bool) {
    platform::Surface s = art::BlankSheet(sheet);
    platform::DrawContext dc(s);
    using Painter = void (*)(Pad&);
    // The position in this table is the cell's index in the sheet. The loop below takes its count
    // from the sheet's layout, so a button added or moved there needs the same change here, or it
    // would read the wrong entry or run past the end. The two lambdas capture nothing, which lets
    // them convert to plain function pointers.
    const Painter painters[] = {&NewSheet,
                                &OpenCase,
                                &SealedLetter,
                                &Add,
                                &Quill,
                                &Cross,
                                [](Pad& p) { Arrow(p, true); },
                                [](Pad& p) { Arrow(p, false); },
                                &Signpost,
                                &ForkedRoad,
                                &QuestionMark};
    for (int i = 0; i < SheetCellCount(sheet); ++i) {
        Pad pad(dc, CellRect(sheet, i));
        painters[i](pad);
    }
    return s;
}

// --- Tree icons -----------------------------------------------------------------------------

void Flag(Pad& p, Color color) {
    p.Line({{3, 1}, {3, 11}}, art::kInk);
    p.Polygon({{4, 1}, {12, 1}, {10, 4}, {12, 7}, {4, 7}}, color);
}

void Matrix(Pad& p) {
    p.Box(2, 1, 13, 11, kPaper);
    p.Line({{2, 4}, {12, 4}}, art::kInk);
    p.Line({{6, 1}, {6, 10}}, art::kInk);
    // Only one square is filled, below the heading row and right of the heading column, so that
    // the grid reads as a table with an entry picked out.
    p.Fill(8, 6, 11, 9, kSteel);
}

void BranchIcon(Pad& p) {
    p.Polygon({{6, 11}, {8, 11}, {8, 7}, {12, 2}, {11, 1}, {7, 5}, {3, 1}, {2, 2}, {6, 7}},
              kRoadBrown, Rgb(98, 62, 34));
}

void TerminalIcon(Pad& p) {
    // A road that ends at a bar.
    p.Box(6, 4, 9, 12, kRoadBrown, Rgb(98, 62, 34));
    p.Box(2, 1, 13, 4, art::kInk, art::kInk);
}

void ChoiceIcon(Pad& p) {
    p.Polygon({{7, 1}, {12, 6}, {7, 11}, {2, 6}}, kGold);
}

void OutcomeIcon(Pad& p) {
    // Crossed sabres.
    p.Line({{2, 10}, {12, 1}}, kSteel, 2);
    p.Line({{12, 10}, {2, 1}}, kSteel, 2);
    // The short gold strokes cross the blades near their lower ends and turn two plain lines into
    // sabres with hilts.
    p.Line({{1, 7}, {5, 11}}, kGold);
    p.Line({{13, 7}, {9, 11}}, kGold);
}

void ResultIcon(Pad& p) {
    p.Box(3, 1, 12, 11, kPaper);
    p.Line({{5, 4}, {10, 4}}, art::kInk);
    p.Line({{5, 7}, {10, 7}}, art::kInk);
}

void LoopIcon(Pad& p) {
    p.Ring(2, 2, 13, 11, kLoopPurple, 2);
    // The arrowhead is laid over the ring's upper right after the ring, so that the ring reads as
    // a turning arrow.
    p.Polygon({{10, 0}, {14, 3}, {9, 5}}, kLoopPurple, kLoopPurple);
}

platform::Surface PaintIconStrip(SheetId sheet, bool) {
    // The row is the sheet's distance from the first strip, so the strips' ids must follow one
    // another in row order. It also indexes `kRowSides`, which has five entries; a sixth strip
    // needs a sixth pair of colours.
    const int row = static_cast<int>(sheet) - static_cast<int>(SheetId::kCampaignIcons0);
    const art::SideColours& sides = art::kRowSides[row];
    platform::Surface s = art::BlankSheet(sheet);
    platform::DrawContext dc(s);
    // Cell 0 stays white.
    {
        // The flags are drawn apart from the table below because they take a colour, which its
        // painters have no parameter for.
        Pad p(dc, CellRect(sheet, 1));
        Flag(p, sides.side[0]);
    }
    {
        Pad p(dc, CellRect(sheet, 2));
        Flag(p, sides.side[1]);
    }
    using Painter = void (*)(Pad&);
    const Painter painters[] = {&Matrix,      &BranchIcon, &TerminalIcon, &ChoiceIcon,
                                &OutcomeIcon, &ResultIcon, &LoopIcon};
    // Entry `i` goes to cell `i` + 3, after the blank cell and the two flags, so the seven entries
    // fill cells 3 to 9. The count is written out and must change together with the table.
    for (int i = 0; i < 7; ++i) {
        Pad p(dc, CellRect(sheet, i + 3));
        painters[i](p);
    }
    return s;
}

// --- Program icon ---------------------------------------------------------------------------

// A scroll with rolled ends and a road forking on it, drawn for a square of `n` pixels.
platform::Surface PaintProgramIcon(SheetId sheet, bool) {
    platform::Surface s = art::BlankSheet(sheet);
    platform::DrawContext dc(s);
    Pad p(dc, CellRect(sheet, 0));
    const int n = SheetSize(sheet).width;
    // Scales a coordinate of the 32-pixel design to the sheet and rounds down: at 16 pixels 27
    // becomes 13 and 25 becomes 12. At 32 pixels the numbers stay as they are.
    const auto at = [n](int v32) { return v32 * n / 32; };
    // The sheet and its two rolls.
    p.Box(at(5), at(4), at(27), at(28), kParchment);
    // The rolls follow the sheet and cover its top and bottom edges: it spans rows 4 to 28, and
    // they span 1 to 7 and 25 to 31.
    p.Oval(at(3), at(1), at(29), at(7), kParchmentDark);
    p.Oval(at(3), at(25), at(29), at(31), kParchmentDark);
    // The road: one way in from the bottom, two out at the top.
    const int w = n >= 32 ? 3 : 2;
    // Both passes draw the same stem from (16, 25) to (16, 16) and part only there, which keeps
    // the fork free of a gap.
    for (const auto& [x, y] : {std::pair{9, 8}, std::pair{23, 8}}) {
        p.Line({{at(16), at(25)}, {at(16), at(16)}, {at(x), at(y)}}, kIconRoad, w);
    }
    // Left out of the small icon: at 16 pixels the board's rows 13, 14 and 15 would shrink to 6, 7
    // and 7, too few to show a shape.
    if (n >= 32) {
        // A signpost at the fork.
        p.Line({{at(20), at(21)}, {at(20), at(14)}}, kPost);
        p.Polygon({{at(18), at(13)},
                   {at(24), at(13)},
                   {at(25), at(14)},
                   {at(24), at(15)},
                   {at(18), at(15)}},
                  kBoard);
    }
    return s;
}

// The same design at the desktop's sizes: the sheets' own below 33 pixels, drawn anew above.
platform::Surface PaintDesktopIcon(int size) {
    // The sizes are read from the layout, so these two tests keep matching the sheets if their
    // sizes change there.
    if (size == SheetSize(SheetId::kCampeditIconLg).width) {
        return PaintProgramIcon(SheetId::kCampeditIconLg, false);
    }
    if (size == SheetSize(SheetId::kCampeditIconSm).width) {
        return PaintProgramIcon(SheetId::kCampeditIconSm, false);
    }
    // Repeats the shapes of PaintProgramIcon with the same 32-unit coordinates, passed on without
    // scaling. A change to the design has to be made in both functions, or the icon will differ
    // between sizes.
    art::IconCanvas c(size, kSheetKey);
    constexpr double kEdge = 0.6;
    c.Box({5, 4}, {27, 28}, kParchment, art::kInk, kEdge);
    c.Oval({3, 1}, {29, 7}, kParchmentDark, art::kInk, kEdge);
    c.Oval({3, 25}, {29, 31}, kParchmentDark, art::kInk, kEdge);
    for (const double x : {9.0, 23.0}) {
        c.Stroke({{16, 25}, {16, 16}, {x, 8}}, 3, kIconRoad);
    }
    c.Stroke({{20, 21}, {20, 14}}, 1, kPost);
    c.Polygon({{18, 13}, {24, 13}, {25, 14}, {24, 15}, {18, 15}}, kBoard, art::kInk, 0.4);
    return c.Picture();
}

// The lambda runs once, when the constant is initialised, and its result serves only to give that
// initialisation a value. One painter serves all five strips and one both icon sizes, since each
// works out from the sheet id it receives what to draw.
const bool kRegistered = [] {
    RegisterDesktopIcon({"campedit", &PaintDesktopIcon});
    RegisterSheetPainter(SheetId::kCampaignToolbar, &PaintToolbar);
    for (int row = 0; row < 5; ++row) {
        RegisterSheetPainter(CampaignIconSheet(row), &PaintIconStrip);
    }
    RegisterSheetPainter(SheetId::kCampeditIconLg, &PaintProgramIcon);
    RegisterSheetPainter(SheetId::kCampeditIconSm, &PaintProgramIcon);
    return true;
}();

}  // namespace
