// CBitmapSurfaceDC: a drawing context on a bitmap surface.
#pragma once

#include "platform/draw/DrawContext.h"

class CBitmapSurface;

// It draws nothing when the bitmap surface has no surface.
class CBitmapSurfaceDC : public platform::DrawContext {
public:
    explicit CBitmapSurfaceDC(CBitmapSurface& surface);
};
