// Where the computer opponent's modeless dialogs first appear: at the bottom right of the
// screen, clear of the map's middle.
#pragma once

#include "platform/draw/Geometry.h"

// The top left of a dialog of that size.
platform::Point CornerPlacement(platform::Size dialog);
