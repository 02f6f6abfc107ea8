/*
 * Loads a bitmap file into a surface once and serves later draws from a memory context that has
 * this surface selected.
 */
#include "display/surfaces/BitmapDC.h"

#include "display/sheets/PictureFolder.h"
#include "display/surfaces/DibImage.h"

CBitmapDC::CBitmapDC(const std::string& fileName)
    : m_bitmap(CDibImage(PicturePath(fileName)).ToSurface()) {
    if (!m_bitmap.IsEmpty()) {
        m_dc.SelectBitmap(&m_bitmap);
    }
}

void CBitmapDC::Draw(platform::DrawContext& dc, const platform::Rect& dst,
                     platform::Point srcPoint) {
    dc.BitBlt(dst, m_dc.DC(), srcPoint);
}
