// Symbol sheets: counters in the side colours (blue side 0, red side 1) with the unit kind told
// apart by its symbol, facing figures, leader icons and markers of the 2D views (large and
// small), the 3D views' markers, and the bridge sheets with their intact and broken rows.
#include <cmath>

#include "tools/AssetRegistry.h"
#include "tools/drawing/Canvas.h"
#include "tools/drawing/Palette.h"
#include "tools/drawing/Perspective.h"

namespace {

using art::Cell;
using art::Color;
using art::Rgb;

// Indexed by side number. Entry 1 also serves as the red accent of pieces that belong to no side,
// such as facing arrows, the target cross and the north point of the rose.
constexpr const auto& kSide = art::kCounterSides;
constexpr Color kPaper = Rgb(250, 246, 232);
constexpr Color kHighlight = Rgb(250, 220, 40);

// KindMark switches over these values without a default, so a value added here draws nothing until
// it gets a case there.
enum class Kind {
    kInfantry,
    kColumn,
    kExtended,
    kCavalryMounted,
    kCavalryDismounted,
    kArtillery,
    kLimbered,
    kWagon,
    kRouted,
    kLeaderMounted,
    kLeaderFoot,
    kShip,
    kUnknown,
};

// A box in cell units: half width and height of the counter.
struct Box {
    const Cell& cell;
    double half;  // half side of the counter
};

// Scans the whole cell and writes the pixels itself, so the colour goes through art::NotKey once
// before the scan.
void Rect(const Cell& c, double u0, double v0, double u1, double v1, Color color) {
    const Color k = art::NotKey(color);
    c.ForEach([&](double u, double v, Color& px) {
        // Both bounds are inclusive, and corners given in reverse order match no pixel.
        if (u >= u0 && u <= u1 && v >= v0 && v <= v1) {
            px = k;
        }
    });
}

// Strokes the four edges and leaves the inside alone; callers fill the area with Rect first, so
// that the fill does not cover the outline.
void Frame(const Cell& c, double u0, double v0, double u1, double v1, double w, Color color) {
    c.Line(u0, v0, u1, v0, w, color);
    c.Line(u1, v0, u1, v1, w, color);
    c.Line(u1, v1, u0, v1, w, color);
    c.Line(u0, v1, u0, v0, w, color);
}

// Five thick spokes from the centre, not an outlined star. Their width follows the radius but
// stays at 1 or more, so that a star on the small sheet keeps its arms.
void Star(const Cell& c, double u, double v, double r, Color color) {
    for (int i = 0; i < 5; ++i) {
        // The start angle is minus a quarter turn. With v growing downward, spoke 0 ends at (u, v
        // - r), pointing straight up, and the others follow at 72 degrees.
        const double a = -1.5708 + i * 2 * 3.14159 / 5;
        c.Line(u, v, u + r * std::cos(a), v + r * std::sin(a), std::max(1.0, r * 0.45), color);
    }
}

// The kind's mark inside a symbol frame of half width w and half height h.
void KindMark(const Cell& c, Kind kind, double w, double h, Color ink) {
    // A sixth of the half width, but at least 1. A large counter has w = 7.13 and gets 1.19; a
    // small one would get 0.59 and is raised to 1.
    const double lw = std::max(1.0, w / 6);
    switch (kind) {
        // These four share the diagonal cross. A routed unit gets no stroke of its own here, so
        // callers must set it apart by colour.
        case Kind::kInfantry:
        case Kind::kColumn:
        case Kind::kExtended:
        case Kind::kRouted:
            c.Line(-w, -h, w, h, lw, ink);
            c.Line(-w, h, w, -h, lw, ink);
            if (kind == Kind::kColumn) {
                c.Line(0, -h, 0, h, lw, ink);
            } else if (kind == Kind::kExtended) {
                c.Disc(-w * 0.6, 0, lw, ink);
                c.Disc(w * 0.6, 0, lw, ink);
            }
            break;
        case Kind::kCavalryMounted:
        case Kind::kCavalryDismounted:
            c.Line(-w, h, w, -h, lw, ink);
            // Mounted cavalry is the bare slash; dismounting adds a short bar through its middle.
            if (kind == Kind::kCavalryDismounted) {
                c.Line(-w * 0.5, 0, w * 0.5, 0, lw, ink);
            }
            break;
        case Kind::kArtillery:
        case Kind::kLimbered:
            // Sized from the height alone, because the frames passed in are often wider than they
            // are high.
            c.Disc(0, 0, h * 0.45, ink);
            if (kind == Kind::kLimbered) {
                c.Line(-w, h * 0.7, w, h * 0.7, lw, ink);
            }
            break;
        case Kind::kWagon:
            // The wheels are centred at 0.5 h with radius 0.35 h, so they end at 0.85 h, inside
            // the frame.
            c.Line(-w * 0.8, 0, w * 0.8, 0, lw, ink);
            c.Disc(-w * 0.45, h * 0.5, h * 0.35, ink);
            c.Disc(w * 0.45, h * 0.5, h * 0.35, ink);
            break;
        case Kind::kLeaderMounted:
        case Kind::kLeaderFoot:
            // The star of a leader on foot moves up by 0.15 h to make room for the bar beneath it.
            Star(c, 0, kind == Kind::kLeaderFoot ? -h * 0.15 : 0, h * 0.9, ink);
            if (kind == Kind::kLeaderFoot) {
                c.Line(-w * 0.7, h * 0.8, w * 0.7, h * 0.8, lw, ink);
            }
            break;
        case Kind::kShip:
            c.Line(-w, h * 0.3, w, h * 0.3, lw * 1.5, ink);
            c.Line(-w * 0.6, h * 0.8, w * 0.6, h * 0.8, lw, ink);
            c.Line(0, h * 0.3, 0, -h, lw, ink);
            break;
        case Kind::kUnknown:
            // A question mark reduced to three parts that survive at small size: a top bar, a
            // slanted stroke down to the centre and a dot.
            c.Line(-w * 0.4, -h * 0.6, w * 0.4, -h * 0.6, lw, ink);
            c.Line(w * 0.4, -h * 0.6, 0, 0, lw, ink);
            c.Disc(0, h * 0.6, lw, ink);
            break;
    }
}

// A counter of the side's colour with the kind's symbol in a white frame.
void Counter(const Cell& c, double half, int side, Kind kind) {
    // Mixing in grey is what tells a routed counter from an infantry one, as both carry the same
    // cross; the side still shows through.
    const Color body =
        kind == Kind::kRouted ? art::Mix(kSide[side], art::kWallGrey, 120) : kSide[side];
    // Later fills cover earlier ones: the ink square goes down first, and the body, inset by 1,
    // leaves it visible as a border.
    Rect(c, -half, -half, half, half, art::kInk);
    Rect(c, -half + 1, -half + 1, half - 1, half - 1, body);
    // The frame is wider than high. With half = 11.5 it reaches 7.13 across and 4.83 down from the
    // centre.
    const double w = half * 0.62;
    const double h = half * 0.42;
    // Leaders get no paper frame: their star lies in the highlight colour directly on the body.
    // The extra factor 1.3 enlarges it, as KindMark takes the radius from the height.
    if (kind == Kind::kLeaderMounted || kind == Kind::kLeaderFoot) {
        KindMark(c, kind, w, h * 1.3, kHighlight);
        return;
    }
    Rect(c, -w, -h, w, h, kPaper);
    KindMark(c, kind, w, h, art::kInk);
}

// A black figure on transparent: the kind's mark with an arrow toward the facing.
void FacingFigure(const Cell& c, double half, Kind kind, int facing, Color ink) {
    // Just the direction is taken from this hexagon, so scale 1 serves for both sheet sizes.
    // Dividing by the length needs a side middle away from the centre, which holds for a hexagon.
    double u, v;
    art::HexShapeFor(1).SideMiddle(facing, &u, &v);
    const double len = std::hypot(u, v);
    // The arrow tip lies at 0.9 of half from the centre in whichever direction; for half = 13 that
    // is 11.7.
    const double du = u / len * half * 0.9;
    const double dv = v / len * half * 0.9;
    const double w = half * 0.6;
    const double h = half * 0.4;
    Rect(c, -w, -h, w, h, kPaper);
    Frame(c, -w, -h, w, h, 1.0, ink);
    KindMark(c, kind, w, h, ink);
    // The arrow comes last so that it lies over the frame where they meet. It starts halfway out,
    // at 5.85 for half = 13, which keeps the mark in the middle readable.
    c.Line(du * 0.5, dv * 0.5, du, dv, 1.6, kSide[1]);
    c.Disc(du, dv, std::max(1.0, half / 8), kSide[1]);
}

// The pole stands left of the centre over the full height 2 s, and the cloth hangs from its top.
// For s = 11 the cloth spans -4.4 to 6.6 across and -11 to -2.2 down.
void Flag(const Cell& c, double s, Color color) {
    c.Line(-s * 0.4, s, -s * 0.4, -s, std::max(1.0, s / 8), art::kInk);
    Rect(c, -s * 0.4, -s, s * 0.6, -s * 0.2, color);
    Frame(c, -s * 0.4, -s, s * 0.6, -s * 0.2, 1.0, art::kInk);
}

// Eight spokes at 45 degrees; the inner disc must follow them, since it hides the knot where they
// cross.
void Burst(const Cell& c, double s, Color outer, Color inner) {
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159 / 4;
        c.Line(0, 0, s * std::cos(a), s * std::sin(a), std::max(1.0, s / 4), outer);
    }
    c.Disc(0, 0, s * 0.45, inner);
}

