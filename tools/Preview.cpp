/*
 * Saves PNG pictures for looking over the painted art: the sheets enlarged twofold, and a demo map
 * put together from them. WritePreviews makes one summer and one winter round; in each it collects
 * the surfaces from MakeSheet in a vector indexed by SheetId, then hands that vector to
 * RenderMosaic for a full and a half scale map. The vector must be complete before a map is drawn,
 * because Painter indexes it directly. MakeMosaic uses fixed formulas and paths, so the rounds
 * show the same map and can be compared hex by hex.
 */
#include "tools/Preview.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/HexDirection.h"
#include "engine/Random.h"
#include "platform/testing/Screenshot.h"
#include "tools/AssetGenerator.h"

namespace {

using platform::Color;
using platform::Rgb;
using platform::Surface;

// Key pixels shown as a pale checker, so that transparency shows.
Surface Enlarged(const Surface& sheet, bool keyed, int factor) {
    Surface out(sheet.Width() * factor, sheet.Height() * factor);
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            // Integer division repeats each source pixel: with factor 2, output columns 6 and 7
            // both read source column 3. The mask drops bits beyond the colour itself, which would
            // otherwise spoil the comparison with the key.
            Color c = sheet.GetPixel(x / factor, y / factor) & platform::kRgbMask;
            if (keyed && c == kSheetKey) {
                // The checker is measured in output pixels, so its squares stay 4 pixels wide at
                // any factor.
                c = ((x / 4 + y / 4) & 1) != 0 ? Rgb(236, 236, 236) : Rgb(250, 250, 250);
            }
            out.SetPixel(x, y, c);
        }
    }
    return out;
}

// The demo mosaic's hexes: terrain, elevation, trails, roads and hexsides laid out so that
// every kind of picture meets its neighbours somewhere.
enum class Kind { kClear, kForest, kOrchard, kRough, kMarsh, kField, kBuilding, kTown, kWater };

// The int fields from trails on are masks of direction bits. Trails and roads are entered in both
// hexes they join, while a stream, creek, wall or fence is entered once, in the hex that owns the
// side, so that a shared side is not drawn twice.
struct MosaicHex {
    Kind kind = Kind::kClear;
    int level = 0;
    int trails = 0;
    int roads = 0;
    int streams = 0;  // own sides 1, 2, 4
    int creeks = 0;
    int walls = 0;
    int fences = 0;
    int embank = 0;  // any sides
};

constexpr int kColumns = 18;
constexpr int kRows = 13;

struct Mosaic {
    std::vector<MosaicHex> hexes = std::vector<MosaicHex>(kColumns * kRows);
    // Stored row by row without a bounds check: column 2 of row 1 is element 1 * 18 + 2 = 20. Test
    // a computed neighbour with On first, since column 18 would silently land in the next row.
    MosaicHex& At(int c, int r) { return hexes[static_cast<std::size_t>(r * kColumns + c)]; }
    bool On(int c, int r) const { return c >= 0 && c < kColumns && r >= 0 && r < kRows; }
};

// Joins consecutive hexes of a path by setting the direction bit in one and the opposite bit in
// the other, so each draws its own half up to the shared side. A step to the bottom sets kBottom
// in the upper hex and kTop in the lower. All hexes of the path must lie on the map.
void Connect(Mosaic& m, std::vector<CHexLocation> path, bool road) {
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const CHexDirection d = CHexDirection::Between(path[i], path[i + 1]);
        // Two hexes that are not neighbours have no direction between them; the pair is left
        // unjoined and the path goes on after the gap.
        if (!d.IsValid()) {
            continue;
        }
        int& a = road ? m.At(path[i].m_column, path[i].m_row).roads
                      : m.At(path[i].m_column, path[i].m_row).trails;
        int& b = road ? m.At(path[i + 1].m_column, path[i + 1].m_row).roads
                      : m.At(path[i + 1].m_column, path[i + 1].m_row).trails;
        a |= d.Get();
        b |= d.Opposite().Get();
    }
}

