// Previews of the 3D units: a catalogue of every kind, formation, facing and side standing on
// its base as the map places them (plain, selected, highlighted, both, and with units hidden),
// and strips of the animations' frames played over the units that fire and are hit. Full size
// and half size, enlarged twice.
#include <string>
#include <vector>

#include "platform/draw/Png.h"
#include "tools/AssetGenerator.h"
#include "tools/AssetRegistry.h"
#include "tools/drawing/Palette.h"
#include "tools/painters/FigureSheets.h"

namespace {

using platform::Surface;

// One line of the catalogue.
struct Entry {
    // Entries() leaves side at 0; Catalogue sets look.side on its own copy, so one entry serves
    // both sides.
    FigureLook look;
    bool formation;
    int figureSheet;  // 0..5
    // With -1 DrawUnit paints no base, so such an entry draws nothing at all when its units are
    // hidden.
    int baseSheet;    // 0..3, -1 none
};

// Integer division drops the fraction toward zero, so 5 becomes 2 and -5 becomes -2: offsets to
// the left and to the right stay symmetric.
int Half(int n, bool half) {
    // The map halves every offset; -4 becomes -2.
    return half ? n / 2 : n;
}

// A scratch cell of a sheet's cell size with the anchor where the map puts it.
struct Scratch {
    Surface surface;
    art::Cell cell;
};

// Takes the size from cell 0 and lets the cell start at (0, 0) instead of at its place on the
// sheet. threeQuarters puts the anchor at 3/4 of the height rather than in the middle, which
// leaves more room above it; DrawUnit has to use the same fraction when it stamps the result, or
// the figure shifts vertically.
Scratch MakeScratch(SheetId id, bool threeQuarters) {
    const platform::Rect r = CellRect(id, 0);
    Scratch s{Surface(r.Width(), r.Height(), kSheetKey), {}};
    const int scale = GetSheet(id).scale;
    s.cell = {&s.surface,    platform::Rect::FromSize(0, 0, r.Width(), r.Height()),
              r.Width() / 2, threeQuarters ? r.Height() * 3 / 4 : r.Height() / 2,
              scale,         art::HexShapeFor(scale)};
    // The surface was filled with this same key, so whatever the painter leaves untouched can drop
    // out when Stamp lays the picture over the meadow.
    s.surface.SetColorKey(kSheetKey);
    return s;
}

void Stamp(Surface& out, const Scratch& s, int left, int top) {
    out.BlitAt({left, top}, s.surface, s.surface.Bounds(), {true, nullptr});
}

// A base (its cell by selection, highlight and side, or the neutral row when units are hidden)
// and the figure over it, the slot point at (px, py).
void DrawUnit(Surface& out, const Entry& e, int facing, bool half, int px, int py, bool selected,
              bool highlighted, bool unitsShown) {
    if (e.baseSheet >= 0) {
        const SheetId id = BaseSheet(e.baseSheet, half);
        // Bases are anchored in the middle of their cell, which the two halvings in the Stamp call
        // below undo.
        Scratch base = MakeScratch(id, false);
        // Facings three apart share a base cell, hence facing % 3. Shown units use cells 0..23:
        // facing 4 of side 1, selected, gives 1 + 6 + 0 + 3 = 10. Hidden units have no side or
        // selection: 24..26 when highlighted, 27..29 otherwise.
        const int cell = unitsShown ? facing % 3 + 6 * selected + 12 * highlighted + 3 * e.look.side
                                    : facing % 3 + (highlighted ? 24 : 27);
        PaintBase(base.cell, e.baseSheet, cell);
        // The offset moves the base under the figure, not the figure. It is asked for without
        // regard to size, so Half scales it for the small view.
        const platform::Point o = FigureGroundOffset(e.look, e.formation, facing);
        Stamp(out, base, px - base.surface.Width() / 2 + Half(o.x, half),
              py - base.surface.Height() / 2 + Half(o.y, half));
    }
    if (!unitsShown) {
        return;
    }
    const bool gunboat = e.figureSheet == 5;
    // The figure goes on after the base so that it covers it; swapping the two would bury its
    // feet.
    Scratch figure = MakeScratch(FigureSheet(e.figureSheet, half), gunboat);
    PaintFigure(figure.cell, e.look, e.formation, facing);
    const int h = figure.surface.Height();
    Stamp(out, figure, px - figure.surface.Width() / 2, py - (gunboat ? h * 3 / 4 : h / 2));
}

std::vector<Entry> Entries() {
    std::vector<Entry> entries;
    const std::pair<FigureKind, int> infantry[] = {{FigureKind::kLine, 0},
                                                   {FigureKind::kGrenadier, 0},
                                                   {FigureKind::kLight, 0},
                                                   {FigureKind::kMilitia, 0},
                                                   {FigureKind::kNative, 0}};
    // Five kinds, loose and then in formation, make the first ten entries; formations stand on
    // base sheet 3 instead of 2. The loose line has to stay first, because Catalogue takes
    // entries[0] for its state rows.
    for (bool formation : {false, true}) {
        for (auto [kind, unused] : infantry) {
            entries.push_back({{kind, 0}, formation, 2, formation ? 3 : 2});
        }
    }
    entries.push_back({{FigureKind::kDismounted, 0}, false, 2, 2});
    entries.push_back({{FigureKind::kMounted, 0}, false, 1, 0});
    entries.push_back({{FigureKind::kArtillery, 0}, false, 0, 0});
    entries.push_back({{FigureKind::kLimbered, 0}, false, 3, 1});
    entries.push_back({{FigureKind::kWagon, 0}, false, 3, 1});
    entries.push_back({{FigureKind::kLeader, 0}, false, 4, 0});
    entries.push_back({{FigureKind::kNativeLeader, 0}, false, 4, 0});
    entries.push_back({{FigureKind::kRouted, 0}, false, 2, 0});
    // The gunboat is the one entry on figure sheet 5, the number that DrawUnit and Catalogue test
    // for.
    entries.push_back({{FigureKind::kGunboat, 0}, false, 5, -1});
    return entries;
}

Surface Enlarged(const Surface& s) {
    Surface out(s.Width() * 2, s.Height() * 2);
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            // Dividing by 2 makes a 2 x 2 block of each source pixel, with no blending, so single
            // pixels can be inspected.
            out.SetPixel(x, y, s.GetPixel(x / 2, y / 2));
        }
    }
    return out;
}