void Breastwork(const Cell& c, const art::HexShape& hex, int side, double width) {
    double u0, v0, u1, v1;
    hex.SideCorners(side, &u0, &v0, &u1, &v1);
    // Drawn just inside the side.
    const double pull = 0.82;
    // Scaling both corners by the same factor moves the bank inward and keeps it parallel to its
    // side. The second, narrower stroke on the same line forms the ridge: width 3 gives a ridge of
    // 1.
    c.Line(u0 * pull, v0 * pull, u1 * pull, v1 * pull, width, art::kEmbank);
    c.Line(u0 * pull, v0 * pull, u1 * pull, v1 * pull, std::max(1.0, width / 3),
           art::Shade(art::kEmbank, 40));
}

// The table follows the order of the counter pairs on the 2D sheet. The index must be 0 to 10 and
// is not checked; the caller passes cell / 2 for cells below 22.
Kind UnitKind(int pairIndex) {
    constexpr Kind kinds[11] = {
        Kind::kLeaderMounted, Kind::kLeaderFoot, Kind::kInfantry,         Kind::kArtillery,
        Kind::kWagon,         Kind::kExtended,   Kind::kLimbered,         Kind::kCavalryMounted,
        Kind::kColumn,        Kind::kRouted,     Kind::kCavalryDismounted};
    return kinds[pairIndex];
}

