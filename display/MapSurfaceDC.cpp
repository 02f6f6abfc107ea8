/*
 * Same as CClientSurfaceDC, but asks GetSurfaceDC with true first.
 */
#include "display/MapSurfaceDC.h"

#include "display/SurfaceWindow.h"

CMapSurfaceDC::CMapSurfaceDC(CSurfaceWindow& window, bool work)
    : platform::DrawContext(window.GetSurfaceDC(true, work)) {}
