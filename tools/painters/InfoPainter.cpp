// The hex information area's pictures: walnut background tiles, parchment boxes with the side's
// colour band, engraved brass name plates and scroll buttons, the unit portraits and the
// leaders' heads.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

#include "engine/OobNode.h"
#include "engine/OrderOfBattle.h"
#include "tools/AssetRegistry.h"
#include "tools/drawing/PictureKit.h"
#include "tools/painters/InfoPictures.h"

namespace {

using pics::Rgb;
using platform::Color;
using platform::Rect;
using platform::Surface;

constexpr Color kWalnut = Rgb(58, 40, 26);
constexpr Color kWalnutDark = Rgb(38, 26, 16);
constexpr Color kParchment = Rgb(232, 218, 180);
constexpr Color kParchmentShade = Rgb(206, 188, 146);
constexpr Color kBrass = Rgb(196, 160, 72);
constexpr Color kBrassLight = Rgb(238, 210, 132);
constexpr Color kBrassDark = Rgb(112, 84, 34);
constexpr Color kBronze = Rgb(84, 62, 30);
constexpr Color kSkin = Rgb(226, 184, 150);
constexpr Color kSkinShade = Rgb(186, 140, 110);
constexpr Color kHair = Rgb(92, 70, 50);
constexpr Color kWig = Rgb(226, 222, 214);
// Laid down before the figures, so whatever no shape covers keeps this colour.
constexpr Color kKeyFill = Rgb(255, 0, 255);

// What a picture number shows: the side and kind of the first node that carries it.
enum class Kind { kInfantry, kCavalry, kArtillery, kGun, kWagon };
// The defaults show through: a picture number that no node carries is painted as an infantryman of
// side 0.
struct Portrait {
    int side = 0;
    Kind kind = Kind::kInfantry;
};
constexpr int kUnitPictures = 50;    // Units.bmp: 10 a row, 5 rows
constexpr int kLeaderPictures = 24;  // Leaders.bmp: 12 a row, 2 rows

// Shared between ReadInfoPortraits, which fills it, and PaintUnits, which reads it, so the reading
// has to come before the painting. As a local static it is built at the first call, whatever the
// order in which other statics are initialised.
std::array<Portrait, kUnitPictures>& UnitPortraits() {
    static std::array<Portrait, kUnitPictures> portraits{};
    return portraits;
}
// The same arrangement for leaders, read by PaintLeaders; only the side is kept, as the face
// follows from the picture number.
std::array<int, kLeaderPictures>& LeaderSides() {
    static std::array<int, kLeaderPictures> sides{};
    return sides;
}

// The side's band colour: blue for side 0, red for side 1; brighter when selected.
Color BandColor(int side, bool selected) {
    if (side == 1) {
        return selected ? Rgb(178, 52, 40) : Rgb(112, 26, 22);
    }
    // Every side other than 1 gets the blue band.
    return selected ? Rgb(58, 88, 176) : Rgb(28, 42, 96);
}

// Draws a border one pixel wide just inside r, whose right and bottom are exclusive: for a height
// of 20 the lower line is row 19. Light before dark makes the panel look raised; callers swap the
// two colours to make it look sunken. The dark lines come last and so own the corners they share
// with the light ones.
void Frame(Surface& s, const Rect& r, Color light, Color dark) {
    pics::Box(s, {r.left, r.top, r.right, r.top + 1}, light);
    pics::Box(s, {r.left, r.top, r.left + 1, r.bottom}, light);
    pics::Box(s, {r.left, r.bottom - 1, r.right, r.bottom}, dark);
    pics::Box(s, {r.right - 1, r.top, r.right, r.bottom}, dark);
}

// Wood grain: a few darker streaks along the tile, the same on every run.
void Walnut(Surface& s, bool vertical) {
    pics::Gradient(s, s.Bounds(), kWalnut, kWalnutDark);
    const int length = vertical ? s.Height() : s.Width();
    const int across = vertical ? s.Width() : s.Height();
    // One streak every 5 pixels across the tile, at 0, 5, 10 and so on, running its full length.
    // The hash depends only on the streak's position, which gives it a single strength of at most
    // about 0.35.
    for (int i = 0; i < across; i += 5) {
        const double shade = pics::Hash01(17, static_cast<std::uint32_t>(i)) * 0.35;
        for (int t = 0; t < length; ++t) {
            const int x = vertical ? i : t;
            const int y = vertical ? t : i;
            pics::Blend(s, x, y, Rgb(24, 14, 8), shade);
        }
    }
}

Surface PaintBlankbox(SheetId sheet, bool) {
    const platform::Size size = SheetSize(sheet);
    Surface s(size.width, size.height, kWalnut);
    // Only the vertical sheet has its grain running down; the other has it running across.
    Walnut(s, sheet == SheetId::kInfoBlankboxV);
    return s;
}

// A brass-framed panel of dark field green, the terrain text's ground.
Surface PaintTerrain(SheetId sheet, bool) {
    const platform::Size size = SheetSize(sheet);
    Surface s(size.width, size.height, kBrass);
    Frame(s, s.Bounds(), kBrassLight, kBrassDark);
    // The inset of 3 leaves a brass rim around the green. The frame drawn on the inner panel has
    // its dark colour first, so the panel looks sunk into the rim.
    const Rect inner{3, 3, size.width - 3, size.height - 3};
    pics::Gradient(s, inner, Rgb(60, 70, 44), Rgb(34, 42, 26));
    Frame(s, inner, Rgb(20, 24, 14), Rgb(96, 104, 70));
    return s;
}

// A unit box: parchment, the portrait's well on the left, the side's coloured band behind the
// texts on the right and under the name plates.
void PaintUnitCell(Surface& s, int ox, int oy, int side, bool selected) {
    const Rect cell = Rect::FromSize(ox, oy, 186, 120);
    pics::Box(s, cell, kParchment);
    pics::Gradient(s, {ox + 1, oy + 1, ox + 185, oy + 119}, kParchment, kParchmentShade);
    const Color band = BandColor(side, selected);
    pics::Box(s, {ox + 92, oy + 3, ox + 183, oy + 117}, band);
    Frame(s, {ox + 92, oy + 3, ox + 183, oy + 117}, kBrassDark, kBrassLight);
    // This lower band runs to x 94, two pixels into the right-hand one. It must follow that one's
    // frame, whose left edge it covers from y 74 down, so that both read as one L-shaped area.
    pics::Box(s, {ox + 1, oy + 74, ox + 94, oy + 118}, band);
    // The well reaches down to y 79, past the top of the lower band at 74, and therefore has to be
    // drawn after it. Its light inside measures 68 x 76, room for a 66 x 74 portrait with one
    // pixel to spare on each side.
    pics::Box(s, {ox + 8, oy + 1, ox + 78, oy + 79}, kBrassDark);
    pics::Box(s, {ox + 9, oy + 2, ox + 77, oy + 78}, Rgb(246, 236, 206));
    Frame(s, cell, selected ? kBrassLight : kBrass, kBrassDark);
}

// Laid out like the unit box, but with a band only along the bottom. The well's inside is 50 x 62,
// one pixel more on each side than a 48 x 60 face.
void PaintLeaderCell(Surface& s, int ox, int oy, int side, bool selected) {
    const Rect cell = Rect::FromSize(ox, oy, 104, 120);
    pics::Gradient(s, cell, kParchment, kParchmentShade);
    const Color band = BandColor(side, selected);
    pics::Box(s, {ox + 1, oy + 74, ox + 103, oy + 118}, band);
    pics::Box(s, {ox + 22, oy + 4, ox + 74, oy + 68}, kBrassDark);
    pics::Box(s, {ox + 23, oy + 5, ox + 73, oy + 67}, Rgb(246, 236, 206));
    Frame(s, cell, selected ? kBrassLight : kBrass, kBrassDark);
}

Surface PaintBoxes(SheetId sheet, bool) {
    const bool leader = sheet == SheetId::kInfoLeaderbox;
    // The step between boxes comes from the sheet, while the cell painters draw fixed sizes of 186
    // x 120 and 104 x 120. The two have to agree, or the boxes would overlap or leave gaps. The
    // right column holds the selected state.
    const platform::Size cell = GetSheet(sheet).cell;
    Surface s(cell.width * 2, cell.height * 2, kParchment);
    // Unit boxes: row 0 side 1, row 1 side 0; leader boxes: row 0 side 0, row 1 side 1.
    for (int row = 0; row < 2; ++row) {
        const int side = leader ? row : 1 - row;
        for (int column = 0; column < 2; ++column) {
            if (leader) {
                PaintLeaderCell(s, column * cell.width, row * cell.height, side, column == 1);
            } else {
                PaintUnitCell(s, column * cell.width, row * cell.height, side, column == 1);
            }
        }
    }
    return s;
}

// An engraved bronze plate in a brass rim.
Surface PaintUnitname(SheetId, bool) {
    Surface s(90, 20, kBrass);
    Frame(s, s.Bounds(), kBrassLight, kBrassDark);
    // Inset by 2 so that the brass rim stays visible; the frame below has its dark colour first
    // and sinks the plate into it.
    pics::Gradient(s, {2, 2, 88, 18}, Rgb(104, 78, 38), kBronze);
    Frame(s, {2, 2, 88, 18}, Rgb(52, 36, 14), Rgb(150, 118, 60));
    return s;
}

// `width` is a horizontal radius. The oval is centred on `bottom`, so its upper half forms the
// shoulders and the lower half falls below. For infantry, top 40 and bottom 74 give a vertical
// radius of 34. The two facing strokes meet in a V at the middle.
void Coat(Surface& s, double cx, double top, double width, double bottom, Color coat,
          Color facing) {
    pics::Oval(s, cx, bottom, width, bottom - top, coat);
    pics::Stroke(s, cx - width * 0.35, top + 4, cx, bottom - 4, 3, facing);
    pics::Stroke(s, cx + width * 0.35, top + 4, cx, bottom - 4, 3, facing);
}

// Everything but the eyes' size scales with r. The hair follows the skin because it covers the top
// of it: with r 10 it spans from 11.5 to 2.5 above the centre, just clear of the middle of the
// eyes at 1 above.
void Head(Surface& s, double cx, double cy, double r, bool wig) {
    pics::Oval(s, cx, cy, r * 0.82, r, kSkin);
    pics::Oval(s, cx + r * 0.3, cy + r * 0.2, r * 0.35, r * 0.5, kSkinShade, 0.5);
    pics::Oval(s, cx, cy - r * 0.7, r * 0.9, r * 0.45, wig ? kWig : kHair);
    pics::Oval(s, cx - r * 0.3, cy - r * 0.1, 1.2, 1.2, kHair);
    pics::Oval(s, cx + r * 0.3, cy - r * 0.1, 1.2, 1.2, kHair);
}

// cy is the middle of the brim. Callers place it 7 to 11 pixels above the head's centre and draw
// it after Head, so that it lies over the hair.
void Tricorne(Surface& s, double cx, double cy, double r) {
    pics::Oval(s, cx, cy, r * 1.3, r * 0.4, Rgb(26, 22, 20));
    pics::Oval(s, cx, cy - r * 0.3, r * 0.8, r * 0.4, Rgb(34, 28, 24));
    pics::Stroke(s, cx - r * 1.2, cy, cx + r * 1.2, cy, 1, kBrass);
}

// One unit portrait in a 66 x 74 cell at (ox, oy), on the key colour.
void PaintPortrait(Surface& s, int ox, int oy, const Portrait& p, std::uint32_t seed) {
    const Color coat = p.side == 1 ? pics::kBritishCoat : pics::kAmericanCoat;
    const Color facing = p.side == 1 ? pics::kBritishFacing : pics::kAmericanFacing;
    // Clears the whole cell first, including the lower half of a coat that the portrait above may
    // have let run into it.
    pics::Box(s, Rect::FromSize(ox, oy, 66, 74), kKeyFill);
    const Rect well{ox + 2, oy + 2, ox + 64, oy + 72};
    pics::Gradient(s, well, Rgb(170, 196, 214), Rgb(120, 150, 96));
    // Ground under the figure, from y 58 to the bottom of the well.
    pics::Box(s, {well.left, oy + 58, well.right, well.bottom}, Rgb(96, 120, 64));
    const double cx = ox + 33;
    switch (p.kind) {
        case Kind::kInfantry: {
            // The musket goes down before the coat, so that the soldier stands in front of it.
            pics::Stroke(s, cx + 16, oy + 8, cx + 12, oy + 70, 2.5, Rgb(90, 62, 36));
            pics::Stroke(s, cx + 16, oy + 4, cx + 16, oy + 10, 1, Rgb(200, 204, 210));
            Coat(s, cx, oy + 40, 22, oy + 74, coat, facing);
            Head(s, cx, oy + 30, 10, false);
            Tricorne(s, cx, oy + 21, 10);
            break;
        }
        case Kind::kCavalry: {
            // Horse first, then the rider 6 pixels right of the middle, so that the coat covers
            // the animal's back.
            pics::Oval(s, cx - 10, oy + 56, 18, 12, Rgb(110, 70, 40));
            pics::Stroke(s, cx - 24, oy + 48, cx - 30, oy + 34, 8, Rgb(110, 70, 40));
            pics::Oval(s, cx - 31, oy + 32, 5, 4, Rgb(96, 60, 34));
            Coat(s, cx + 6, oy + 36, 16, oy + 62, coat, facing);
            Head(s, cx + 6, oy + 27, 8, false);
            pics::Oval(s, cx + 6, oy + 18, 9, 6, Rgb(40, 34, 30));
            pics::Stroke(s, cx + 6, oy + 12, cx + 6, oy + 6, 2, Rgb(160, 30, 30));
            pics::Stroke(s, cx + 18, oy + 40, cx + 28, oy + 10, 1.5, Rgb(210, 214, 220));
            break;
        }
        case Kind::kArtillery:
        case Kind::kGun: {
            const bool gun = p.kind == Kind::kGun;
            // A gun differs from artillery by the planked platform under it and by a larger,
            // higher cannon, placed at 54, the platform's top edge. The gunner is common to both.
            if (gun) {
                pics::Box(s, {ox + 4, oy + 54, ox + 62, oy + 66}, Rgb(120, 100, 70));
                // Planks 8 wide at a pitch of 10: the first covers x 4 to 12, and the last, 54 to
                // 62, ends flush with the platform.
                for (int i = 0; i < 6; ++i) {
                    pics::Box(s, {ox + 4 + i * 10, oy + 54, ox + 12 + i * 10, oy + 58},
                              Rgb(150, 128, 92));
                }
            }
            pics::Cannon(s, ox + 12, oy + (gun ? 54 : 64), gun ? 22 : 18, true);
            Coat(s, cx + 14, oy + 30, 11, oy + 52, coat, facing);
            Head(s, cx + 14, oy + 22, 7, false);
            Tricorne(s, cx + 14, oy + 15, 7);
            break;
        }
        case Kind::kWagon: {
            pics::Box(s, {ox + 10, oy + 34, ox + 56, oy + 54}, Rgb(120, 84, 48));
            pics::Oval(s, cx, oy + 34, 23, 14, Rgb(232, 226, 204));
            pics::Oval(s, ox + 18, oy + 58, 8, 8, Rgb(70, 48, 28));
            pics::Oval(s, ox + 48, oy + 58, 8, 8, Rgb(70, 48, 28));
            pics::Oval(s, ox + 18, oy + 58, 3, 3, Rgb(150, 120, 80));
            pics::Oval(s, ox + 48, oy + 58, 3, 3, Rgb(150, 120, 80));
            // A wagon has no soldier, so this strip in the coat colour is what tells its side. It
            // lies within the cover's oval and has to be drawn after it.
            pics::Box(s, {ox + 20, oy + 40, ox + 46, oy + 44}, coat);
            break;
        }
    }
    // A little variety between neighbours of the same kind.
    pics::Box(s, well, Rgb(255, 240, 200), pics::Hash01(seed, 3) * 0.12);
    // The edges follow the tint so that they keep their full colour, and they cover parts of the
    // figure that cross these rows.
    pics::Box(s, {well.left, well.top, well.right, well.top + 1}, kBrassDark);
    pics::Box(s, {well.left, well.bottom - 1, well.right, well.bottom}, kBrassDark);
}

Surface PaintUnits(SheetId sheet, bool) {
    const platform::Size size = SheetSize(sheet);
    Surface s(size.width, size.height, kKeyFill);
    // Ten pictures a row: number 23 goes to column 3, row 2, at (198, 148). Rising order matters,
    // because a coat can spill into the cell below, which is cleared only when its own turn comes.
    for (int picture = 0; picture < kUnitPictures; ++picture) {
        PaintPortrait(s, (picture % 10) * 66, (picture / 10) * 74,
                      UnitPortraits()[static_cast<std::size_t>(picture)],
                      static_cast<std::uint32_t>(picture));
    }
    return s;
}

// A head and shoulders in a 48 x 60 cell: the coat by side; `look` varies the face.
void PaintFace(Surface& s, int ox, int oy, int side, int look, bool shadow) {
    const Color coat = side == 1 ? pics::kBritishCoat : pics::kAmericanCoat;
    const Color facing = side == 1 ? pics::kBritishFacing : pics::kAmericanFacing;
    pics::Box(s, Rect::FromSize(ox, oy, 48, 60), kKeyFill);
    const Rect well{ox + 1, oy + 1, ox + 47, oy + 59};
    pics::Gradient(s, well, Rgb(150, 128, 96), Rgb(90, 72, 52));
    // The silhouette ignores `look` and leaves early, so nothing below is drawn over it.
    if (shadow) {
        // A face the enemy has not made out: a silhouette in the side's colour.
        pics::Oval(s, ox + 24, oy + 60, 20, 18, coat);
        pics::Oval(s, ox + 24, oy + 28, 10, 13, Rgb(30, 26, 24));
        pics::Lettering(s, "?", ox + 24, oy + 34, 16, true, kParchment, 0, 0);
        return;
    }
    pics::Oval(s, ox + 24, oy + 62, 21, 20, coat);
    pics::Stroke(s, ox + 12, oy + 46, ox + 18, oy + 46, 3, kBrass);
    pics::Stroke(s, ox + 30, oy + 46, ox + 36, oy + 46, 3, kBrass);
    pics::Stroke(s, ox + 24, oy + 44, ox + 24, oy + 60, 3, facing);
    // The remainders by 3, 2 and 4 choose wig, head size and hat, so the combinations repeat after
    // 12 looks. Look 5 has a wig, a radius of 12 and a hat; look 6 has plain hair, a radius of 11
    // and no hat.
    const bool wig = look % 3 != 0;
    Head(s, ox + 24, oy + 26, 11 + look % 2, wig);
    if (look % 4 == 1) {
        Tricorne(s, ox + 24, oy + 15, 11);
    }
    pics::Stroke(s, ox + 21, oy + 33, ox + 27, oy + 33, 1, Rgb(150, 90, 80));
}

Surface PaintLeaders(SheetId sheet, bool) {
    const platform::Size size = SheetSize(sheet);
    Surface s(size.width, size.height, kKeyFill);
    // Twelve faces a row: picture 15 lands at (144, 60). Its number also serves as the look, so a
    // leader has the same face on every run.
    for (int picture = 0; picture < kLeaderPictures; ++picture) {
        PaintFace(s, (picture % 12) * 48, (picture / 12) * 60,
                  LeaderSides()[static_cast<std::size_t>(picture)], picture, false);
    }
    return s;
}

// Row by side: the hidden leader's silhouette first, then anonymous faces.
Surface PaintAnon(SheetId sheet, bool) {
    const platform::Size size = SheetSize(sheet);
    Surface s(size.width, size.height, kKeyFill);
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 12; ++i) {
            // Column 0 is the silhouette; the others use looks 8 to 18, which gives both sides the
            // same faces in different coats.
            PaintFace(s, i * 48, side * 60, side, i + 7, i == 0);
        }
    }
    return s;
}