// The first matching test wins, and some tests, such as the one for cells up to 32, rely on lower
// cells having been taken above. A cell that matches nothing stays as the blank sheet left it.
void Paint2DCell(const Cell& c, int cell, double k) {
    // k: 1 for the large sheet, 0.5 for the small art of 2D zoom-out.
    const double half = 11.5 * k;
    // Within a pair the even cell is side 1 and the odd one side 0. Cell 5 is thus pair 2,
    // infantry, for side 0.
    if (cell < 22) {
        Counter(c, half, cell % 2 == 0 ? 1 : 0, UnitKind(cell / 2));
    } else if (cell == kSym2DResult) {
        c.Disc(0, 0, 12 * k, art::kInk);
        c.Disc(0, 0, 10 * k, kHighlight);
        Star(c, 0, 0, 7 * k, art::kInk);
    } else if (cell == 23 || cell == 24) {
        // The flags run the other way round from the counters: cell 23 is side 0 and cell 24 side
        // 1.
        Flag(c, 11 * k, kSide[cell - 23]);
    } else if (cell == kSym2DTarget) {
        c.Line(-12 * k, 0, 12 * k, 0, 2, kSide[1]);
        c.Line(0, -12 * k, 0, 12 * k, 2, kSide[1]);
        c.Disc(0, 0, 3 * k, kSide[1]);
    } else if (cell == kSym2DUnitsHidden) {
        Rect(c, -half, -half, half, half, art::kInk);
        Rect(c, -half + 1, -half + 1, half - 1, half - 1, art::kWallGrey);
        KindMark(c, Kind::kUnknown, half * 0.6, half * 0.6, kPaper);
    } else if (cell <= 32) {
        // Trail marks: footprints, one pair more for each step of the trail byte.
        const int t = cell - kSym2DTrailMark;
        // One disc for each step, 60 degrees apart, beginning at the right. Six fill the ring, and
        // a seventh would fall on the first.
        for (int i = 0; i < t; ++i) {
            const double a = i * 3.14159 / 3;
            c.Disc(7 * k * std::cos(a), 7 * k * std::sin(a), 2 * k + 0.5, art::kTrail);
        }
    } else if (cell == 33 || cell == 34) {
        Counter(c, half, cell == 33 ? 1 : 0, Kind::kUnknown);
    } else if (cell == kSym2DRose) {
        // A compass rose: four long points, four short ones, north in red.
        for (int i = 0; i < 8; ++i) {
            // Sine across and minus cosine down make point 0 face up and the rest follow
            // clockwise, so i == 0 is north.
            const double a = i * 3.14159 / 4;
            const double r = (i % 2 == 0 ? 14 : 8) * k;
            c.Line(0, 0, r * std::sin(a), -r * std::cos(a), (i % 2 == 0 ? 3 : 2) * k,
                   i == 0 ? kSide[1] : art::kInk);
        }
        c.Disc(0, 0, 3 * k, kPaper);
    } else if (cell >= 36 && cell <= 41) {
        // Counter backgrounds: plain, highlighted, alternative highlighting.
        const int side = cell < 39 ? 1 : 0;
        // Three styles for side 1, then the same three for side 0. Cell 40 gives side 0 and style
        // 1, the highlighted border.
        const int style = (cell - 36) % 3;
        Rect(c, -half, -half, half, half, style == 1 ? kHighlight : art::kInk);
        // The border is 1.5 wide here against 1 in Counter, which makes the highlight stand out.
        Rect(c, -half + 1.5, -half + 1.5, half - 1.5, half - 1.5,
             style == 2 ? art::Shade(kSide[side], 70) : kSide[side]);
    } else if (cell == kSym2DShip) {
        c.Ellipse(0, 4 * k, 12 * k, 5 * k, art::kInk);
        KindMark(c, Kind::kShip, 10 * k, 8 * k, art::Rgb(120, 80, 40));
    } else if (cell == 43 || cell == 44) {
        c.Disc(0, 0, 10 * k, art::kInk);
        c.Disc(0, 0, 8.5 * k, kSide[cell == 43 ? 1 : 0]);
        KindMark(c, Kind::kWagon, 6 * k, 5 * k, kPaper);
    } else if (cell >= 48 && cell < 96 && (cell < 84 || cell >= 90)) {
        // Six facings to a group. Index 6 would be cells 84 to 89, which the condition leaves out,
        // so its entry merely keeps kExtended at index 7. Cell 92 gives index 7 and facing 2.
        constexpr Kind groups[8] = {
            Kind::kInfantry,  Kind::kColumn,   Kind::kCavalryDismounted, Kind::kCavalryMounted,
            Kind::kArtillery, Kind::kLimbered, Kind::kUnknown,           Kind::kExtended};
        FacingFigure(c, 13 * k, groups[(cell - 48) / 6], (cell - 48) % 6, art::kInk);
    } else if (cell == 84 || cell == 85) {
        KindMark(c, Kind::kLeaderMounted, 8 * k, 10 * k, kSide[cell == 84 ? 1 : 0]);
    } else if (cell == kSym2DWagonSymbol) {
        KindMark(c, Kind::kWagon, 10 * k, 8 * k, art::kInk);
    } else if (cell == kSym2DRoutedSymbol) {
        KindMark(c, Kind::kRouted, 9 * k, 7 * k, art::kWallGrey);
    } else if (cell == kSym2DNoLeaders) {
        c.Disc(0, 0, 6 * k, art::kInk);
        c.Disc(0, 0, 4.5 * k, kPaper);
        c.Line(-4 * k, 4 * k, 4 * k, -4 * k, 1.5, kSide[1]);
    } else if (cell == kSym2DDisrupted) {
        c.Disc(0, 0, 6 * k, art::kInk);
        c.Disc(0, 0, 4.5 * k, kHighlight);
        c.Line(0, -3 * k, 0, 1 * k, 1.5, art::kInk);
    } else if (cell == kSym2DFiredOn) {
        Burst(c, 12 * k, art::Rgb(236, 120, 30), kHighlight);
    } else if (cell >= 102 && cell <= 105) {
        // Control states: four distinct badges.
        const Color colors[4] = {Rgb(60, 150, 60), Rgb(210, 170, 40), Rgb(200, 60, 40),
                                 Rgb(90, 90, 200)};
        c.Disc(0, 0, 12 * k, art::kInk);
        c.Disc(0, 0, 10 * k, colors[cell - 102]);
        Star(c, 0, 0, 6 * k, kPaper);
    } else if ((cell >= 108 && cell < 114) || (cell >= 120 && cell < 132)) {
        // Three runs of six: 108 to 113, 120 to 125 and 126 to 131. Each starts a multiple of 6
        // after 108, so one remainder yields the facing; cell 127 is a column with facing 1.
        const Kind kind = cell < 114   ? Kind::kExtended
                          : cell < 126 ? Kind::kInfantry
                                       : Kind::kColumn;
        FacingFigure(c, 13 * k, kind, (cell - 108) % 6, art::kInk);
    } else if (cell >= kSym2DBreastworks && cell < kSym2DBreastworks + 6) {
        Breastwork(c, art::HexShapeFor(1), cell - kSym2DBreastworks, 3);
    }
}