platform::Color Ground(int x, int y) {
    // A meadow with faint hex-sized patches, so that figures read on the map's own colour.
    const platform::Color g = art::GroundColor(4, false);
    // The patch numbers across and down are added and their parity picks the shade, like a
    // chessboard: (80, 10) gives 1 + 0, odd, so lighter; (80, 70) gives 1 + 1, even, so plain.
    return ((x / 74 + y / 64) & 1) != 0 ? art::Shade(g, 8) : g;
}

Surface Meadow(int width, int height) {
    Surface out(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            out.SetPixel(x, y, Ground(x, y));
        }
    }
    return out;
}

Surface Catalogue(bool half) {
    const int slotW = half ? 60 : 120;
    const int slotH = half ? 50 : 96;
    const std::vector<Entry> entries = Entries();
    // Every kind in both sides' colours and six facings, then the line in its four base states
    // and with units hidden.
    const int rows = static_cast<int>(entries.size()) + 5;
    // Extra height for the gunboat's row alone; it is added once to the picture's height, so it
    // covers a single such entry.
    const int boatRow = half ? 50 : 100;
    Surface out = Meadow(slotW * 12, slotH * rows + boatRow);
    int top = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool boat = entries[i].figureSheet == 5;
        const int height = slotH + (boat ? boatRow : 0);
        for (int side = 0; side < 2; ++side) {
            Entry e = entries[i];
            e.look.side = side;
            for (int facing = 0; facing < 6; ++facing) {
                // Side 0 fills columns 0..5 and side 1 columns 6..11. At full size side 1, facing
                // 2 stands at 8 * 120 + 60 = 1020.
                const int px = (side * 6 + facing) * slotW + slotW / 2;
                // The slot point lies 5/8 down the row because figures rise from it: 60 of 96 for
                // a normal row, 122 of 196 for the gunboat.
                DrawUnit(out, e, facing, half, px, top + height * 5 / 8, false, false, true);
            }
        }
        top += height;
    }
    const Entry line = entries[0];
    // Selected, highlighted, unitsShown, in DrawUnit's order. A sixth state also needs the 5 in
    // `rows` raised, or its row falls below the picture.
    const bool states[5][3] = {{true, false, true},
                               {false, true, true},
                               {true, true, true},
                               {false, false, false},
                               {false, true, false}};
    for (const auto& state : states) {
        for (int side = 0; side < 2; ++side) {
            Entry e = line;
            e.look.side = side;
            for (int facing = 0; facing < 6; ++facing) {
                const int px = (side * 6 + facing) * slotW + slotW / 2;
                DrawUnit(out, e, facing, half, px, top + slotH * 5 / 8, state[0], state[1],
                         state[2]);
            }
        }
        top += slotH;
    }
    return out;
}