Mosaic MakeMosaic() {
    Mosaic m;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            MosaicHex& h = m.At(c, r);
            // A ridge rising to the north-east, a valley in the south-west.
            const double e =
                6.5 + 5.5 * std::sin(c * 0.33 + 0.4) * std::cos(r * 0.27 - 0.9) + 0.25 * (c - r);
            // The level picks a row of the ground sheet, so it must stay within 0 to 13. Hex (0,
            // 0) gives e of about 7.83, cut to level 7.
            h.level = std::clamp(static_cast<int>(e), 0, 13);
            // The first match wins, so the large areas come before the scattered patterns. Hex (7,
            // 7) has 7 + 2 * 7 = 21, a multiple of 7, yet becomes town and not field.
            if (c >= 11 && r <= 4) {
                h.kind = Kind::kForest;
            } else if (c <= 3 && r >= 8) {
                h.kind = Kind::kWater;
            } else if (c >= 6 && c <= 8 && r >= 5 && r <= 7) {
                h.kind = Kind::kTown;
            } else if (c >= 13 && r >= 8) {
                h.kind = Kind::kOrchard;
            } else if ((c + 2 * r) % 7 == 0) {
                h.kind = Kind::kField;
            } else if ((3 * c + r) % 11 == 0) {
                h.kind = Kind::kRough;
            } else if (c >= 4 && c <= 6 && r >= 9) {
                h.kind = Kind::kMarsh;
            } else if ((c * 5 + r * 3) % 17 == 0) {
                h.kind = Kind::kBuilding;
            }
        }
    }
    // A road across the map through the town and the forest; a trail to the lake.
    std::vector<CHexLocation> road = {{0, 10}};
    // One step down and three up, repeated, make a zigzag that climbs one row in four columns;
    // starting at row 10 it stays on the map to the last column, as Connect needs.
    for (int c = 1; c < kColumns; ++c) {
        const int d = c % 4 == 1 ? CHexDirection::kLowerRight : CHexDirection::kUpperRight;
        road.push_back(NeighbourOf(road.back(), d));
    }
    Connect(m, road, true);
    std::vector<CHexLocation> trail = {{3, 1}};
    // Three steps down, then one to the lower right: twelve steps move the trail three columns
    // over.
    for (int i = 0; i < 12; ++i) {
        const int d = i % 4 == 3 ? CHexDirection::kLowerRight : CHexDirection::kBottom;
        trail.push_back(NeighbourOf(trail.back(), d));
    }
    Connect(m, trail, false);
    Connect(m,
            {{7, 4},
             {7, 5},
             {7, 6},
             {7, 7},
             {7, 8},
             {8, 8},
             {9, 9},
             {10, 9},
             {11, 10},
             {12, 10},
             {13, 11},
             {14, 10},
             {15, 11}},
            false);
    Connect(m, {{12, 0}, {12, 1}, {12, 2}, {13, 2}, {14, 2}, {14, 3}, {15, 4}}, false);
    // Both lines touch every row: the stream follows the lower right sides of column 9, the creek
    // the top sides of column 10.
    for (int r = 0; r < kRows; ++r) {
        m.At(9, r).streams |= CHexDirection::kLowerRight;
        m.At(10, r).creeks |= CHexDirection::kTop;
    }
    for (int c = 12; c < 17; ++c) {
        m.At(c, 7).walls |= CHexDirection::kTop;
        m.At(c, 11).fences |= CHexDirection::kTop | CHexDirection::kUpperRight;
    }
    for (int r = 1; r < 5; ++r) {
        m.At(5, r).embank |= CHexDirection::kLowerRight | CHexDirection::kUpperRight;
    }
    return m;
}

// Picks one of n pictures for a hex. The column seeds the generator and the row says how many
// draws to discard, so a hex gets the same answer in every pass and every run. The result is 0 to
// n - 1 as long as Next gives a fraction from 0 to below 1.
int Variant(int c, int r, int n) {
    CRandom random(c);
    for (int i = 0; i < r; ++i) {
        random.Next();
    }
    return static_cast<int>(random.Next() * n);
}

// Pixel measures of one map scale: C is the distance between columns, H between rows, h the height
// of half a hex, and M is added above the map. `half` selects the half size sheets through Pick.
struct View {
    int C, H, h, M;
    bool half;
};

// Relies on the enum listing the half size sheet directly after its full size one.
SheetId Pick(SheetId full, bool half) {
    return static_cast<SheetId>(static_cast<int>(full) + (half ? 1 : 0));
}

// Holds references only, so the view, the target and the sheets must outlive it.
struct Painter {
    const View& view;
    Surface& out;
    std::vector<Surface>& sheets;  // by SheetId

