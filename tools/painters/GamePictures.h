// The game's own pictures: the cover, the three victory screens and the phase box sheet.
#pragma once

#include "platform/draw/Surface.h"

enum class VictoryScene { kAmerican, kBritish, kDrawn };

inline constexpr int kScreenPictureWidth = 640;
inline constexpr int kScreenPictureHeight = 480;

// The phase box sheet: five columns (the turn, then the four phases) of two rows (the
// sides), cell (c, r) the 266 x 137 block at (266c + 1, 137r + 1), one-pixel lines between.
inline constexpr int kPhaseCellWidth = 266;
inline constexpr int kPhaseCellHeight = 137;
inline constexpr int kPhaseColumns = 5;
inline constexpr int kPhaseRows = 2;
inline constexpr int kPhaseBoxWidth = kPhaseColumns * kPhaseCellWidth + 1;
inline constexpr int kPhaseBoxHeight = kPhaseRows * kPhaseCellHeight + 1;
// Where the box draws the turn and the last turn (centres, cell coordinates), and the rows
// its numbers take.
inline constexpr int kTurnNumberX = 44;
inline constexpr int kLastTurnNumberX = 78;
inline constexpr int kNumberTop = 115;
inline constexpr int kNumberBottom = 130;

// The title "Farrowmark" over a landscape with both armies in their colours.
platform::Surface PaintCover();
// The cover's landscape and armies without the title, and the title drawn over a picture of
// the cover's size.
platform::Surface PaintCoverScene();
void PaintCoverTitle(platform::Surface& s);
platform::Surface PaintVictory(VictoryScene scene);
platform::Surface PaintPhaseBox();