// The unnamed flag is the season switch of the painter signature; symbols look the same in summer
// and winter.
platform::Surface Paint2DSymbols(SheetId id, bool) {
    platform::Surface sheet = art::BlankSheet(id);
    const double k = id == SheetId::k2DSymbolsSm ? 0.5 : 1.0;
    for (int cell = 0; cell < kSym2DCount; ++cell) {
        Paint2DCell(art::CellOf(sheet, id, cell), cell, k);
    }
    return sheet;
}

// A fallen figure: a dark cross-bar of the side's colour lying on the ground.
void Casualties(const Cell& c, int side, int count, double k, int seed) {
    for (int i = 0; i < count; ++i) {
        // The last argument separates the random draws, 1 for across and 2 for down. A draw of 0.5
        // places the figure in the middle, 10 k below the centre.
        const double u = (art::Unit(seed, i, 1) - 0.5) * 44 * k;
        const double v = (art::Unit(seed, i, 2) - 0.5) * 24 * k + 10 * k;
        // The constants added to the scaled widths keep body and head visible when k is 0.5.
        c.Line(u - 5 * k, v, u + 5 * k, v + 1 * k, 3 * k + 0.5, kSide[side]);
        c.Disc(u + 6 * k, v + 0.5 * k, 1.8 * k + 0.4, Rgb(224, 188, 150));
    }
}

