#include "platform/ui/ImageList.h"

namespace platform {

ImageList::ImageList(const Surface& strip, int cellWidth, std::optional<Color> transparent)
    : m_image(strip) {
    if (cellWidth <= 0 || strip.IsEmpty()) {
        return;
    }
    m_cell = {cellWidth, strip.Height()};
    m_count = strip.Width() / cellWidth;
    if (!transparent) {
        return;
    }
    m_masked = true;
    Color key = *transparent & kRgbMask;
    m_mask = Surface::Monochrome(strip.Width(), strip.Height());
    for (int y = 0; y < strip.Height(); ++y) {
        for (int x = 0; x < strip.Width(); ++x) {
            if ((strip.GetPixel(x, y) & kRgbMask) == key) {
                m_mask.SetPixel(x, y, kWhite);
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
    // The two-copy method: clear the opaque pixels through the mask, then add the picture.
    Color text = dc.GetTextColor();
    Color back = dc.GetBackgroundColor();
    dc.SetTextColor(kBlack);
    dc.SetBackgroundColor(kWhite);
    dc.BitBlt(dst, m_mask, src, RasterOp::kAnd);
    dc.BitBlt(dst, m_image, src, RasterOp::kOr);
    dc.SetTextColor(text);
    dc.SetBackgroundColor(back);
}

}  // namespace platform
