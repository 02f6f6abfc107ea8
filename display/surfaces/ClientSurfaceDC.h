// CClientSurfaceDC: a drawing context on a surface window's offscreen surface, in client
// coordinates.
#pragma once

#include "platform/draw/DrawContext.h"

class CSurfaceWindow;

// Takes the context of the work surface (`work`) or of the screen source, clipped to the
// window's top clip region; it draws nothing when that surface is missing.
class CClientSurfaceDC : public platform::DrawContext {
public:
    CClientSurfaceDC(CSurfaceWindow& window, bool work);
};
