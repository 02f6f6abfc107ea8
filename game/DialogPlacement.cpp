/*
 * Each of these calls leaves the window where it is.
 */
#include "game/DialogPlacement.h"

void CenterAtThreeQuarters(platform::Window&, const platform::Window*) {}
void CenterAtScreenThreeQuarters(platform::Window&) {}
void CenterAtCursor(platform::Window&, const platform::Window*) {}
