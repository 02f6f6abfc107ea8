// The game's toolbar strips: one flat 20-pixel pictogram per command, drawn once and composed
// into the three strips from the toolbar's own button lists. The strips lie on white, which the
// toolbar takes as the button face, so no stroke uses pure white.
#include <map>
#include <vector>

#include "display/sheets/SheetLayout.h"
#include "game/frame/GameToolbarSets.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Region.h"
#include "tools/AssetRegistry.h"
#include "tools/drawing/Canvas.h"
#include "tools/drawing/Palette.h"

namespace {

using platform::Color;
using platform::Point;
using platform::Rgb;

constexpr Color kInk = art::kInk;
constexpr Color kSteel = Rgb(96, 104, 120);
constexpr Color kBrass = Rgb(200, 160, 60);
constexpr Color kWood = Rgb(130, 84, 44);
// Off-white for paper and light strokes, since pure white would turn into button face.
constexpr Color kPaper = Rgb(244, 238, 218);
constexpr Color kRed = Rgb(196, 36, 36);
constexpr Color kBlue = Rgb(40, 80, 168);
constexpr Color kGreen = Rgb(44, 132, 58);
constexpr Color kSky = Rgb(120, 170, 220);
constexpr Color kGrey = Rgb(110, 110, 110);
constexpr Color kFlame = Rgb(240, 150, 30);
constexpr Color kLeather = Rgb(150, 92, 48);

// Draws in one cell's coordinates: the origin at its corner, clipped to it.
class Cell {
public:
    // The clip rectangle is in sheet coordinates while everything drawn later is in cell
    // coordinates. Origin and clip stay set on the shared context, so finish one cell before
    // making the next on the same context.
    Cell(platform::DrawContext& dc, const platform::Rect& cell) : m_dc(dc), m_clip(cell) {
        m_dc.SetViewportOrigin(cell.TopLeft());
        m_dc.SelectClipRegion(&m_clip);
    }