Surface PaintUnknown(SheetId, bool) {
    // Two cells of 66 x 74, the size of a unit portrait, side 0 on the left and side 1 on the
    // right.
    Surface s(132, 74, kKeyFill);
    for (int side = 0; side < 2; ++side) {
        const int ox = side * 66;
        const Color coat = side == 1 ? pics::kBritishCoat : pics::kAmericanCoat;
        pics::Gradient(s, {ox + 2, 2, ox + 64, 72}, Rgb(120, 130, 140), Rgb(70, 80, 70));
        pics::Cloud(s, ox + 33, 40, 56, 30, Rgb(210, 210, 200), 0.6,
                    static_cast<std::uint32_t>(side + 5));
        // At 0.8 opacity the cloud behind shows faintly through the coat and head. The oval is
        // centred on the sheet's bottom row, so only its upper half is visible.
        pics::Oval(s, ox + 33, 74, 22, 26, coat, 0.8);
        pics::Oval(s, ox + 33, 34, 10, 12, Rgb(40, 36, 34), 0.8);
        pics::Lettering(s, "?", ox + 33, 42, 22, true, kParchment, Rgb(30, 24, 20), 1);
    }
    return s;
}

// A brass button with an engraved triangle; pressed sinks and darkens, disabled is dull.
Surface PaintArrow(SheetId sheet, bool) {
    const platform::Size size = SheetSize(sheet);
    // Direction and state come from the id's distance to the first arrow sheet, so the ids must
    // stay consecutive, three states to a direction. An index of 7 is direction 2 and state 1:
    // left, pressed.
    const int index = static_cast<int>(sheet) - static_cast<int>(SheetId::kInfoShiftUpU);
    const int direction = index / 3;  // up, down, left, right
    const int state = index % 3;      // normal, pressed, disabled
    const Color face = state == 2 ? Rgb(126, 116, 96) : state == 1 ? kBrassDark : kBrass;
    Surface s(size.width, size.height, face);
    // Only the normal state has a real gradient; for the other two both ends are the same colour
    // and the face is flat.
    pics::Gradient(s, s.Bounds(), state == 0 ? kBrassLight : face, face);
    if (state == 1) {
        Frame(s, s.Bounds(), Rgb(60, 44, 16), kBrassLight);
    } else {
        Frame(s, s.Bounds(), state == 2 ? Rgb(160, 150, 130) : kBrassLight, Rgb(70, 52, 20));
    }
    // The pressed triangle moves one pixel right and down, along with the swapped frame colours.
    const double cx = size.width / 2.0 + (state == 1 ? 1 : 0);
    const double cy = size.height / 2.0 + (state == 1 ? 1 : 0);
    const Color ink = state == 2 ? Rgb(96, 88, 74) : pics::kDarkInk;
    const double a = 6;
    // As t goes from -6 to 6, `half` grows from 0 to 6 while the row moves from 4 before the
    // centre to 4 past it: a triangle 12 across and 8 deep. Rows are a third of a pixel apart,
    // which leaves no gaps. Negating t turns the tip to the opposite side.
    for (double t = -a; t <= a; t += 0.5) {
        // Rows of a triangle pointing the arrow's way.
        const double half = (t + a) / 2;
        switch (direction) {
            case 0:
                pics::Stroke(s, cx - half, cy + t / 1.5, cx + half, cy + t / 1.5, 1, ink);
                break;
            case 1:
                pics::Stroke(s, cx - half, cy - t / 1.5, cx + half, cy - t / 1.5, 1, ink);
                break;
            case 2:
                pics::Stroke(s, cx + t / 1.5, cy - half, cx + t / 1.5, cy + half, 1, ink);
                break;
            default:
                pics::Stroke(s, cx - t / 1.5, cy - half, cx - t / 1.5, cy + half, 1, ink);
                break;
        }
    }
    return s;
}

