// Shoreline pieces of either view: a band of bank along the land sides each piece was chosen
// for, seen through its destination, with a wandering edge fixed by position.
#pragma once

#include "tools/drawing/Canvas.h"

namespace art {

// The bank's depth from the side: base × k + amplitude × sin(fu × u + fv × v) × k + offset,
// k the sheet's scale factor; the last `edge` pixels of it are the water's dark edge.
struct ShoreBand {
    double base;
    double amplitude;
    double fu;
    double fv;
    double offset;
    double edge;
};

// The pieces of a sheet of free shoreline pieces over the given hexagon.
platform::Surface PaintShorePieces(SheetId id, bool winter, const HexShape& hex,
                                   const ShoreBand& band);

}  // namespace art
