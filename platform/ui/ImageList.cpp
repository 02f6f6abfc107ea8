/*
 * Cuts a picture into cells of equal width and draws them one at a time. The constructor prepares
 * a keyed copy and a mask with a blackened picture, and Draw picks between them by the kind of
 * target.
 */
#include "platform/ui/ImageList.h"

namespace platform {

ImageList::ImageList(const Surface& strip, int cellWidth, std::optional<Color> transparent)
    : m_image(strip) {
    if (cellWidth <= 0 || strip.IsEmpty()) {
        return;
    }
    m_cell = {cellWidth, strip.Height()};
    // A remainder narrower than a cell is left out: a strip 100 wide with cells of 16 gives 6
    // cells.
    m_count = strip.Width() / cellWidth;
    if (!transparent) {
        return;
    }
    m_masked = true;
    Color key = *transparent & kRgbMask;
    m_keyed = strip;
    m_keyed.SetColorKey(key);
    m_mask = Surface::Monochrome(strip.Width(), strip.Height());
    for (int y = 0; y < strip.Height(); ++y) {
        for (int x = 0; x < strip.Width(); ++x) {
            if ((strip.GetPixel(x, y) & kRgbMask) == key) {
                m_mask.SetPixel(x, y, kWhite);
                // Black adds nothing when ORed, so the background kept by the white mask pixels
                // shows through.
                m_image.SetPixel(x, y, kBlack);
            }
        }
    }
}

void ImageList::Draw(DrawContext& dc, int index, Point at) const {
    if (index < 0 || index >= m_count) {
        return;
    }
    Rect dst = Rect::FromSize(at, m_cell);
    Point src{index * m_cell.width, 0};
    if (!m_masked) {
        dc.BitBlt(dst, m_image, src);
        return;
    }
    const Surface* target = dc.GetSurface();
    // Without a known colour surface on both sides, the mask method is used.
    if (target != nullptr && !target->IsMonochrome() && !m_keyed.IsMonochrome()) {
        dc.KeyedBlt(dst, m_keyed, src);
        return;
    }
    dc.MaskedBlt(dst, m_image, m_mask, src);
}

}  // namespace platform
