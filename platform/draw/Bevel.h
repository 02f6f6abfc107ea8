// The classic look's edges and glyphs, shared by window frames, scroll bars and controls.
#pragma once

#include "platform/draw/DrawContext.h"
#include "platform/draw/Geometry.h"

namespace platform {

enum class BevelKind {
    kRaised,      // buttons, frames: light top-left, dark bottom-right, two pixels
    kSunken,      // edit boxes, client edges: the reverse, two pixels
    kPressed,     // a pushed button: a dark outline and a shadow inside it
    kRaisedThin,  // one-pixel raised edge (status panes, toolbar buttons)
    kSunkenThin,  // one-pixel sunken edge
    kEtched,      // a grooved line pair (group boxes, separators)
};

// Draws the edge just inside `r`; answers the rectangle inside it.
Rect DrawBevel(DrawContext& dc, const Rect& r, BevelKind kind);

enum class ArrowDirection { kUp, kDown, kLeft, kRight };

// A filled triangle centred in `r`, its base about half the smaller side.
void DrawArrow(DrawContext& dc, const Rect& r, ArrowDirection direction, Color color);

// Fills `r` with the two colours in a checkerboard (the classic scroll-bar track).
void FillChecker(DrawContext& dc, const Rect& r, Color a, Color b);

}  // namespace platform
