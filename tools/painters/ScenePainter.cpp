// The cover and the victory screens: a rolling landscape under a wide sky, the armies on it.
#include <cmath>

#include "tools/drawing/PictureKit.h"
#include "tools/painters/GamePictures.h"

namespace {

using pics::Rgb;
using platform::Color;
using platform::Surface;

// One time of day as a palette. Landscape paints the sky, ridges and ground from it before the
// public painters add troops, guns and smoke on top, so a scene is built strictly back to front
// and each call covers what came before. The constants below fill the fields by position:
// reordering these members would swap colours without a compile error.
struct Light {
    Color skyTop;
    Color skyHorizon;
    Color cloud;
    Color farHill;
    Color midHill;
    Color nearField;
    Color foreground;
};

constexpr Light kMorning = {Rgb(92, 136, 196),  Rgb(236, 222, 196), Rgb(250, 248, 244),
                            Rgb(128, 150, 164), Rgb(96, 134, 82),   Rgb(118, 156, 72),
                            Rgb(84, 118, 50)};
constexpr Light kDusk = {Rgb(58, 52, 96), Rgb(232, 150, 96), Rgb(214, 160, 150), Rgb(104, 96, 118),
                         Rgb(76, 88, 64), Rgb(92, 106, 58),  Rgb(62, 74, 40)};

// Every random draw takes its own block of Hash01 indices (clouds from 1, 20 and 40, trees from
// 200 and 260, tufts from 400, 700 and 1000). Keep the blocks apart when raising a count: more
// than 60 trees would reuse the indices of their own heights.
Surface Landscape(const Light& light, std::uint32_t seed) {
    Surface s(kScreenPictureWidth, kScreenPictureHeight);
    pics::Gradient(s, {0, 0, s.Width(), 300}, light.skyTop, light.skyHorizon);
    for (int i = 0; i < 6; ++i) {
        double x = 40 + 560 * pics::Hash01(seed, 1 + i);
        double y = 40 + 150 * pics::Hash01(seed, 20 + i);
        pics::Cloud(s, x, y, 120 + 80 * pics::Hash01(seed, 40 + i), 40, light.cloud, 0.9,
                    seed + 100 + i);
    }
    // Each ridge's second colour is the next ridge's first, which ties the layers together from
    // farHill down to foreground.
    pics::Ridge(s, 270, 40, 420, light.farHill, light.midHill, seed + 1);
    pics::Ridge(s, 318, 34, 300, light.midHill, light.nearField, seed + 2);
    // A wood along the middle ridge and a farm on its shoulder.
    for (int i = 0; i < 40; ++i) {
        double x = 20 + 15 * i + 6 * pics::Hash01(seed, 200 + i);
        // Leaves a clearing for the farm painted below at x 444 to 490. Trees 27 to 32 always fall
        // in it; tree 26 lands at 410 to 416 and stays.
        if (x > 420 && x < 520) {
            continue;
        }
        double y = 296 + 10 * pics::Hash01(seed, 260 + i);
        pics::Oval(s, x, y, 11, 9, Rgb(40, 76, 42));
        pics::Oval(s, x - 2, y - 3, 7, 5, Rgb(62, 100, 52), 0.8);
    }
    pics::Box(s, {448, 282, 486, 302}, Rgb(228, 218, 196));
    for (int row = 0; row < 12; ++row) {
        pics::Box(s, {444 + row, 270 + row, 490 - row, 271 + row}, Rgb(150, 58, 42));
    }
    pics::Box(s, {462, 290, 470, 302}, Rgb(70, 50, 36));
    // Comes after the wood and the farm so that the near slope overlaps them, and before the
    // tufts, which lie on it.
    pics::Ridge(s, 372, 22, 520, light.nearField, light.foreground, seed + 3);
    // Furrows and tufts in the foreground.
    for (int i = 0; i < 260; ++i) {
        // Literal pixels for a 640 by 480 picture; they do not follow kScreenPictureWidth or
        // kScreenPictureHeight.
        double x = 640 * pics::Hash01(seed, 400 + i);
        double y = 380 + 100 * pics::Hash01(seed, 700 + i);
        pics::Oval(s, x, y, 3 + 3 * pics::Hash01(seed, 1000 + i), 1.2, Rgb(58, 86, 36), 0.5);
    }
    return s;
}

// Fixes the height at 0.45 of the width and puts the seed ahead of colour and alpha, so battle
// smoke can use the defaults.
void Smoke(Surface& s, double x, double y, double width, std::uint32_t seed,
           Color c = Rgb(236, 234, 228), double alpha = 0.85) {
    pics::Cloud(s, x, y, width, width * 0.45, c, alpha, seed);
}

}  // namespace

