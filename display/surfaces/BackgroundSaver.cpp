/*
 * Copies a rectangle of a context into a picture of fixed size and puts it back on request, as
 * often as wanted.
 */
#include "display/surfaces/BackgroundSaver.h"

#include <algorithm>

CBackgroundSaver::CBackgroundSaver(int width, int height) : m_picture(width, height) {
    SelectBitmap(m_picture.IsEmpty() ? nullptr : &m_picture);
}

void CBackgroundSaver::Save(platform::DrawContext& dc, const platform::Rect& r) {
    // A 100 x 40 rectangle on a 64 x 64 saver is kept as 64 x 40.
    m_rect = platform::Rect::FromSize(r.left, r.top, std::min(r.Width(), m_picture.Width()),
                                      std::min(r.Height(), m_picture.Height()));
    DC().BitBlt({0, 0, m_rect.Width(), m_rect.Height()}, dc, m_rect.TopLeft());
    m_saved = true;
}

void CBackgroundSaver::Restore(platform::DrawContext& dc) {
    if (m_saved) {
        dc.BitBlt(m_rect, m_picture, {0, 0});
    }
}
