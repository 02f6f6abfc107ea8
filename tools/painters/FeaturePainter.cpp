// 2D terrain features: forest, orchard, rough, marsh, field, building, town and water, the
// shaped forest, town and orchard pictures around trails and roads, Blocked and the two hex
// shades. Winter copies put snow on everything and turn water to ice.
#include <algorithm>
#include <cmath>
#include <vector>

#include "display/sheets/SheetLayout.h"
#include "tools/AssetRegistry.h"
#include "tools/drawing/Canvas.h"
#include "tools/drawing/Lanes.h"
#include "tools/drawing/Palette.h"

namespace {

using art::Cell;
using art::Color;

// The cell is held by reference, so a Painting must not outlive the Cell it was made from.
struct Painting {
    const Cell& cell;
    bool winter;
    std::uint32_t seed;
    double k;  // 1 full size, 0.5 half size

    // Values are picked by n and not drawn from a running stream, so an item that is skipped
    // leaves the others where they were. Parts that should look unrelated need different n.
    double Rand(int n) const { return art::Unit(seed, static_cast<std::uint32_t>(n), 77); }
};

// Where a picture may put something of the given radius: inside the hexagon, off the lanes.
bool Room(const Painting& p, double u, double v, double radius, int lanes) {
    // For a radius of 2.4 at full size the centre needs an inset of at least 2.9 and a lane
    // distance above 3.8. At half size the fixed margins halve as well.
    if (p.cell.hex.Inset(u, v) < radius + 0.5 * p.k) {
        return false;
    }
    return art::LaneDistance(p.cell.hex, lanes, u, v) > radius + 1.4 * p.k;
}

// Half the width of a road as the road sheets draw it, and a little more: what a shaped picture
// leaves clear along each of its lanes.
constexpr double kRoadHalfWidth = 2.8;

double LaneClearance(double k) {
    return 3.0 * k + 0.2;
}

// Whatever reached into a lane (a shadow, a crown's edge) is cut back along the road.
void ClearLanes(const Painting& p, int lanes) {
    if (lanes == 0) {
        return;
    }
    // Pixels go back to the key colour, which wipes out whatever was drawn there. This has to run
    // after the painter's last drawing call, or later strokes would reach into the lane again.
    p.cell.ForEach([&](double u, double v, Color& px) {
        if (art::LaneDistance(p.cell.hex, lanes, u, v) <= LaneClearance(p.k)) {
            px = kSheetKey;
        }
    });
}

// Points on a jittered grid, top rows first so that lower things overlap upper ones.
std::vector<std::pair<double, double>> Scatter(const Painting& p, double step, double jitter) {
    std::vector<std::pair<double, double>> points;
    int n = 0;
    for (double v = -p.cell.hex.h; v <= p.cell.hex.h; v += step * 0.85) {
        // The 100 keeps the value positive before the cast, which rounds toward zero. Lines with
        // an odd number start half a step further right, so that the points do not stack up in
        // straight columns.
        const int line = static_cast<int>((v + 100) / step);
        for (double u = -p.cell.hex.r + (line % 2) * step / 2; u <= p.cell.hex.r; u += step) {
            points.emplace_back(u + (p.Rand(n) - 0.5) * jitter, v + (p.Rand(n + 1) - 0.5) * jitter);
            n += 2;
        }
    }
    // Within a row the jitter gives each point its own height, so the grid order does not run from
    // top to bottom there. Points of equal height stay in grid order.
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    return points;
}

// The order matters, as each disc covers part of the one before: shadow, dark rim, body,
// highlight. The shadow lies right and down and the highlight left and up, which puts the light at
// the upper left.
void Crown(const Painting& p, double u, double v, double r, Color body) {
    const Cell& c = p.cell;
    c.Disc(u + 0.45 * r, v + 0.5 * r, r, art::Mix(art::kTreeDark, art::kInk, 90));
    c.Disc(u, v, r, art::kTreeDark);
    c.Disc(u - 0.15 * r, v - 0.15 * r, r * 0.8, body);
    c.Disc(u - 0.35 * r, v - 0.4 * r, r * 0.38, p.winter ? art::kSnow : art::kTreeLight);
}

void PaintForest(const Painting& p, int lanes) {
    // Along roads the wood is drawn in smaller crowns, so that some stand between the lanes.
    const double r = (lanes == 0 ? 3.4 : 2.7) * p.k + 0.6;
    const double step = (lanes == 0 ? 6.2 : 4.4) * p.k + 0.4;
    for (auto [u, v] : Scatter(p, step, 1.6 * p.k)) {
        // Room is asked for part of the radius, so a crown may lean into a lane. With lanes at
        // full size a centre may stand just over 3.05 from the lane's middle while its crown
        // reaches 3.3 out; ClearLanes trims that.
        if (Room(p, u, v, r * (lanes == 0 ? 0.6 : 0.5), lanes)) {
            Crown(p, u, v, r, art::kTree);
        }
    }
    ClearLanes(p, lanes);
}

void PaintOrchard(const Painting& p, int lanes) {
    const double r = 1.9 * p.k + 0.4;
    const double step = (lanes == 0 ? 6.0 : 4.8) * p.k + 0.5;
    // One shift serves the whole picture, so every row starts at the same u and the trees line up
    // in columns, unlike the points of Scatter.
    const double shift = p.Rand(1) * step;
    for (double v = -p.cell.hex.h + step / 2; v < p.cell.hex.h; v += step * 0.8) {
        for (double u = -p.cell.hex.r + shift; u < p.cell.hex.r; u += step) {
            if (Room(p, u, v, r, lanes)) {
                p.cell.Disc(u + 0.6 * r, v + 0.6 * r, r, art::Mix(art::kTreeDark, art::kInk, 60));
                p.cell.Disc(u, v, r, art::kOrchardTree);
                if (p.winter) {
                    p.cell.Disc(u - 0.3 * r, v - 0.4 * r, r * 0.5, art::kSnow);
                }
            }
        }
    }
    ClearLanes(p, lanes);
}

void PaintRough(const Painting& p) {
    // Eleven tries, not eleven stones: a place that fails Room is dropped without a second
    // attempt. Each try owns the numbers 3i to 3i + 2, and tries 2, 5 and 8 are the tufts.
    for (int i = 0; i < 11; ++i) {
        const double u = (p.Rand(3 * i) - 0.5) * 2 * p.cell.hex.r * 0.8;
        const double v = (p.Rand(3 * i + 1) - 0.5) * 2 * p.cell.hex.h * 0.8;
        const double r = (1.0 + 1.6 * p.Rand(3 * i + 2)) * p.k + 0.3;
        if (!Room(p, u, v, r, 0)) {
            continue;
        }
        if (i % 3 == 2) {
            // A tuft of scrub between the stones.
            const Color tuft = p.winter ? art::kInk : art::Rgb(104, 118, 58);
            p.cell.Line(u, v, u - 1.5 * p.k, v - 2.5 * p.k, 0.9, tuft);
            p.cell.Line(u, v, u + 1.5 * p.k, v - 2.5 * p.k, 0.9, tuft);
            continue;
        }
        p.cell.Ellipse(u, v, r * 1.3 + 0.5, r + 0.5, art::kInk);
        p.cell.Ellipse(u, v, r * 1.3, r, p.winter ? art::kStoneLight : art::kStone);
        p.cell.Disc(u - 0.4 * r, v - 0.4 * r, 0.5, p.winter ? art::kSnow : art::kStoneLight);
    }
}

void PaintMarsh(const Painting& p) {
    const Color water = p.winter ? art::kIce : art::kMarshWater;
    for (int i = 0; i < 9; ++i) {
        const double u = (p.Rand(2 * i) - 0.5) * 2 * p.cell.hex.r * 0.7;
        const double v = (p.Rand(2 * i + 1) - 0.5) * 2 * p.cell.hex.h * 0.8;
        const double len = (3 + 3 * p.Rand(40 + i)) * p.k;
        if (Room(p, u, v, len / 2, 0)) {
            p.cell.Line(u - len, v, u + len, v, 1.2, water);
        }
    }
    const Color reed = p.winter ? art::Rgb(130, 104, 70) : art::kReed;
    for (int i = 0; i < 8; ++i) {
        // The reeds use numbers from 60 up, clear of the 0 to 17 of the streaks' places and the 40
        // to 48 of their lengths, so they do not follow the water.
        const double u = (p.Rand(60 + 2 * i) - 0.5) * 2 * p.cell.hex.r * 0.7;
        const double v = (p.Rand(61 + 2 * i) - 0.5) * 2 * p.cell.hex.h * 0.7;
        if (Room(p, u, v, 2 * p.k, 0)) {
            const double hgt = 3.2 * p.k + 0.5;
            p.cell.Line(u, v, u, v - hgt, 0.9, reed);
            p.cell.Line(u, v, u - 1.4 * p.k, v - hgt * 0.8, 0.9, reed);
            p.cell.Line(u, v, u + 1.4 * p.k, v - hgt * 0.8, 0.9, reed);
        }
    }
}

void PaintField(const Painting& p, int variant) {
    // Three parcels, cut by two hedgerows: ripe corn, green crop or a ploughed strip, each with
    // its furrows its own way; one parcel in three is left as pasture (the ground shows).
    const double cutA = (p.Rand(1) - 0.5) * 8 * p.k;
    const double cutB = (p.Rand(2) - 0.5) * 8 * p.k;
    const double slant = p.Rand(3) - 0.5;
    const Color crops[3] = {art::kField, art::Rgb(170, 176, 92), art::Rgb(176, 134, 88)};
    const double spacing = p.k < 1 ? 2.0 : 3.0;
    // This picks a parcel, not a crop. Variant 0 leaves parcel 1 bare and gives parcels 0 and 2
    // the crops 0 and 2; variant 1 leaves parcel 2 and uses crops 1 and 2; variant 2 leaves parcel
    // 0 and uses crops 0 and 1.
    const int pasture = (variant + 1) % 3;
    p.cell.ForEach([&](double u, double v, Color& px) {
        if (p.cell.hex.Inset(u, v) < 1.6 * p.k) {
            return;
        }
        const double a = u + slant * v - cutA;
        const double b = v - 0.3 * u - cutB;
        const int parcel = a < 0 ? 0 : (b < 0 ? 1 : 2);
        // The second hedgerow does not run through parcel 0, so the 9 is a distance too large to
        // count there; a hedgerow reaches 1.1 from its line at full size.
        const double edge = std::min(std::fabs(a), parcel == 0 ? 9.0 : std::fabs(b));
        if (edge < 0.9 * p.k + 0.2) {
            // Hedgerow: dotted dark green.
            const bool dot = art::Unit(static_cast<std::uint32_t>(u * 2 + 99),
                                       static_cast<std::uint32_t>(v * 2 + 99), 5) < 0.7;
            // Pixels that miss the dot stay as they were, so the ground shows through the hedge.
            // The 99 keeps the coordinates above zero, since converting a negative double to an
            // unsigned type is undefined.
            if (dot) {
                px = p.winter ? art::Rgb(120, 130, 120) : art::kTreeDark;
            }
            return;
        }
        if (parcel == pasture) {
            return;
        }
        const double angle = 0.9 * parcel + p.Rand(4) * 3.1416;
        const double along = u * std::sin(angle) + v * std::cos(angle);
        // fmod keeps the sign of its first argument. A hundred whole spacings make it positive
        // without moving the furrows: along = -1 with a spacing of 3 gives a phase of 2 and not
        // -1.
        const double phase = std::fmod(along + 100 * spacing, spacing);
        const Color crop = p.winter ? art::kSnow : crops[(parcel + variant) % 3];
        const Color furrow = p.winter ? art::Rgb(206, 210, 218) : art::Shade(crop, -44);
        px = phase < 1.0 ? furrow : crop;
    });
}

void House(const Painting& p, double u, double v, double w, double h, bool across, Color roof) {
    const Cell& c = p.cell;
    const Color top = p.winter ? art::kSnow : roof;
    const Color side = p.winter ? art::Rgb(206, 212, 224) : art::Shade(roof, -40);
    // Shadow, ink outline, the two slopes of the roof and the ridge.
    c.ForEach([&](double pu, double pv, Color& px) {
        const double du = pu - u;
        const double dv = pv - v;
        if (du >= -w / 2 + 1 && du < w / 2 + 1 && dv >= -h / 2 + 1 && dv < h / 2 + 1) {
            // Mixing ink into the key colour would bring the key's tint into the shadow, so on
            // unpainted ground the shadow is plain ink. The shadow is the house moved one right
            // and one down, and the second pass covers all but that strip.
            px = art::Mix(px == kSheetKey ? art::kInk : px, art::kInk, 150);
        }
    });
    c.ForEach([&](double pu, double pv, Color& px) {
        const double du = pu - u;
        const double dv = pv - v;
        if (du < -w / 2 || du >= w / 2 || dv < -h / 2 || dv >= h / 2) {
            return;
        }
        const bool edge = du < -w / 2 + 1 || du >= w / 2 - 1 || dv < -h / 2 + 1 || dv >= h / 2 - 1;
        const bool near = across ? du < 0 : dv < 0;
        px = edge ? art::kInk : (near ? top : side);
    });
}

void PaintBuilding(const Painting& p, int variant) {
    const bool across = variant % 2 == 0;
    const double w = (across ? 11 : 8) * p.k + 1;
    const double h = (across ? 8 : 11) * p.k + 1;
    House(p, (p.Rand(1) - 0.5) * 4 * p.k, (p.Rand(2) - 0.5) * 4 * p.k, w, h, across, art::kRoof);
    if (variant >= 3) {
        House(p, 7 * p.k, 6 * p.k, 5 * p.k + 1, 4 * p.k + 1, !across, art::kSlate);
    }
}

// Houses are never cut by a road: one stands only where all of it, shadow included, is clear.
bool HouseFits(const Painting& p, double u, double v, double w, double h, int lanes) {
    // Samples the rectangle every half pixel, and one bad sample refuses the house. The extra 1
    // takes in the shadow. At full size the house may hang over the hexagon's edge by 1.5 but must
    // stay more than 3.1 from a lane's middle.
    for (double du = -w / 2; du <= w / 2 + 1; du += 0.5) {
        for (double dv = -h / 2; dv <= h / 2 + 1; dv += 0.5) {
            if (art::LaneDistance(p.cell.hex, lanes, u + du, v + dv) <=
                    kRoadHalfWidth * p.k + 0.3 ||
                p.cell.hex.Inset(u + du, v + dv) < -1.5 * p.k) {
                return false;
            }
        }
    }
    return true;
}

void PaintTown(const Painting& p, int lanes) {
    // The built-up area as a pale wash, the houses over it.
    p.cell.ForEach([&](double u, double v, Color& px) {
        if (p.cell.hex.Inset(u, v) > 1.5 * p.k) {
            px = p.winter ? art::Rgb(232, 232, 236) : art::kTownWash;
        }
    });
    int n = 0;
    const double size = lanes == 0 ? 1.0 : 0.8;
    std::vector<std::pair<double, double>> spots;
    if (lanes != 0) {
        // Between two roads the best room lies toward the corner of the hex.
        for (int corner = 0; corner < 6; ++corner) {
            double u0, v0, u1, v1;
            // One corner from each side is enough to reach all six. These places go in before the
            // scattered ones, so they win when the crowding test has to choose.
            p.cell.hex.SideCorners(corner, &u0, &v0, &u1, &v1);
            spots.emplace_back(u0 * 0.76, v0 * 0.76);
        }
    }
    const auto scattered = Scatter(p, (lanes == 0 ? 7.5 : 5.0) * p.k + 0.5, 1.5 * p.k);
    spots.insert(spots.end(), scattered.begin(), scattered.end());
    std::vector<std::pair<double, double>> built;
    for (auto [u, v] : spots) {
        // Keep clear of houses already standing.
        bool crowded = false;
        for (auto [bu, bv] : built) {
            crowded = crowded || (std::fabs(bu - u) < 5 * p.k && std::fabs(bv - v) < 5 * p.k);
        }
        if (crowded) {
            // Refused places are counted too, so the way a house faces and its roof depend on its
            // place in the list and not on how many were built before.
            ++n;
            continue;
        }
        const bool across = p.Rand(100 + n) < 0.5;
        double w = (across ? 7 : 5) * p.k * size + 1;
        double h = (across ? 5 : 7) * p.k * size + 1;
        const double reach = std::max(w, h) / 2;
        // Without lanes one circle is tested, with 0.8 of the larger half side: 3.2 for a house of
        // 8 by 6. With lanes the whole rectangle is tested point by point.
        bool fits = lanes == 0 ? Room(p, u, v, reach * 0.8, 0) : HouseFits(p, u, v, w, h, lanes);
        if (!fits && lanes != 0) {
            // A cottage where a house will not go.
            w = h = 3.5 * p.k + 1;
            fits = HouseFits(p, u, v, w, h, lanes);
        }
        if (fits) {
            House(p, u, v, w, h, across, p.Rand(200 + n) < 0.3 ? art::kSlate : art::kRoof);
            built.emplace_back(u, v);
        }
        ++n;
    }
    // The wash was laid over the lanes as well, and this takes it off them again.
    ClearLanes(p, lanes);
}

void PaintWater(const Painting& p) {
    const Color body = p.winter ? art::kIce : art::kWater;
    p.cell.ForEach([&](double u, double v, Color& px) {
        if (p.cell.hex.Contains(u, v, 1)) {
            px = body;
        }
    });
    for (int i = 0; i < 5; ++i) {
        const double u = (p.Rand(2 * i) - 0.5) * 2 * p.cell.hex.r * 0.6;
        const double v = (p.Rand(2 * i + 1) - 0.5) * 2 * p.cell.hex.h * 0.7;
        if (std::fabs(u) < 3 * p.k && std::fabs(v) < 3 * p.k) {
            continue;  // the overview's sample stays the water colour
        }
        if (p.winter) {
            p.cell.Line(u, v, u + 4 * p.k, v + 2 * p.k, 0.8, art::kIceLine);
            p.cell.Line(u + 4 * p.k, v + 2 * p.k, u + 6 * p.k, v - 1 * p.k, 0.8, art::kIceLine);
        } else {
            p.cell.Line(u, v, u + 2 * p.k, v - 1 * p.k, 0.9, art::kWaterLight);
            p.cell.Line(u + 2 * p.k, v - 1 * p.k, u + 4 * p.k, v, 0.9, art::kWaterLight);
        }
    }
}

void PaintBlocked(const Painting& p) {
    p.cell.ForEach([&](double u, double v, Color& px) {
        if (!p.cell.hex.Contains(u, v, 1)) {
            return;
        }
        // u - v is constant along a diagonal, so this draws slanting lines, one pixel in 5 at full
        // size and one in 3 at half size. The 200 keeps fmod's argument positive.
        const double hatch = std::fmod(u - v + 200, 4 * p.k + 1);
        px = hatch < 1.0 && p.cell.hex.Inset(u, v) > 1 ? art::kInk : art::kBlocked;
    });
}

void PaintShade(const Painting& p) {
    p.cell.ForEach([&](double u, double v, Color& px) {
        // A plain cast would put -0.5 and 0.5 into the same column and break the chequer along the
        // axes. The & 1 below also works for negative sums, where % 2 could give -1.
        const int x = static_cast<int>(std::floor(u));
        const int y = static_cast<int>(std::floor(v));
        if (p.cell.hex.Contains(u, v, 0.5) && ((x + y) & 1) == 0) {
            px = art::kShade;
        }
    });
}

// The overview copies a small patch of each picture: keep it a solid, telling colour.
void FillSample(platform::Surface& sheet, SheetId id, int row, bool winter) {
    if (GetSheet(id).scale != 2) {
        return;
    }
    struct Sample {
        int row;
        int height;
        Color summer;
        Color snow;
    };
    const Sample samples[] = {{kForestRow, 2, art::kTree, art::kTree},
                              {kOrchardRow, 4, art::kOrchardTree, art::kOrchardTree},
                              {kRoughRow, 2, art::kStone, art::kStoneLight},
                              {kMarshRow, 2, art::kMarshWater, art::kIce},
                              {kTownRow, 4, art::kRoof, art::kSnow},
                              {kWaterRow, 4, art::kWater, art::kIce},
                              {kSpecialRow, 4, art::kBlocked, art::kBlocked}};
    for (const Sample& s : samples) {
        if (s.row != row) {
            continue;
        }
        // In the special row the first picture alone gets a patch, because a solid block would
        // spoil the chequer of the two shades.
        const int columns = row == kSpecialRow ? 1 : kFeaturesPerRow;
        const int width = row == kWaterRow || row == kSpecialRow ? 4 : 3;
        for (int v = 0; v < columns; ++v) {
            const int x = (v * 36 + 18) / 2;
            const int y = row * 15 + 7;
            for (int dy = 0; dy < s.height; ++dy) {
                for (int dx = 0; dx < width; ++dx) {
                    sheet.SetPixel(x + dx, y + dy, winter ? s.snow : s.summer);
                }
            }
        }
    }
}

platform::Surface PaintFeatures(SheetId id, bool winter) {
    platform::Surface sheet = art::BlankSheet(id);
    for (int row = 0; row < kFeatureRowCount; ++row) {
        for (int column = 0; column < kFeaturesPerRow; ++column) {
            const int index = row * kFeaturesPerRow + column;
            const Cell cell = art::CellOf(sheet, id, index);
            // The seed comes from the index alone, so summer and winter, full and half size all
            // place their parts from the same numbers.
            const Painting p{cell, winter, art::Hash(index, 4242), cell.scale == 2 ? 0.5 : 1.0};
            switch (row) {
                case kForestRow:
                    PaintForest(p, 0);
                    break;
                case kOrchardRow:
                    PaintOrchard(p, 0);
                    break;
                case kRoughRow:
                    PaintRough(p);
                    break;
                case kMarshRow:
                    PaintMarsh(p);
                    break;
                case kFieldRow:
                    PaintField(p, column);
                    break;
                case kBuildingRow:
                    PaintBuilding(p, column);
                    break;
                case kTownRow:
                    PaintTown(p, 0);
                    break;
                case kWaterRow:
                    PaintWater(p);
                    break;
                case kShapedForestRow:
                case kShapedForestRow + 1:
                case kShapedForestRow + 2:
                    // The index runs on through the three forest rows, so the first column of the
                    // second row asks for shape kFeaturesPerRow and not for shape 0 again.
                    PaintForest(p, ShapedPictureLanes(ShapedKind::kForest,
                                                      index - kShapedForestRow * kFeaturesPerRow));
                    break;
                case kShapedTownRow:
                case kShapedTownRow + 1:
                    PaintTown(p, ShapedPictureLanes(ShapedKind::kTown,
                                                    index - kShapedTownRow * kFeaturesPerRow));
                    break;
                case kShapedOrchardRow:
                    PaintOrchard(p, ShapedPictureLanes(ShapedKind::kOrchard, column));
                    break;
                case kSpecialRow:
                    if (column == 0) {
                        PaintBlocked(p);
                    } else if (column <= 2) {
                        PaintShade(p);
                    }
                    break;
            }
        }
        FillSample(sheet, id, row, winter);
    }
    return sheet;
}

// Initialising this constant is what registers the painter. Because of the &&, the half size is
// registered once the call for the full size has returned true.
const bool kRegistered = RegisterSheetPainter(SheetId::kFeatures100, &PaintFeatures) &&
                         RegisterSheetPainter(SheetId::kFeatures50, &PaintFeatures);

}  // namespace
