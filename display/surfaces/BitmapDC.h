// CBitmapDC: a bitmap file loaded once, ready to be copied onto contexts.
#pragma once

#include <string>

#include "display/surfaces/MemoryDC.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Geometry.h"
#include "platform/draw/Surface.h"

// A file that cannot be read gives an empty picture, and drawing it copies nothing.
class CBitmapDC {
public:
    // Loads the file named relative to the picture folder.
    explicit CBitmapDC(const std::string& fileName);
    CBitmapDC(const CBitmapDC&) = delete;
    CBitmapDC& operator=(const CBitmapDC&) = delete;

    // Copies the part at `srcPoint`, of dst's size, onto `dst`.
    void Draw(platform::DrawContext& dc, const platform::Rect& dst, platform::Point srcPoint);

    bool IsEmpty() const { return m_bitmap.IsEmpty(); }
    const platform::Surface& GetBitmap() const { return m_bitmap; }
    // The context with the picture selected.
    platform::DrawContext& DC() { return m_dc.DC(); }

private:
    platform::Surface m_bitmap;
    CMemoryDC m_dc;
};