    // Centres the cell on (x, y), whatever its size, so pictures larger than a hex reach evenly
    // over its neighbours. An empty rectangle means there is nothing to draw.
    void Cell(SheetId id, int cell, int x, int y) {
        const platform::Rect src = CellRect(id, cell);
        if (src.IsEmpty()) {
            return;
        }
        const platform::Point at{x - src.Width() / 2, y - src.Height() / 2};
        out.BlitAt(at, sheets[static_cast<std::size_t>(id)], src, {true, nullptr});
    }
    // Unlike a cell, an edge piece has its own place: PieceDestination gives it relative to the
    // hex centre, and the offset moves it onto the map.
    void Piece(SheetId id, int piece, int x, int y) {
        const platform::Rect src = CellRect(id, piece);
        const platform::Rect dst = PieceDestination(id, piece).Offset(x, y);
        out.BlitAt(dst.TopLeft(), sheets[static_cast<std::size_t>(id)], src, {true, nullptr});
    }
};

// Chooses the shore pieces of a water hex from the mask of its sides that meet land. Which piece a
// side gets depends on whether the next side has land too, so corners fit. Land on side 1 alone
// gives 1 and 3; land all round gives 0, 2, 6, 10, 12, 15; no land gives an empty list.
std::vector<int> ShorePieces(int land) {
    auto s = [land](int d) { return (land & d) != 0; };
    std::vector<int> p;
    if (s(1)) {
        p.push_back(s(2) ? 0 : 1);
        p.push_back(s(32) ? 2 : 3);
    } else {
        if (s(2)) {
            p.push_back(4);
        }
        if (s(32)) {
            p.push_back(5);
        }
    }
    if (s(16)) {
        p.push_back(s(32) ? 6 : 7);
    } else if (s(32)) {
        p.push_back(8);
    }
    bool tail = false;  // the lower right decides how the right side ends
    if (s(8)) {
        p.push_back(!s(16) ? 9 : 10);
        if (!s(4)) {
            p.push_back(11);
        } else {
            p.push_back(12);
            tail = true;
        }
    } else {
        if (s(16)) {
            p.push_back(13);
        }
        if (s(4)) {
            p.push_back(14);
            tail = true;
        }
    }
    // Sides 4 and 2 together end in 15, side 4 alone in 16, and side 2 alone in 17.
    if (tail) {
        p.push_back(s(2) ? 15 : 16);
    } else if (s(2)) {
        p.push_back(17);
    }
    return p;
}

