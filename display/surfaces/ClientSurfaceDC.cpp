/*
 * Builds its base context from the window's GetSurfaceDC, passing `work` on.
 */
#include "display/surfaces/ClientSurfaceDC.h"

#include "display/windows/SurfaceWindow.h"

CClientSurfaceDC::CClientSurfaceDC(CSurfaceWindow& window, bool work)
    : platform::DrawContext(window.GetSurfaceDC(false, work)) {}