Surface PaintCoverScene() {
    Surface s = Landscape(kMorning, 11);
    // The two lines face each other across the valley, powder smoke between them.
    pics::Standard(s, 150, 372, 110, 64, 42, false, 0.4);
    pics::Standard(s, 496, 364, 104, 60, 40, true, 1.6);
    pics::Rank(s, 40, 250, 380, 30, pics::kAmericanCoat, pics::kAmericanFacing, true, true, 21);
    pics::Rank(s, 30, 240, 402, 34, pics::kAmericanCoat, pics::kAmericanFacing, true, false, 22);
    pics::Rank(s, 392, 600, 372, 28, pics::kBritishCoat, pics::kBritishFacing, false, true, 23);
    pics::Rank(s, 402, 610, 392, 32, pics::kBritishCoat, pics::kBritishFacing, false, false, 24);
    pics::Cannon(s, 300, 428, 56, true);
    // Smoke goes on last to veil the gun and the inner ends of the ranks, which leave x 250 to 392
    // open.
    Smoke(s, 300, 350, 90, 31);
    Smoke(s, 255, 356, 60, 32);
    Smoke(s, 380, 346, 60, 33);
    Smoke(s, 348, 396, 70, 34);
    return s;
}

void PaintCoverTitle(Surface& s) {
    pics::Lettering(s, "Farrowmark", 320, 112, 86, true, pics::kGold, pics::kDarkInk, 3);
    pics::Box(s, {190, 128, 450, 131}, pics::kGold);
    pics::Box(s, {190, 131, 450, 132}, pics::kDarkInk);
}

Surface PaintCover() {
    Surface s = PaintCoverScene();
    PaintCoverTitle(s);
    return s;
}

Surface PaintVictory(VictoryScene scene) {
    if (scene == VictoryScene::kDrawn) {
        // Evening over an empty field: each side has drawn off, the smoke still lies low.
        Surface s = Landscape(kDusk, 17);
        // The facing flags are the reverse of the cover's, so the two sides turn their backs on
        // each other.
        pics::Rank(s, 20, 130, 318, 12, pics::kAmericanCoat, pics::kAmericanFacing, false, false,
                   41);
        pics::Rank(s, 520, 630, 314, 12, pics::kBritishCoat, pics::kBritishFacing, true, false, 42);
        // A lone tree, a silent gun and a cast-off wheel.
        pics::Stroke(s, 540, 440, 548, 330, 9, Rgb(52, 40, 30));
        pics::Oval(s, 548, 318, 46, 36, Rgb(36, 56, 34));
        pics::Oval(s, 536, 306, 30, 22, Rgb(50, 70, 42), 0.9);
        pics::Cannon(s, 250, 440, 76, false);
        pics::Oval(s, 400, 440, 16, 16, Rgb(70, 50, 30));
        // Same colour as kDusk.foreground, so the disc reads as ground seen through the wheel;
        // change both together.
        pics::Oval(s, 400, 440, 12, 12, Rgb(62, 74, 40));
        for (int k = 0; k < 6; ++k) {
            // Six spokes 60 degrees apart, ending on the inner rim at radius 12.
            double a = k * 3.14159 / 3;
            pics::Stroke(s, 400, 440, 400 + 12 * std::cos(a), 440 + 12 * std::sin(a), 2,
                         Rgb(96, 70, 42));
        }
        for (int i = 0; i < 5; ++i) {
            // Steps of 120 with a width of 150 make neighbouring banks overlap, and i % 2 staggers
            // them between y 366 and 374.
            Smoke(s, 80 + 120 * i, 366 + 8 * (i % 2), 150, 50 + i, Rgb(184, 170, 172), 0.4);
        }
        return s;
    }
    // Any scene other than kDrawn and kBritish is painted as an American victory.
    bool british = scene == VictoryScene::kBritish;
    Color coat = british ? pics::kBritishCoat : pics::kAmericanCoat;
    Color facing = british ? pics::kBritishFacing : pics::kAmericanFacing;
    Color enemy = british ? pics::kAmericanCoat : pics::kBritishCoat;
    Color enemyFacing = british ? pics::kAmericanFacing : pics::kBritishFacing;
    Surface s = Landscape(kMorning, british ? 13 : 12);
    // The beaten side falls back into the distance; the victors carry their colours forward.
    bool right = !british;
    // The beaten rank stands on the side the victors face: x 470 to 610 when the Americans win, 30
    // to 170 when the British do. Both get the same facing flag, so the losers show their backs.
    int far = right ? 470 : 30;
    Smoke(s, far + 70, 306, 140, 62, Rgb(236, 234, 228), 0.6);
    pics::Rank(s, far, far + 140, 322, 14, enemy, enemyFacing, right, false, 61);
    pics::Standard(s, 318, 440, 250, 190, 118, british, british ? 2.2 : 0.7);
    pics::Rank(s, 20, 620, 412, 44, coat, facing, right, false, 63);
    pics::Rank(s, 40, 600, 468, 58, coat, facing, right, false, 64);
    return s;
}