// Draws the map in five passes over all hexes: ground, water and shores; flat cover; hexsides;
// trails and roads; then what stands on the ground. The pass is the outer loop because cells can
// reach into neighbouring hexes, and a neighbour's ground drawn later would cover them. The
// outlines come last, on top of everything.
Surface RenderMosaic(const Mosaic& m, const View& v, bool winter, std::vector<Surface>& sheets) {
    Surface out(v.C * (kColumns + 1), v.H * (kRows + 1) + v.M, platform::kBlack);
    Painter paint{v, out, sheets};
    const SheetId ground = Pick(SheetId::kGround100, v.half);
    const SheetId features = Pick(SheetId::kFeatures100, v.half);
    const SheetId sides = Pick(SheetId::kHexSides100, v.half);
    // Even columns sit half a row lower than odd ones. At full scale hex (0, 0) is centred at (26,
    // 45) and hex (1, 0) at (52, 30).
    auto centre = [&v](int c, int r, int* x, int* y) {
        *x = v.C * (c + 1);
        *y = (c % 2 != 0 ? v.h : v.H) + r * v.H + v.M;
    };
    // Finds a forest, town or orchard picture that leaves room for the hex's trails and roads.
    // False means there is none, with `cell` untouched, and the caller falls back to the plain
    // picture. `first` is where the kind's shaped pictures begin on the features sheet; the list
    // holds offsets from it.
    auto shaped = [&](const MosaicHex& h, int c, int r, int* cell) {
        const int set = h.trails | h.roads;
        if (set == 0) {
            return false;
        }
        ShapedKind kind = ShapedKind::kForest;
        int first = 48;
        if (h.kind == Kind::kTown) {
            kind = ShapedKind::kTown;
            first = 66;
        } else if (h.kind == Kind::kOrchard) {
            kind = ShapedKind::kOrchard;
            first = 78;
        } else if (h.kind != Kind::kForest) {
            return false;
        }
        const std::span<const int> list = ShapedPictures(kind, ShapeIndex(set));
        if (list.empty()) {
            return false;
        }
        *cell =
            first + list[static_cast<std::size_t>(Variant(c, r, static_cast<int>(list.size())))];
        return true;
    };
    for (int pass = 1; pass <= 5; ++pass) {
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r) {
                // At has no const form; the cast is for reading, and the mosaic is not changed.
                const MosaicHex& h = const_cast<Mosaic&>(m).At(c, r);
                int x, y;
                centre(c, r, &x, &y);
                const int variant = Variant(c, r, 6);
                int cell = 0;
                if (pass == 1) {
                    if (h.kind != Kind::kWater) {
                        // Six variants per row: level 7 with variant 2 is cell 44.
                        paint.Cell(ground, h.level * 6 + variant, x, y);
                        continue;
                    }
                    paint.Cell(features, 7 * 6 + variant, x, y);
                    if (h.trails != 0) {
                        paint.Cell(Pick(SheetId::kFords100, v.half), ShapeIndex(h.trails | h.roads),
                                   x, y);
                    }
                    int land = 0;
                    // A neighbour beyond the map's rim counts as water, so no shore is drawn along
                    // the edge of the picture.
                    for (int d = 1; d <= 32; d <<= 1) {
                        const CHexLocation n = NeighbourOf(c, r, d);
                        if (m.On(n.m_column, n.m_row) &&
                            const_cast<Mosaic&>(m).At(n.m_column, n.m_row).kind != Kind::kWater) {
                            land |= d;
                        }
                    }
                    for (int piece : ShorePieces(land)) {
                        paint.Piece(Pick(SheetId::kHexEdges100, v.half), piece, x, y);
                    }
                } else if (pass == 2) {
                    // A shaped picture is drawn here and again in pass 5, so it lies both under
                    // and over the trails and roads. Variant makes both draws pick the same cell.
                    if (shaped(h, c, r, &cell)) {
                        paint.Cell(features, cell, x, y);
                    } else if (h.kind == Kind::kMarsh || h.kind == Kind::kField ||
                               h.kind == Kind::kRough) {
                        const int row = h.kind == Kind::kMarsh ? 3 : h.kind == Kind::kField ? 4 : 2;
                        paint.Cell(features, row * 6 + variant, x, y);
                    }
                } else if (pass == 3) {
                    // The mask itself selects the picture, one for each combination of the three
                    // own sides: fences with mask 3 use cell 4 * 7 + 3 - 1 = 30. An empty mask
                    // would give the cell before the row, hence the tests for zero. Streams and
                    // creeks are left out in winter.
                    if (!winter && h.streams != 0) {
                        paint.Cell(sides, 0 * 7 + (h.streams & 7) - 1, x, y);
                    }
                    if (!winter && h.creeks != 0) {
                        paint.Cell(sides, 1 * 7 + (h.creeks & 7) - 1, x, y);
                    }
                    if (h.walls != 0) {
                        paint.Cell(sides, 3 * 7 + (h.walls & 7) - 1, x, y);
                    }
                    if (h.fences != 0) {
                        paint.Cell(sides, 4 * 7 + (h.fences & 7) - 1, x, y);
                    }
                    // Where a trail or road leaves over a side with a creek, a crossing picture
                    // for that side goes on top, in winter too.
                    for (int i = 0; i < 3; ++i) {
                        if ((h.creeks >> i & 1) != 0 && ((h.trails | h.roads) >> i & 1) != 0) {
                            paint.Cell(sides, 2 * 7 + i, x, y);
                        }
                    }
                    // Embankments have one picture per side instead of one per combination, so a
                    // hex with two of them draws two cells.
                    for (int i = 0; i < 6; ++i) {
                        if ((h.embank >> i & 1) != 0) {
                            paint.Cell(sides, 5 * 7 + i, x, y);
                        }
                    }
                } else if (pass == 4) {
                    // The trail picture takes roads into its mask so that the two meet in the
                    // centre; the road, drawn afterwards with its own mask, covers the shared
                    // arms. On water the ford of pass 1 takes the trail's place.
                    if (h.kind != Kind::kWater && h.trails != 0) {
                        paint.Cell(Pick(SheetId::kTrails100, v.half),
                                   ShapeIndex(h.trails | h.roads), x, y);
                    }
                    if (h.roads != 0) {
                        paint.Cell(Pick(SheetId::kRoads100, v.half), ShapeIndex(h.roads), x, y);
                    }
                } else {
                    if (shaped(h, c, r, &cell)) {
                        paint.Cell(features, cell, x, y);
                        continue;
                    }
                    // Kinds without a standing picture get -1: clear and water hexes, and the flat
                    // cover already drawn in pass 2.
                    const int row = h.kind == Kind::kForest     ? 0
                                    : h.kind == Kind::kOrchard  ? 1
                                    : h.kind == Kind::kTown     ? 6
                                    : h.kind == Kind::kBuilding ? 5
                                                                : -1;
                    if (row >= 0) {
                        paint.Cell(features, row * 6 + variant, x, y);
                    }
                }
            }
        }
    }
    // Hex outlines as the display draws them in the 2D views.
    platform::Surface& s = out;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            int x, y;
            centre(c, r, &x, &y);
            const int t = v.half ? 4 : 8;
            const int hh = v.h;
            // The first corner is repeated as the seventh point, so six segments close the
            // outline. At full scale the top edge runs from x - 8 to x + 8 and the side corners
            // lie 26 - 8 = 18 pixels from the centre.
            const platform::Point pts[7] = {{x - t, y - hh}, {x + t, y - hh}, {x + v.C - t, y},
                                            {x + t, y + hh}, {x - t, y + hh}, {x + t - v.C, y},
                                            {x - t, y - hh}};
            for (int i = 0; i < 6; ++i) {
                // Stepping along the longer axis leaves no gaps: the slanted side from (8, -15) to
                // (18, 0) takes 15 steps. The max with 1 below guards the division for a segment
                // of no length.
                const int steps =
                    std::max(std::abs(pts[i + 1].x - pts[i].x), std::abs(pts[i + 1].y - pts[i].y));
                for (int k = 0; k <= steps; ++k) {
                    s.SetPixel(pts[i].x + (pts[i + 1].x - pts[i].x) * k / std::max(steps, 1),
                               pts[i].y + (pts[i + 1].y - pts[i].y) * k / std::max(steps, 1),
                               Rgb(99, 99, 99));
                }
            }
        }
    }
    return out;
}

}  // namespace

