// The organisation tree's ten 18-pixel pictograms on white: the four organisation levels, a
// leader, a unit, a supply wagon, a gun, then the colours of side 0 (with a star) and side 1.
#pragma once

#include "platform/draw/Color.h"
#include "platform/draw/Surface.h"

platform::Surface PaintSidePictograms(platform::Color side0, platform::Color side1);
