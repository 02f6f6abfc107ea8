/*
 * Same as CMapSurfaceDC, but asks GetSurfaceDC with false first.
 */
#include "display/ClientSurfaceDC.h"

#include "display/SurfaceWindow.h"

CClientSurfaceDC::CClientSurfaceDC(CSurfaceWindow& window, bool work)
    : platform::DrawContext(window.GetSurfaceDC(false, work)) {}
