/*
 * Opens a drawing context on the surface's own DC.
 */
#include "display/BitmapSurfaceDC.h"

#include "display/BitmapSurface.h"

CBitmapSurfaceDC::CBitmapSurfaceDC(CBitmapSurface& surface)
    : platform::DrawContext(surface.GetDC()) {}
