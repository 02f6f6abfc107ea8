/*
 * Takes its whole drawing context from the bitmap surface's GetDC.
 */
#include "display/surfaces/BitmapSurfaceDC.h"

#include "display/surfaces/BitmapSurface.h"

CBitmapSurfaceDC::CBitmapSurfaceDC(CBitmapSurface& surface)
    : platform::DrawContext(surface.GetDC()) {}
