// 3D terrain: ground by level as a flattened hexagon over a darker skirt (so that a higher hex
// shows its flank above a lower one in front), marsh, rough, Blocked, the two shades, water,
// woods, orchards, fields, buildings and towns, with the shaped pictures around trails and roads.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/AssetRegistry.h"
#include "tools/drawing/Canvas.h"
#include "tools/drawing/Lanes.h"
#include "tools/drawing/Palette.h"
#include "tools/drawing/Perspective.h"

namespace {

using art::Cell;
using art::Color;

// What the helpers need to know about one picture. Fixed lengths are multiplied by k, while
// positions follow the hexagon, so the same code draws both sheet sizes.
struct Painting {
    Cell cell;
    bool winter;
    std::uint32_t seed;
    double k;

    // The same n gives the same value within a picture, so a helper must give each independent
    // quantity its own range of n.
    double Rand(int n) const { return art::Unit(seed, static_cast<std::uint32_t>(n), 31); }
};

// The seed combines index and sheet id, so that the variants in a sheet differ. The lift goes to
// art::Cell3D: ground passes the drop as it is, plain trees and features pass it negated.
Painting PaintingOf(platform::Surface& sheet, SheetId id, int index, int lift, bool winter) {
    const Cell cell = art::Cell3D(sheet, id, index, lift);
    return {cell, winter, static_cast<std::uint32_t>(index * 7 + static_cast<int>(id)),
            cell.scale == 2 ? 0.5 : 1.0};
}

// The flank under the hexagon's front sides, `depth` deep.
bool InSkirt(const art::HexShape& hex, double u, double v, double depth) {
    const double au = std::fabs(u);
    if (au > hex.r || v < 0) {
        return false;
    }
    // The front edge is flat at h up to t and then climbs in a straight line to 0 at r; halfway
    // between t and r it lies at h / 2.
    const double bottom = au <= hex.t ? hex.h : hex.h * (hex.r - au) / (hex.r - hex.t);
    // Starting half a unit above the edge leaves no gap under the top face. The depth is measured
    // straight down, so the foot repeats the outline of the edge.
    return v > bottom - 0.5 && v <= bottom + depth;
}

// A grain of 1, 2 or 3 multiplies the share of speckled pixels; the base colour tints both the top
// and the flank.
void PaintTop(const Painting& p, Color base, int grain) {
    const double skirt = 30 * p.k;
    p.cell.ForEach([&](double u, double v, Color& px) {
        // The top face is tested first, so it keeps the pixels where it and the skirt overlap.
        if (p.cell.hex.Contains(u, v, 1)) {
            // Lit from the upper left: the far half a little lighter.
            Color c =
                art::Shade(base, static_cast<int>(-v / p.cell.hex.h * 6 - u / p.cell.hex.r * 4));
            // Adding 300 brings negative coordinates above zero before they become unsigned.
            // Doubling them gives the speckles a grid of half units.
            const double r = art::Unit(p.seed, static_cast<std::uint32_t>(u * 2 + 300),
                                       static_cast<std::uint32_t>(v * 2 + 300), 3);
            // With grain 1, values below 0.06 are darkened and those from there to 0.09 lightened;
            // with grain 3 the limits are 0.18 and 0.27.
            if (r < 0.06 * grain) {
                c = art::Shade(c, p.winter ? -12 : -20);
            } else if (r < 0.09 * grain) {
                c = art::Shade(c, 10);
            }
            px = art::NotKey(c);
        } else if (InSkirt(p.cell.hex, u, v, skirt)) {
            // Strata of earth (or snowy rock) darkening toward the foot.
            const double depthRatio =
                std::min(1.0, (v - p.cell.hex.h * 0.3) / (p.cell.hex.h + skirt));
            Color flank =
                art::Mix(art::Shade(base, -50), art::kInk, static_cast<int>(depthRatio * 90));
            // Every third band is darker. A band is 4 units high at k = 1 and 2.5 at k = 0.5, as
            // the added 1 keeps it from getting too thin.
            if (static_cast<int>(v / (3 * p.k + 1)) % 3 == 0) {
                flank = art::Shade(flank, -10);
            }
            if (u > 0) {
                flank = art::Shade(flank, -14);  // the right flank lies in shadow
            }
            px = art::NotKey(flank);
        }
    });
}

void PaintMarsh(const Painting& p) {
    // Pools take draws 0 to 31 for their places and 40 to 55 for their lengths; the reeds below
    // begin at 90, so no draw serves twice.
    for (int i = 0; i < 16; ++i) {
        const double u = (p.Rand(2 * i) - 0.5) * 1.5 * p.cell.hex.r;
        const double v = (p.Rand(2 * i + 1) - 0.5) * 1.5 * p.cell.hex.h;
        const double len = (6 + 8 * p.Rand(40 + i)) * p.k;
        // Candidates too near the edge are dropped, not moved, so the number of pools varies
        // between pictures.
        if (p.cell.hex.Inset(u, v) > 3 * p.k) {
            p.cell.Ellipse(u, v, len, 1.6 * p.k + 0.4, p.winter ? art::kIce : art::kMarshWater);
        }
    }
    const Color reed = p.winter ? art::Rgb(130, 104, 70) : art::kReed;
    for (int i = 0; i < 22; ++i) {
        const double u = (p.Rand(90 + 2 * i) - 0.5) * 1.6 * p.cell.hex.r;
        const double v = (p.Rand(91 + 2 * i) - 0.5) * 1.6 * p.cell.hex.h;
        if (p.cell.hex.Inset(u, v) > 4 * p.k) {
            // Reeds come after the pools so that they stand in front of the water: one upright
            // stalk and two shorter ones leaning to either side.
            const double h = 6 * p.k + 1;
            p.cell.Line(u, v, u, v - h, 1.0, reed);
            p.cell.Line(u, v, u - 2 * p.k, v - h * 0.8, 1.0, reed);
            p.cell.Line(u, v, u + 2 * p.k, v - h * 0.8, 1.0, reed);
        }
    }
}

void PaintRough(const Painting& p) {
    for (int i = 0; i < 18; ++i) {
        const double u = (p.Rand(3 * i) - 0.5) * 1.6 * p.cell.hex.r;
        const double v = (p.Rand(3 * i + 1) - 0.5) * 1.6 * p.cell.hex.h;
        const double r = (2 + 3 * p.Rand(3 * i + 2)) * p.k + 0.5;
        // The margin grows with the stone, so larger ones stay further from the edge. The draws
        // are tied to i, so skipping one does not alter the next.
        if (p.cell.hex.Inset(u, v) < r + 1) {
            continue;
        }
        // Painted from the bottom up: a shadow shifted to the lower right, an ink outline, the
        // slightly smaller stone, and a light spot at its upper left to match the light on the
        // ground.
        p.cell.Ellipse(u + 0.5 * r, v + 0.4 * r, r * 1.3, r * 0.8,
                       art::Shade(art::kRoughGround, -60));
        p.cell.Ellipse(u, v, r * 1.3, r * 0.9, art::kInk);
        p.cell.Ellipse(u, v - 0.5, r * 1.2, r * 0.8, p.winter ? art::kStoneLight : art::kStone);
        p.cell.Disc(u - 0.4 * r, v - 0.5 * r, 0.8 * p.k + 0.3,
                    p.winter ? art::kSnow : art::kStoneLight);
    }
}

void PaintShade(const Painting& p) {
    p.cell.ForEach([&](double u, double v, Color& px) {
        // Whole-unit steps form a checkerboard: (0.5, 0.5) gives 200 + 200, which is even and
        // painted, while (1.5, 0.5) gives 401 and is left out. The untouched pixels let the ground
        // show through.
        const int x = static_cast<int>(std::floor(u + 200));
        const int y = static_cast<int>(std::floor(v + 200));
        if (p.cell.hex.Contains(u, v) && ((x + y) & 1) == 0) {
            px = art::kShade;
        }
    });
}

platform::Surface PaintGround3D(SheetId id, bool winter) {
    platform::Surface sheet = art::BlankSheet(id);
    const SheetSpec& spec = GetSheet(id);
    for (int row = 0; row < spec.rows; ++row) {
        for (int variant = 0; variant < spec.perRow; ++variant) {
            const int index = row * spec.perRow + variant;
            const Painting p = PaintingOf(sheet, id, index, art::kGroundDrop, winter);
            // The first 14 rows take the even ground colours 0 to 26.
            if (row < 14) {
                PaintTop(p, art::GroundColor(2 * row, winter), 1);
            } else if (row == 14) {
                // The ground colour has to be laid before the pools and reeds, as PaintTop fills
                // the entire face.
                PaintTop(p, art::Mix(art::GroundColor(0, winter), art::kMarshWater, 70), 1);
                PaintMarsh(p);
            } else if (row == 15) {
                PaintTop(p, winter ? art::GroundColor(4, true) : art::kRoughGround, 2);
                PaintRough(p);
            } else if (variant == 0) {
                // In the last kind of row the first variant is Blocked, without a winter form, and
                // the next two are shades; further variants remain empty.
                PaintTop(p, art::kBlocked, 3);
            } else if (variant <= 2) {
                // The shades are cut 64 high from the cell top, centred on the hex: their
                // hexagon lies where the ground's top face lies.
                PaintShade(PaintingOf(sheet, id, index, art::kGroundDrop, winter));
            }
        }
    }
    return sheet;
}

platform::Surface PaintWater3D(SheetId id, bool winter) {
    platform::Surface sheet = art::BlankSheet(id);
    for (int variant = 0; variant < 6; ++variant) {
        const Painting p = PaintingOf(sheet, id, variant, art::kGroundDrop, winter);
        // A shallow bank below the water's front edge; the water itself is flat.
        p.cell.ForEach([&](double u, double v, Color& px) {
            if (p.cell.hex.Contains(u, v, 1)) {
                px = winter ? art::kIce : art::kWater;
                // Dividing by k keeps the pattern alike on both sheet sizes, and adding the
                // variant shifts the crests from picture to picture.
                const double wave = std::sin(u * 0.35 / p.k + v * 0.9 / p.k + variant);
                // Restricting crests to one row in four breaks them into short glints.
                if (!winter && wave > 0.93 && static_cast<int>(v / p.k) % 4 == 0) {
                    // Light water appears in summer alone; in winter the other branch draws a
                    // single slanted crack, moved 5 units to the right for each variant.
                    px = art::kWaterLight;
                } else if (winter && std::fabs(u - v * 0.7 - variant * 5) < 0.6) {
                    px = art::kIceLine;
                }
            } else if (InSkirt(p.cell.hex, u, v, 30 * p.k)) {
                px = winter ? art::kIceLine : art::kWaterDeep;
            }
        });
    }
    return sheet;
}

// Trees drawn back to front: trunk, shadow, crown in three tones; the crown stands `height`
// above its foot so that woods rise above the ground.
void Tree(const Painting& p, double u, double v, double r, double height, Color body) {
    const Cell& c = p.cell;
    // The shadow lies at the foot, to the right, away from the light, and is drawn first so that
    // trunk and crown cover it.
    c.Ellipse(u + r * 0.5, v + 0.2 * r, r, r * 0.4, art::Mix(art::kTreeDark, art::kInk, 140));
    c.Line(u, v, u, v - height, 1.2 * p.k + 0.6, art::Rgb(92, 64, 40));
    // Three discs of radius r, 0.8 r and 0.38 r, each moved further to the upper left, leave a
    // dark rim on the shaded side.
    c.Disc(u, v - height, r, art::kTreeDark);
    c.Disc(u - 0.15 * r, v - height - 0.2 * r, r * 0.8, body);
    c.Disc(u - 0.35 * r, v - height - 0.45 * r, r * 0.38, p.winter ? art::kSnow : art::kTreeLight);
}

bool Room(const Painting& p, double u, double v, double radius, int lanes) {
    if (p.cell.hex.Inset(u, v) < radius) {
        return false;
    }
    // Lanes need 8 k more clearance than the hex edge, so that trees leave the way open.
    return art::LaneDistance(p.cell.hex, lanes, u, v) > radius + 8 * p.k;
}

void PaintWood(const Painting& p, int lanes, bool orchard) {
    // Orchard trees are smaller and lower but stand further apart than those of a wood.
    const double r = (orchard ? 5.0 : 7.5) * p.k + 0.5;
    const double step = (orchard ? 17.0 : 13.0) * p.k;
    const double height = (orchard ? 6.0 : 10.0) * p.k;
    std::vector<std::pair<double, double>> points;
    int n = 0;
    for (double v = -p.cell.hex.h; v <= p.cell.hex.h; v += step * 0.6) {
        // A row lies 0.6 step below the last, which adds 1.2 before rounding down. The number thus
        // rises by 1 four times in five and by 2 the fifth, so the half-step offset usually
        // alternates and now and then repeats.
        const int line = static_cast<int>((v + 100) / step * 2);
        for (double u = -p.cell.hex.r + (line % 2) * step / 2; u <= p.cell.hex.r; u += step) {
            // Woods are scattered by up to 2.5 k either way; orchards by a mere quarter unit,
            // which keeps their planted rows.
            const double jitter = orchard ? 0.5 : 5.0 * p.k;
            points.emplace_back(u + (p.Rand(n) - 0.5) * jitter, v + (p.Rand(n + 1) - 0.5) * jitter);
            n += 2;
        }
    }
    // Nearer trees must cover those behind. The jitter can swap trees of neighbouring rows, so the
    // order of creation is not enough.
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    const Color body = orchard ? art::kOrchardTree : art::kTree;
    for (auto [u, v] : points) {
        // The test uses 0.4 r instead of the full crown, so crowns may hang over the edge of the
        // hex or lane while the feet stay clear.
        if (Room(p, u, v, r * 0.4, lanes)) {
            Tree(p, u, v, r, height, body);
        }
    }
}

platform::Surface PaintTrees3D(SheetId id, bool winter) {
    platform::Surface sheet = art::BlankSheet(id);
    for (int index = 0; index < 36; ++index) {
        const int row = index / 6;
        const bool shaped = row >= 2;
        const bool orchard = row == 1 || row == 5;
        // Plain pictures stand at the hex raised by the drop; shaped ones at the hex itself.
        const Painting p = PaintingOf(sheet, id, index, shaped ? 0 : -art::kGroundDrop, winter);
        // Rows 2 to 4 hold forest shapes 0 to 17 and row 5 orchard shapes 0 to 5. Index 20 is
        // forest shape 8, index 31 orchard shape 1.
        const int lanes = !shaped    ? 0
                          : row == 5 ? ShapedPictureLanes(ShapedKind::kOrchard, index % 6)
                                     : ShapedPictureLanes(ShapedKind::kForest, index - 12);
        PaintWood(p, lanes, orchard);
    }
    return sheet;
}

// The point (u, v) is the middle of the front wall's foot, and w is half the width of the wall.
void House(const Painting& p, double u, double v, double w, Color wall, Color roof) {
    const Cell& c = p.cell;
    const double h = w * 0.7;
    // Front wall, gable roof above it, a dark door.
    for (double x = -w; x <= w; x += 0.5) {
        c.Line(u + x, v, u + x, v - h, 1.0, wall);
    }
    c.Line(u - w, v, u + w, v, 1.0, art::kInk);
    for (double x = -w - 1; x <= w + 1; x += 0.5) {
        // The roof overhangs the wall by 1 at both ends and rises toward the middle. With w = 10
        // the ridge stands 6.6 above the wall and the eaves level with its top.
        const double top = v - h - (w + 1 - std::fabs(x)) * 0.6;
        c.Line(u + x, v - h + 0.5, u + x, top, 1.0, roof);
    }
    c.Line(u - w - 1, v - h, u, v - h - (w + 1) * 0.6, 1.0, art::kInk);
    c.Line(u, v - h - (w + 1) * 0.6, u + w + 1, v - h, 1.0, art::kInk);
    c.Line(u, v, u, v - h * 0.5, 1.5 * p.k + 0.5, art::kInk);
    if (p.winter) {
        c.Line(u - w * 0.6, v - h - 1, u, v - h - w * 0.5, 1.0, art::kSnow);
    }
}

void PaintFieldParcels(const Painting& p, int variant) {
    const Color crops[3] = {art::kField, art::Rgb(170, 176, 92), art::Rgb(176, 134, 88)};
    const double cut = (p.Rand(1) - 0.5) * 30 * p.k;
    p.cell.ForEach([&](double u, double v, Color& px) {
        if (p.cell.hex.Inset(u, v) < 3 * p.k) {
            return;
        }
        // A slanted line, shifted by the random cut, divides the field. Left of it is parcel 0;
        // the right part splits at v = 0 into 1 above and 2 below.
        const double a = u - 0.4 * v - cut;
        const int parcel = a < 0 ? 0 : (v < 0 ? 1 : 2);
        // Parcel 0 does not touch the horizontal border, so 99 takes that distance out of the
        // comparison.
        const double edge = std::min(std::fabs(a), parcel == 0 ? 99 : std::fabs(v));
        if (edge < 1.2 * p.k + 0.3) {
            px = art::kTreeDark;
            return;
        }
        // One parcel stays unpainted and shows the ground: parcel 1 for variant 0, parcel 0 for
        // variant 5. Its border has already been drawn above.
        if (parcel == (variant + 1) % 3) {
            return;
        }
        const double spacing = 4 * p.k + 1;
        // Parcel 1 has upright furrows and the other two slanted ones, so neighbours differ in
        // direction as well as crop.
        const double along = parcel == 1 ? u : u * 0.5 + v;
        // std::fmod keeps the sign of its first argument, so 100 spacings are added to lift
        // negative positions above zero. At k = 1 one unit in five is a furrow.
        const bool furrow = std::fmod(along + 100 * spacing, spacing) < 1;
        const Color crop = crops[(parcel + variant) % 3];
        px = furrow ? art::kFurrow : crop;
    });
}

platform::Surface PaintFeatures3D(SheetId id, bool winter) {
    platform::Surface sheet = art::BlankSheet(id);
    for (int index = 0; index < 24; ++index) {
        const int row = index / 6;
        const Painting p = PaintingOf(sheet, id, index, -art::kGroundDrop, winter);
        if (row == 0) {
            PaintFieldParcels(p, index % 6);
            continue;
        }
        if (row == 1) {
            // A single large house with its foot 8 k below the centre, shifted sideways by up to 8
            // k.
            House(p, (p.Rand(2) - 0.5) * 16 * p.k, 8 * p.k, 17 * p.k, art::kTownWash, art::kRoof);
            continue;
        }
        // Rows 2 and 3 hold town shapes 0 to 11.
        const int lanes = ShapedPictureLanes(ShapedKind::kTown, index - 12);
        std::vector<std::pair<double, double>> spots;
        for (int i = 0; i < 160; ++i) {
            const double u = (p.Rand(2 * i) - 0.5) * 1.7 * p.cell.hex.r;
            const double v = (p.Rand(2 * i + 1) - 0.5) * 1.7 * p.cell.hex.h;
            spots.emplace_back(u, v);
        }
        // Sorting before placing serves the drawing as well: houses are painted as they are
        // accepted, so the ones in front come later and cover those behind.
        std::stable_sort(spots.begin(), spots.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
        std::vector<std::pair<double, double>> placed;
        for (const auto& spot : spots) {
            const double u = spot.first;
            const double v = spot.second;
            const double w = 10 * p.k + 1;
            // A candidate is rejected when it is close in both directions at once. At k = 1, w is
            // 11, so the limits are 20.9 across and 9.9 down, and rows may overlap a little in
            // depth.
            const bool clear = std::none_of(placed.begin(), placed.end(), [&](const auto& q) {
                return std::fabs(q.first - u) < 1.9 * w && std::fabs(q.second - v) < 0.9 * w;
            });
            if (clear && p.cell.hex.Inset(u, v) > 0.6 * w &&
                art::LaneDistance(p.cell.hex, lanes, u, v) > w + 5 * p.k) {
                // The house is recorded before it is drawn, so size() counts it too: the third,
                // sixth and so on get slate roofs.
                placed.emplace_back(u, v);
                House(p, u, v, w, art::kTownWash,
                      placed.size() % 3 == 0 ? art::kSlate : art::kRoof);
            }
        }
    }
    return sheet;
}

// The unnamed namespace keeps this constant apart from the one of the same name in the symbol
// painter. Both sizes of a sheet share a painter, which reads the scale from the cell.
const bool kRegistered = RegisterSheetPainter(SheetId::k3DGround100, &PaintGround3D) &&
                         RegisterSheetPainter(SheetId::k3DGround50, &PaintGround3D) &&
                         RegisterSheetPainter(SheetId::k3DWater100, &PaintWater3D) &&
                         RegisterSheetPainter(SheetId::k3DWater50, &PaintWater3D) &&
                         RegisterSheetPainter(SheetId::k3DTrees100, &PaintTrees3D) &&
                         RegisterSheetPainter(SheetId::k3DTrees50, &PaintTrees3D) &&
                         RegisterSheetPainter(SheetId::k3DFeatures100, &PaintFeatures3D) &&
                         RegisterSheetPainter(SheetId::k3DFeatures50, &PaintFeatures3D);

}  // namespace