bool RegisterInfoPainters() {
    RegisterSheetPainter(SheetId::kInfoBlankboxH, &PaintBlankbox);
    RegisterSheetPainter(SheetId::kInfoBlankboxV, &PaintBlankbox);
    RegisterSheetPainter(SheetId::kInfoTerrainH, &PaintTerrain);
    RegisterSheetPainter(SheetId::kInfoTerrainV, &PaintTerrain);
    RegisterSheetPainter(SheetId::kInfoUnits, &PaintUnits);
    RegisterSheetPainter(SheetId::kInfoUnitbox, &PaintBoxes);
    RegisterSheetPainter(SheetId::kInfoLeaderbox, &PaintBoxes);
    RegisterSheetPainter(SheetId::kInfoUnitname, &PaintUnitname);
    RegisterSheetPainter(SheetId::kInfoLeaders, &PaintLeaders);
    RegisterSheetPainter(SheetId::kInfoAnon, &PaintAnon);
    RegisterSheetPainter(SheetId::kInfoUnknown, &PaintUnknown);
    // Covers each id from the first arrow sheet to the last, so no other sheet may be placed
    // between them.
    for (int i = static_cast<int>(SheetId::kInfoShiftUpU);
         i <= static_cast<int>(SheetId::kInfoShiftRightX); ++i) {
        RegisterSheetPainter(static_cast<SheetId>(i), &PaintArrow);
    }
    // The value carries no information; it lets the constant below run this function in its
    // initialiser.
    return true;
}