void Smoke(const Cell& c, double k, int seed, Color tint) {
    for (int i = 0; i < 5; ++i) {
        // Draws 3 to 5 are used here, apart from the 1 and 2 of Casualties.
        const double u = (art::Unit(seed, i, 3) - 0.5) * 30 * k;
        const double v = (art::Unit(seed, i, 4) - 0.5) * 20 * k - 6 * k;
        c.Disc(u, v, (6 + 4 * art::Unit(seed, i, 5)) * k, art::Mix(Rgb(220, 220, 214), tint, 50));
    }
}

// Works like Paint2DCell: the first match decides, and unmatched cells stay blank.
void Paint3DCell(const Cell& c, int cell, double k) {
    if (cell == 0 || cell == 1) {
        // The two ellipses are offset to give the base thickness. The ink spans 5 k to 23 k and
        // the colour 5.5 k to 20.5 k, so the rim is 0.5 k at the back and 2.5 k in front.
        c.Ellipse(0, 14 * k, 22 * k, 9 * k, art::kInk);
        c.Ellipse(0, 13 * k, 20 * k, 7.5 * k, kSide[cell]);
        KindMark(c, Kind::kUnknown, 10 * k, 18 * k, kSide[cell]);
    } else if ((cell >= 4 && cell <= 11) || (cell >= 16 && cell <= 23)) {
        // Eight pictures for each side: n of 0 to 3 shows two figures, 4 and 5 show four, 6 and 7
        // show seven. Cell 21 is side 1 with n = 5, hence four.
        const int side = cell < 16 ? 0 : 1;
        const int n = cell - (side == 0 ? 4 : 16);
        // The cell number is the seed, so pictures with the same count still scatter their figures
        // differently.
        Casualties(c, side, n < 4 ? 2 : n < 6 ? 4 : 7, k, cell);
    } else if (cell == kSym3DMelee) {
        c.Line(-16 * k, -16 * k, 16 * k, 16 * k, 3 * k + 1, art::kWallGreyDark);
        c.Line(-16 * k, 16 * k, 16 * k, -16 * k, 3 * k + 1, art::kWallGreyDark);
        Burst(c, 8 * k, art::Rgb(236, 120, 30), kHighlight);
    } else if (cell == 14 || cell == 15) {
        Flag(c, 22 * k, kSide[cell - 14]);
    } else if (cell > kSym3DTrailMark && cell < kSym3DBreastworks) {
        const int t = cell - kSym3DTrailMark;
        for (int i = 0; i < t; ++i) {
            // Subtracting (t - 1) / 2 centres the row: three prints lie at -8 k, 0 and 8 k.
            c.Ellipse((i - (t - 1) / 2.0) * 8 * k, 10 * k, 3 * k + 0.5, 1.8 * k + 0.5, art::kTrail);
        }
    } else if (cell >= kSym3DBreastworks && cell < kSym3DBreastworks + 6) {
        // Earthworks on the ring points: a short bank along the side.
        double u0, v0, u1, v1;
        // The corners supply just the slope of the side. The bank is drawn around the cell's own
        // middle with a half length of 22 k, whatever the length of that side.
        art::HexShape3D(1).SideCorners(cell - kSym3DBreastworks, &u0, &v0, &u1, &v1);
        const double len = std::hypot(u1 - u0, v1 - v0);
        const double pu = (u1 - u0) / len * 22 * k;
        const double pv = (v1 - v0) / len * 22 * k;
        c.Line(-pu, -pv + 6 * k, pu, pv + 6 * k, 7 * k + 1, art::kEmbank);
        // The lighter crest lies 2 k above the bank, so that more of the dark slope shows in
        // front.
        c.Line(-pu, -pv + 4 * k, pu, pv + 4 * k, 2.5 * k + 0.5, art::Shade(art::kEmbank, 40));
    } else if (cell == kSym3DResult) {
        c.Ellipse(0, 10 * k, 26 * k, 12 * k, art::kInk);
        c.Ellipse(0, 10 * k, 23 * k, 10 * k, kHighlight);
        Star(c, 0, 10 * k, 9 * k, art::kInk);
    } else if (cell == kSym3DFiredOn) {
        Burst(c, 22 * k, art::Rgb(236, 120, 30), kHighlight);
    } else if (cell >= 39 && cell <= 43) {
        Smoke(c, k, cell, kSide[cell < 42 ? 0 : 1]);
    } else if (cell == 44 || cell == 45) {
        c.Ellipse(0, 16 * k, 16 * k, 7 * k, art::kInk);
        Rect(c, -10 * k, -4 * k, 10 * k, 14 * k, Rgb(150, 108, 66));
        Frame(c, -10 * k, -4 * k, 10 * k, 14 * k, 1.0, art::kInk);
        Flag(c, 14 * k, kSide[cell - 44]);
    } else if (cell >= kSym3DOpenWater && cell < kSym3DOpenWater + 6) {
        double u, v;
        // The direction is normalised and then stretched by 22 across but 10 down, which flattens
        // the hull as if it lay on the ground.
        art::HexShape3D(1).SideMiddle(cell - kSym3DOpenWater, &u, &v);
        const double len = std::hypot(u, v);
        const double du = u / len * 22 * k;
        const double dv = v / len * 10 * k;
        c.Line(-du, -dv + 8 * k, du, dv + 8 * k, 10 * k + 1, Rgb(110, 76, 44));
        // Mast and sail follow the hull so that they stand in front of it, and they do not turn
        // with the side.
        c.Line(0, 8 * k, 0, -20 * k, 1.5 * k + 0.5, art::kInk);
        c.Ellipse(4 * k, -8 * k, 9 * k, 8 * k, kPaper);
    }
}

