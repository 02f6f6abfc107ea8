#include "display/surfaces/MaskedBitmap.h"

#include <utility>

#include "display/surfaces/DibImage.h"
#include "display/surfaces/MemoryDC.h"

using platform::kBlack;
using platform::kWhite;
using platform::RasterOp;

CMaskedBitmap::CMaskedBitmap(const CDibImage& image) : m_image(image.ToSurface()) {
    BuildMask();
}

CMaskedBitmap::CMaskedBitmap(platform::Surface image) : m_image(std::move(image)) {
    BuildMask();
}

void CMaskedBitmap::BuildMask() {
    if (m_image.IsEmpty()) {
        return;
    }
    // A monochrome mask of the picture's size.
    m_mask = platform::Surface::Monochrome(m_image.Width(), m_image.Height());
    CMemoryDC imageDc(m_image);
    CMemoryDC maskDc(m_mask);
    // The transparent colour.
    m_transparent = m_image.GetPixel(0, 0) & platform::kRgbMask;
    // The mask: 1 where the picture has the transparent colour.
    imageDc.DC().SetBackgroundColor(m_transparent);
    maskDc.DC().BitBlt(m_image.Bounds(), imageDc.DC(), {0, 0});
    // The transparent pixels made black, so that the OR copy leaves the destination.
    if (m_transparent != kBlack) {
        imageDc.DC().SetBackgroundColor(kBlack);
        imageDc.DC().SetTextColor(kWhite);
        imageDc.DC().BitBlt(m_image.Bounds(), maskDc.DC(), {0, 0}, RasterOp::kAnd);
    }
}

void CMaskedBitmap::Draw(platform::DrawContext& dc, const platform::Rect& dst,
                         platform::Point srcPoint) const {
    if (m_image.IsEmpty()) {
        return;
    }
    dc.MaskedBlt(dst, m_image, m_mask, srcPoint);
}