const bool kRegistered = RegisterInfoPainters();

}  // namespace

// Rebuilds both portrait tables from the order of battle. PaintUnits and PaintLeaders read them
// while painting, so call this first.
void ReadInfoPortraits(const COrderOfBattle& oob) {
    // Clears what an earlier order of battle left, so that numbers unused in the new one return to
    // the defaults.
    UnitPortraits().fill({});
    LeaderSides().fill(0);
    CUnitList units;
    oob.CollectUnits(units);
    // The first node in the list to carry a number decides its picture; later ones with the same
    // number are passed over.
    std::array<bool, kUnitPictures> taken{};
    std::array<bool, kLeaderPictures> leaderTaken{};
    for (const auto& item : units) {
        const COobNode* node = item.m_item;
        const int picture = node->GetPicture();
        const int side = node->m_side == 1 ? 1 : 0;
        // Leaders number their pictures separately, from 0 to 23, so the same number can also
        // belong to a unit. The continue applies even to a leader whose number is out of range,
        // which keeps it out of the unit table.
        if (node->GetType() == kOobLeader) {
            if (picture >= 0 && picture < kLeaderPictures &&
                !leaderTaken[static_cast<std::size_t>(picture)]) {
                leaderTaken[static_cast<std::size_t>(picture)] = true;
                LeaderSides()[static_cast<std::size_t>(picture)] = side;
            }
            continue;
        }
        // Skips numbers that would index outside the table as well as those already settled.
        if (picture < 0 || picture >= kUnitPictures || taken[static_cast<std::size_t>(picture)]) {
            continue;
        }
        // The type is tested before the arm, so a gun or supply wagon gets its own picture
        // whatever its arm. Whatever matches no test stays infantry.
        Kind kind = Kind::kInfantry;
        if (node->GetType() == kOobGun) {
            kind = Kind::kGun;
        } else if (node->GetType() == kOobSupplyWagon) {
            kind = Kind::kWagon;
        } else if (node->GetArm() == kArmCavalry) {
            kind = Kind::kCavalry;
        } else if (node->GetArm() == kArmArtillery || node->GetArm() == kArmHorseArtillery) {
            kind = Kind::kArtillery;
        }
        taken[static_cast<std::size_t>(picture)] = true;
        UnitPortraits()[static_cast<std::size_t>(picture)] = {side, kind};
    }
}

// When main.oob cannot be opened or read, the tables stay as they were: the defaults, or the
// result of an earlier call.
void ReadInfoPortraitsFromFolder(const std::string& folder) {
    std::ifstream in(folder + "/main.oob");
    COrderOfBattle oob;
    if (in && oob.Read(in)) {
        ReadInfoPortraits(oob);
    }
}
