// CBackgroundSaver: keeps a rectangle of a context to put it back later.
#pragma once

#include "display/surfaces/MemoryDC.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Geometry.h"
#include "platform/draw/Surface.h"

// Its picture has the size given at construction; a larger rectangle is cut to it.
class CBackgroundSaver : public CMemoryDC {
public:
    CBackgroundSaver(int width, int height);

    // Copies the rectangle's part (cut to the saver's size) of `dc` into the saver.
    void Save(platform::DrawContext& dc, const platform::Rect& r);
    // Copies what was saved back to its place; nothing before a Save.
    void Restore(platform::DrawContext& dc);
    bool IsSaved() const { return m_saved; }
    // The saved rectangle, as cut.
    const platform::Rect& GetSavedRect() const { return m_rect; }

private:
    platform::Surface m_picture;
    platform::Rect m_rect;
    bool m_saved = false;
};