    // Fills and outlines a closed polygon. Passing the fill colour as the edge as well leaves no
    // visible outline, which the arrowheads use.
    void Shape(std::vector<Point> points, Color fill, Color edge = kInk) {
        m_dc.SetPen(platform::Pen::Solid(edge));
        m_dc.SetBrush(platform::Brush::Solid(fill));
        m_dc.Polygon(points);
    }
    void Box(int l, int t, int r, int b, Color fill, Color edge = kInk) {
        m_dc.SetPen(platform::Pen::Solid(edge));
        m_dc.SetBrush(platform::Brush::Solid(fill));
        m_dc.Rectangle({l, t, r, b});
    }
    // Unlike Box, this draws no outline and leaves the pen and brush alone.
    void Fill(int l, int t, int r, int b, Color fill) { m_dc.FillRect({l, t, r, b}, fill); }
    void Oval(int l, int t, int r, int b, Color fill, Color edge = kInk) {
        m_dc.SetPen(platform::Pen::Solid(edge));
        m_dc.SetBrush(platform::Brush::Solid(fill));
        m_dc.Ellipse({l, t, r, b});
    }
    // The hollow brush keeps whatever was drawn before visible inside the ring, as with the sight
    // laid over the marching arrow.
    void Ring(int l, int t, int r, int b, Color edge, int width = 1) {
        m_dc.SetPen(platform::Pen::Solid(edge, width));
        m_dc.SetBrush(platform::Brush::Hollow());
        m_dc.Ellipse({l, t, r, b});
    }
    // An open line: the last point is not joined to the first, so a closed outline needs Shape or
    // a repeated point.
    void Line(std::vector<Point> points, Color color, int width = 1) {
        m_dc.SetPen(platform::Pen::Solid(color, width));
        m_dc.Polyline(points);
    }

private:
    platform::DrawContext& m_dc;
    platform::Region m_clip;
};

// A counter: a coloured block with a white-free frame.
void Counter(Cell& c, int l, int t, Color side) {
    // The block spans 9 by 7 from its corner, so callers place it by the top left: (6, 11) gives a
    // block to (15, 18) with its cross between (8, 13) and (12, 16).
    c.Box(l, t, l + 9, t + 7, side);
    c.Line({{l + 2, t + 2}, {l + 6, t + 5}}, kPaper);
    c.Line({{l + 6, t + 2}, {l + 2, t + 5}}, kPaper);
}

// The two branches are mirror images about x = 10, each x becoming 20 - x: the blade from (3, 17)
// to (16, 3) turns into (17, 17) to (4, 3). Change both together, or the crossed sabres become
// uneven.
void Sabre(Cell& c, bool leftHand) {
    if (leftHand) {
        c.Line({{3, 17}, {16, 3}}, kSteel, 2);
        c.Line({{2, 14}, {6, 18}}, kBrass, 2);
    } else {
        c.Line({{17, 17}, {4, 3}}, kSteel, 2);
        c.Line({{18, 14}, {14, 18}}, kBrass, 2);
    }
}

void Cannon(Cell& c) {
    // Painted from back to front: the barrel, then the wheel over its lower edge, then the hub.
    c.Shape({{2, 9}, {14, 5}, {15, 8}, {3, 12}}, kGrey);
    c.Oval(5, 10, 13, 18, kWood);
    c.Oval(8, 13, 10, 15, kBrass, kBrass);
}

void Magnifier(Cell& c, bool plus) {
    c.Oval(2, 2, 13, 13, kSky);
    c.Line({{12, 12}, {18, 18}}, kWood, 3);
    // Both signs share this bar, which alone is the minus; the plus adds the upright.
    c.Line({{5, 7}, {10, 7}}, kInk, 2);
    if (plus) {
        c.Line({{7, 5}, {7, 10}}, kInk, 2);
    }
}

// The directions mirror each other about x = 10, as the sabres do, so a point moved in one branch
// needs its partner at 20 - x moved in the other.
void CurvedArrow(Cell& c, bool clockwise) {
    if (clockwise) {
        c.Line({{4, 14}, {3, 9}, {5, 5}, {9, 3}, {13, 4}, {15, 7}}, kBlue, 2);
        c.Shape({{12, 8}, {18, 8}, {16, 3}}, kBlue, kBlue);
    } else {
        c.Line({{16, 14}, {17, 9}, {15, 5}, {11, 3}, {7, 4}, {5, 7}}, kBlue, 2);
        c.Shape({{8, 8}, {2, 8}, {4, 3}}, kBlue, kBlue);
    }
    // The counter sits in the same place for both directions, so only the arrow tells the two
    // buttons apart.
    Counter(c, 6, 11, kRed);
}

// The pupil's colour is the only difference between the two commands that use the eye, so they
// must pass different colours.
void Eye(Cell& c, Color pupil) {
    c.Shape({{1, 10}, {6, 5}, {14, 5}, {19, 10}, {14, 15}, {6, 15}}, kPaper);
    c.Oval(7, 6, 14, 14, pupil);
    c.Oval(9, 8, 12, 11, kInk, kInk);
}

void Flag(Cell& c, Color color) {
    c.Line({{4, 2}, {4, 18}}, kWood, 2);
    c.Shape({{5, 2}, {16, 2}, {13, 6}, {16, 10}, {5, 10}}, color);
}

// One command's picture.
struct PictogramPainter {
    int command;
    // A plain function pointer: the lambdas in the table convert to it only while they capture
    // nothing.
    void (*paint)(Cell&);
};

// Looked up by command, so the order of entries has no effect on the strips; if a command stood
// here twice, the first entry would win. Within an entry order does matter, since later strokes
// cover earlier ones. Coordinates are those of the 20-pixel cell, and whatever passes its edge is
// clipped.
constexpr PictogramPainter kPictograms[] = {
    {kCommandMoveFireMode,  // move or fire: a marching arrow with a musket's sight
     [](Cell& c) {
         c.Shape({{2, 8}, {10, 8}, {10, 4}, {17, 10}, {10, 16}, {10, 12}, {2, 12}}, kGreen);
         c.Ring(11, 1, 19, 9, kRed);
     }},
    {kCommandNew,  // a new order book
     [](Cell& c) {
         c.Shape({{4, 2}, {12, 2}, {16, 6}, {16, 18}, {4, 18}}, kPaper);
         // The turned-down corner shares the slanting edge from (12, 2) to (16, 6) with the sheet,
         // so the two shapes must move together.
         c.Shape({{12, 2}, {12, 6}, {16, 6}}, kBrass);
     }},
    {kCommandOpen,  // an open dispatch case
     [](Cell& c) {
         c.Shape({{3, 4}, {15, 2}, {16, 9}, {4, 10}}, kWood);
         c.Box(2, 10, 18, 18, kLeather);
         c.Fill(9, 12, 12, 15, kBrass);
     }},
    {kCommandSave,  // a sealed dispatch
     [](Cell& c) {
         c.Box(2, 5, 18, 16, kPaper);
         c.Line({{2, 5}, {10, 11}, {17, 5}}, kInk);
         // The seal is centred on (10, 11), where the flap lines meet, and is drawn last to cover
         // the joint.
         c.Oval(7, 8, 13, 14, kRed, kRed);
     }},
    {kCommandNextPhase,  // the drum that beats the next phase
     [](Cell& c) {
         c.Oval(3, 3, 17, 8, kPaper);
         // The body starts at y = 5 and covers the lower part of the drumhead, leaving its upper
         // curve as the rim.
         c.Box(3, 5, 17, 16, kRed);
         c.Line({{4, 7}, {9, 15}, {13, 7}, {16, 15}}, kBrass);
         c.Line({{2, 1}, {8, 5}}, kWood, 2);
     }},
    {kCommandTurnCounterclockwise, [](Cell& c) { CurvedArrow(c, false); }},
    {kCommandTurnClockwise, [](Cell& c) { CurvedArrow(c, true); }},
    {kCommandAboutFace,  // about face
     [](Cell& c) {
         c.Line({{5, 16}, {5, 6}, {8, 3}, {12, 3}, {15, 6}, {15, 12}}, kBlue, 2);
         c.Shape({{11, 11}, {19, 11}, {15, 17}}, kBlue, kBlue);
     }},
    {kCommandFormation,  // formation: ranks closed up
     [](Cell& c) {
         // Gives ranks at y = 4, 9 and 14, each 4 high with a narrow gap; a fourth would start at
         // 19 and run out of the cell.
         for (int y = 4; y <= 14; y += 5) {
             c.Box(3, y, 17, y + 4, kBlue);
         }
     }},
    {kCommandExtendedOrder,  // extended order: men spread out
     [](Cell& c) {
         for (const Point p : {Point{3, 4}, Point{12, 3}, Point{7, 9}, Point{15, 10}, Point{3, 14},
                               Point{11, 15}}) {
             c.Oval(p.x, p.y, p.x + 4, p.y + 4, kBlue);
         }
     }},
    {kCommandArtillery,  // the artillery dialog
     [](Cell& c) { Cannon(c); }},
    {kCommandResolveMelee,  // resolve melee: crossed sabres
     [](Cell& c) {
         Sabre(c, true);
         Sabre(c, false);
     }},
    {kCommandActivateAI,  // activate the computer: a clockwork wheel
     [](Cell& c) {
         c.Oval(3, 3, 17, 17, kBrass);
         for (const Point p : {Point{10, 1}, Point{10, 19}, Point{1, 10}, Point{19, 10}}) {
             // The spokes all start at the centre, and the hub drawn afterwards hides where they
             // meet.
             c.Line({{10, 10}, p}, kInk, 2);
         }
         c.Oval(7, 7, 13, 13, kGrey);
     }},
    {kCommandZoomIn, [](Cell& c) { Magnifier(c, true); }},
    {kCommandZoomOut, [](Cell& c) { Magnifier(c, false); }},
    {kCommandUnitsOff,  // units off
     [](Cell& c) {
         Counter(c, 5, 6, kBlue);
         // The stroke comes after the counter so that it crosses it out.
         c.Line({{2, 17}, {18, 3}}, kRed, 2);
     }},
    {kCommandUnitBasesOff,  // bases off
     [](Cell& c) {
         c.Shape({{2, 13}, {10, 9}, {18, 13}, {10, 17}}, kGreen);
         c.Line({{2, 3}, {18, 18}}, kRed, 2);
     }},
    {kCommandLeadersOnTop,  // leaders on top: a star over the stack
     [](Cell& c) {
         Counter(c, 5, 12, kBlue);
         // Ten points alternate between tips and notches, giving five tips. The star reaches down
         // to y = 14 and the counter starts at 12, so the star must follow it to lie on top.
         c.Shape({{10, 1},
                  {12, 6},
                  {17, 6},
                  {13, 9},
                  {15, 14},
                  {10, 11},
                  {5, 14},
                  {7, 9},
                  {3, 6},
                  {8, 6}},
                 kBrass);
     }},
    {kCommandObjectives,  // objectives
     [](Cell& c) { Flag(c, kRed); }},
    {kCommandVisibleHexes,  // visible hexes
     [](Cell& c) { Eye(c, kSky); }},
    {kCommandMapContours,  // contours
     [](Cell& c) {
         // Four lines, at y = 4, 8, 12 and 16; each dips 2 below its y, so the lowest point is 18.
         for (int y = 4; y <= 16; y += 4) {
             c.Line({{1, y + 2}, {5, y}, {10, y + 2}, {15, y}, {19, y + 2}}, kWood, 1);
         }
     }},
    {kCommandFullScreenMap,  // the map over the whole window
     [](Cell& c) {
         c.Box(2, 3, 18, 17, kGreen);
         c.Line({{5, 10}, {15, 10}}, kPaper);
         c.Line({{10, 6}, {10, 14}}, kPaper);
     }},
    {kCommandJumpDialog,  // jump: a compass rose
     [](Cell& c) {
         c.Ring(2, 2, 18, 18, kInk);
         c.Shape({{10, 2}, {12, 10}, {10, 18}, {8, 10}}, kRed);
         c.Shape({{2, 10}, {10, 8}, {18, 10}, {10, 12}}, kGrey);
     }},
    {kCommandNextStack,  // next stack
     [](Cell& c) {
         Counter(c, 1, 10, kBlue);
         c.Shape({{11, 6}, {15, 6}, {15, 3}, {19, 8}, {15, 13}, {15, 10}, {11, 10}}, kGreen);
     }},
    {kCommandHighlightFixed,  // fixed units: a stake
     [](Cell& c) {
         Counter(c, 2, 10, kBlue);
         c.Shape({{13, 2}, {17, 2}, {17, 13}, {15, 18}, {13, 13}}, kWood);
     }},
    {kCommandHighlightSpotted,  // spotted units
     [](Cell& c) { Eye(c, kBlue); }},
    {kCommandHighlightFiredFought,  // fired and fought: a powder flash
     [](Cell& c) {
         // Twelve points, long and short in turn, make six tips. The shape is symmetrical about x
         // = 10, with 19 facing 1 and 14 facing 6.
         c.Shape({{10, 1},
                  {12, 7},
                  {19, 5},
                  {14, 10},
                  {19, 16},
                  {12, 13},
                  {10, 19},
                  {8, 13},
                  {1, 16},
                  {6, 10},
                  {1, 5},
                  {8, 7}},
                 kFlame);
     }},
    {kCommandHighlightMoved,  // moved units: footsteps
     [](Cell& c) {
         c.Oval(3, 11, 8, 18, kInk, kInk);
         c.Oval(11, 3, 16, 10, kInk, kInk);
     }},
    {kCommandHighlightDisrupted,  // disrupted units: a broken rank
     [](Cell& c) {
         // The halves stand 2 pixels apart in height, so the rank looks broken even without the
         // red crack between them.
         c.Box(2, 8, 8, 12, kBlue);
         c.Box(12, 6, 18, 10, kBlue);
         c.Line({{9, 3}, {11, 9}, {9, 12}, {11, 17}}, kRed, 2);
     }},
    {kCommandHighlightLowAmmo,  // low on ammunition: a cartridge box
     [](Cell& c) {
         c.Box(3, 6, 17, 16, kLeather);
         c.Fill(6, 9, 14, 12, kBrass);
         c.Line({{3, 6}, {8, 2}, {12, 2}, {17, 6}}, kInk);
     }},
    {kCommandHighlightOrganization,  // the organisation: a tree of commands
     [](Cell& c) {
         c.Box(7, 2, 13, 6, kBlue);
         // Runs down from the upper box to the fork at (10, 9) and on to the left box; the next
         // line starts at that fork. Both end at y = 13, the top of the lower boxes.
         c.Line({{10, 6}, {10, 9}, {4, 9}, {4, 13}}, kInk);
         c.Line({{10, 9}, {16, 9}, {16, 13}}, kInk);
         c.Box(1, 13, 7, 17, kBlue);
         c.Box(13, 13, 19, 17, kBlue);
     }},
    {kCommandGeneralHelp,  // help
     [](Cell& c) {
         c.Line({{5, 6}, {7, 3}, {10, 2}, {13, 3}, {15, 6}, {14, 9}, {10, 11}, {10, 13}}, kBlue, 3);
         c.Box(9, 15, 12, 18, kBlue, kBlue);
     }},
};

// The command's pictogram; a command without one draws a grey block.
void Pictogram(Cell& c, int command) {
    // A linear search is enough for a short table that is read once per button while the strips
    // are painted.
    for (const PictogramPainter& entry : kPictograms) {
        if (entry.command == command) {
            entry.paint(c);
            return;
        }
    }
    // The block still fills the button's cell, so a command missing from the table does not shift
    // the pictures after it.
    c.Box(4, 4, 16, 16, kGrey);
}

// Serves all three strips, choosing the button list by sheet. The unnamed flag is part of the
// painter's signature and has no effect on the picture.
platform::Surface PaintToolbarStrip(SheetId sheet, bool) {
    platform::Surface s = art::BlankSheet(sheet);
    platform::DrawContext dc(s);
    // Any sheet other than the first two counts as bitmap 3, so registering this painter for a
    // further sheet would need a new case here.
    const int bitmap = sheet == SheetId::kGameToolbar1   ? 1
                       : sheet == SheetId::kGameToolbar2 ? 2
                                                         : 3;
    int cell = 0;
    for (const int command : GameToolbarSetOfBitmap(bitmap).commands) {
        // Zero entries take no cell: a list of A, 0, B puts A in cell 0 and B in cell 1. Commands
        // beyond the sheet's last cell are left out.
        if (command != 0 && cell < SheetCellCount(sheet)) {
            // A fresh Cell for each command moves the origin and clip to the next rectangle; the
            // counter advances only here, after the checks have passed.
            Cell pad(dc, CellRect(sheet, cell++));
            Pictogram(pad, command);
        }
    }
    return s;
}

// The lambda runs once, during static initialisation, and returns a value only so that a constant
// can hold the call.
const bool kRegistered = [] {
    RegisterSheetPainter(SheetId::kGameToolbar1, &PaintToolbarStrip);
    RegisterSheetPainter(SheetId::kGameToolbar2, &PaintToolbarStrip);
    RegisterSheetPainter(SheetId::kGameToolbar3, &PaintToolbarStrip);
    return true;
}();

}  // namespace