void DrawFrame(Surface& out, SheetId id, const Surface& sheet, int cell, int x, int y) {
    // The frame is centred on (x, y), so callers pass the point where the effect happens and not a
    // corner.
    const platform::Rect src = CellRect(id, cell);
    out.BlitAt({x - src.Width() / 2, y - src.Height() / 2}, sheet, src, {true, nullptr});
}

Surface Animations(bool half) {
    const SheetId artillery = half ? SheetId::k3DArtillery50 : SheetId::k3DArtillery100;
    const SheetId infantry = half ? SheetId::k3DInfantry50 : SheetId::k3DInfantry100;
    const SheetId explosion = half ? SheetId::k3DExplosion50 : SheetId::k3DExplosion100;
    std::string error;
    Surface sheets[3] = {MakeSheet(artillery, false, false, &error),
                         MakeSheet(infantry, false, false, &error),
                         MakeSheet(explosion, false, false, &error)};
    // Without the key the frames' backgrounds would hide the units beneath them.
    for (Surface& s : sheets) {
        s.SetColorKey(kSheetKey);
    }
    const int slotW = half ? 60 : 110;
    const int slotH = half ? 50 : 90;
    // Twelve columns fit the longest strip, the guns' 12 frames. The 19 rows are two kinds in six
    // facings plus seven rows of impacts.
    Surface out = Meadow(slotW * 12, slotH * 19);
    const Entry battery{{FigureKind::kArtillery, 0}, false, 0, 0};
    const Entry line{{FigureKind::kLine, 1}, false, 2, 2};
    int top = 0;
    // Guns and lines firing toward each facing, the muzzle where the map plays it.
    for (int kind = 0; kind < 2; ++kind) {
        for (int facing = 0; facing < 6; ++facing) {
            const int frames = kind == 0 ? 12 : 11;
            for (int t = 0; t < frames; ++t) {
                const int px = t * slotW + slotW / 2;
                const int py = top + slotH * 5 / 8;
                DrawUnit(out, kind == 0 ? battery : line, facing, half, px, py, false, false, true);
                // The muzzle point depends on the facing and on whether a gun or a line fires. Its
                // parts are cut to whole pixels before Half, so the small view halves the same
                // integers.
                const FirePoint m = FireOffset(facing, kind == 0);
                // Frames lie on the sheet facing by facing, 12 for guns and 11 for lines: facing
                // 2, frame 3 is cell 27 for a gun and 25 for a line. The unit is drawn first so
                // the flash lies over it.
                DrawFrame(out, kind == 0 ? artillery : infantry, sheets[kind],
                          facing * (kind == 0 ? 12 : 11) + t,
                          px + Half(static_cast<int>(m.u), half),
                          py + Half(static_cast<int>(m.v), half));
            }
            top += slotH;
        }
    }
    // The impacts on a line: five bursts, musketry, the melee.
    for (int row = 0; row < 7; ++row) {
        // Each row takes 11 consecutive cells of the explosion sheet, so row 6, frame 10 is cell
        // 76. The target keeps facing 3 throughout.
        for (int t = 0; t < 11; ++t) {
            const int px = t * slotW + slotW / 2;
            const int py = top + slotH * 5 / 8;
            DrawUnit(out, line, 3, half, px, py, false, false, true);
            DrawFrame(out, explosion, sheets[2], row * 11 + t, px, py);
        }
        top += slotH;
    }
    return out;
}

// Fills the family's other writer slot; the empty string means success, as in WriteCatalogue.
std::string WriteNothing(const std::string&) {
    return {};
}

// Writes the full-size pair, then the half-size pair, and stops at the first failure; files
// already written stay in the folder.
std::string WriteCatalogue(const std::string& folder) {
    for (bool half : {false, true}) {
        const std::string size = half ? "50" : "100";
        const std::string units = folder + "/Units3D" + size + ".png";
        if (!platform::WritePng(Enlarged(Catalogue(half)), units)) {
            return "Cannot write " + units;
        }
        const std::string strips = folder + "/Animations3D" + size + ".png";
        if (!platform::WritePng(Enlarged(Animations(half)), strips)) {
            return "Cannot write " + strips;
        }
    }
    return {};
}

// The registration happens as a side effect of static initialisation, before main's code needs the
// family; the constant exists to give that call a place to run.
const bool kRegistered = RegisterAssetFamily({"Unit catalogue", &WriteNothing, &WriteCatalogue});

}  // namespace