platform::Surface Paint3DSymbols(SheetId id, bool) {
    platform::Surface sheet = art::BlankSheet(id);
    // The scale comes from the sheet's own entry, where 2 means half size, so one painter fills
    // both sheets.
    const double k = GetSheet(id).scale == 2 ? 0.5 : 1.0;
    for (int cell = 0; cell < kSym3DCount; ++cell) {
        Paint3DCell(art::CellOf(sheet, id, cell), cell, k);
    }
    return sheet;
}

// Bridges across the hex through its centre: column 0 north-south, 1 north-east to south-west,
// 2 south-east to north-west; row 1 broken in the middle.
platform::Surface PaintBridges(SheetId id, bool) {
    platform::Surface sheet = art::BlankSheet(id);
    const bool is3D = id == SheetId::k3DBridge100 || id == SheetId::k3DBridge50;
    const int scale = GetSheet(id).scale;
    const art::HexShape hex = is3D ? art::HexShape3D(scale) : art::HexShapeFor(scale);
    // Affects stroke widths and the disc, not the span, which comes from the hexagon. The ink
    // stroke is 8 wide on the large 2D sheet and 17.8 on the large 3D one.
    const double k = (scale == 2 ? 0.5 : 1.0) * (is3D ? 2.4 : 1.0);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Cell c = art::CellOf(sheet, id, row * 3 + column);
            double u, v;
            // Sides 0 to 2 are enough, since negating the point gives the middle of the opposite
            // side.
            hex.SideMiddle(column, &u, &v);
            const Color deck = Rgb(150, 108, 66);
            // Both halves receive their ink before either gets its deck. With the loops swapped,
            // the ink of the second half would cover the deck of the first at the centre.
            for (int layer = 0; layer < 2; ++layer) {
                for (double sign : {-1.0, 1.0}) {
                    // A broken bridge begins 22 percent of the way out on both halves, which
                    // leaves the gap; an intact one begins at the centre, where the halves join.
                    const double from = row == 1 ? 0.22 : 0;
                    // The deck runs 5 percent past the side, so that it crosses the hex border
                    // instead of stopping at it.
                    c.Line(u * from * sign, v * from * sign, u * sign * 1.05, v * sign * 1.05,
                           layer == 0 ? 7 * k + 1 : 5 * k + 0.5, layer == 0 ? art::kInk : deck);
                }
            }
            if (row == 1) {
                c.Disc(0, 0, 3 * k, art::Rgb(70, 60, 50));
            }
        }
    }
    return sheet;
}

// Runs during static initialisation, which puts the painters in the registry without a call from
// elsewhere. The && chain stops at the first registration that returns false.
const bool kRegistered = RegisterSheetPainter(SheetId::k2DSymbolsLg, &Paint2DSymbols) &&
                         RegisterSheetPainter(SheetId::k2DSymbolsSm, &Paint2DSymbols) &&
                         RegisterSheetPainter(SheetId::k3DSymbols100, &Paint3DSymbols) &&
                         RegisterSheetPainter(SheetId::k3DSymbols50, &Paint3DSymbols) &&
                         RegisterSheetPainter(SheetId::k2DBridge100, &PaintBridges) &&
                         RegisterSheetPainter(SheetId::k2DBridge50, &PaintBridges) &&
                         RegisterSheetPainter(SheetId::k3DBridge100, &PaintBridges) &&
                         RegisterSheetPainter(SheetId::k3DBridge50, &PaintBridges);

}  // namespace
