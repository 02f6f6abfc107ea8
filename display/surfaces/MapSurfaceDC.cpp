/*
 * Opens a drawing context on the window's surface, passing `work` on.
 */
#include "display/surfaces/MapSurfaceDC.h"

#include "display/windows/SurfaceWindow.h"

CMapSurfaceDC::CMapSurfaceDC(CSurfaceWindow& window, bool work)
    : platform::DrawContext(window.GetSurfaceDC(true, work)) {}