std::string WritePreviews(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    for (bool winter : {false, true}) {
        std::vector<Surface> sheets(kSheetCount);
        for (int i = 0; i < kSheetCount; ++i) {
            const SheetId id = static_cast<SheetId>(i);
            std::string error;
            // In winter a sheet without a snow copy is made in its summer form, because the mosaic
            // still needs it; the test below keeps it from being saved a second time.
            Surface s = MakeSheet(id, winter && GetSheet(id).snow, false, &error);
            if (s.IsEmpty()) {
                return error;
            }
            // Set before the sheet goes into the vector, since the mosaic lays cells over one
            // another and needs the key pixels left out.
            s.SetColorKey(kSheetKey);
            if (!winter || GetSheet(id).snow) {
                std::string name = SheetFileName(id, winter);
                // Folders in the sheet name become part of a flat file name, so no subfolders are
                // needed. The next line swaps the last four characters, which must be a dot and a
                // three-letter extension.
                std::replace(name.begin(), name.end(), '/', '_');
                name.replace(name.size() - 4, 4, ".png");
                const std::string path = folder + "/" + name;
                if (!platform::WritePng(Enlarged(s, GetSheet(id).keyed, 2), path)) {
                    return "Cannot write " + path;
                }
            }
            sheets[static_cast<std::size_t>(i)] = std::move(s);
        }
        const Mosaic mosaic = MakeMosaic();
        const View views[2] = {{26, 30, 15, 15, false}, {13, 15, 8, 8, true}};
        for (int mode = 1; mode <= 2; ++mode) {
            const Surface picture = RenderMosaic(mosaic, views[mode - 1], winter, sheets);
            const std::string path =
                folder + "/Mosaic" + std::to_string(mode) + (winter ? "Snow" : "") + ".png";
            // The mosaic counts as not keyed, so a pixel that happens to have the key colour is
            // shown as it is.
            if (!platform::WritePng(Enlarged(picture, false, 2), path)) {
                return "Cannot write " + path;
            }
        }
    }
    return {};
}
