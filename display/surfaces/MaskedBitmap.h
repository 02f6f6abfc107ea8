// CMaskedBitmap: a picture drawn transparently where it has the colour of its top-left pixel.
#pragma once

#include "platform/draw/Color.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Geometry.h"
#include "platform/draw/Surface.h"

class CDibImage;

// The two-copy mask method, prepared once: the mask is 1 where the picture is transparent,
// and the picture is black there (unless the key is black already), so AND then OR leaves the
// destination showing through.
class CMaskedBitmap {
public:
    explicit CMaskedBitmap(const CDibImage& image);
    // Takes the picture over.
    explicit CMaskedBitmap(platform::Surface image);

    // Copies the cell at `srcPoint`, of dst's size, transparently; the context's text and
    // background colours are the same afterwards.
    void Draw(platform::DrawContext& dc, const platform::Rect& dst, platform::Point srcPoint) const;

    bool IsEmpty() const { return m_image.IsEmpty(); }
    int GetWidth() const { return m_image.Width(); }
    int GetHeight() const { return m_image.Height(); }
    platform::Color GetTransparentColor() const { return m_transparent; }
    const platform::Surface& GetImage() const { return m_image; }
    const platform::Surface& GetMask() const { return m_mask; }

private:
    void BuildMask();

    platform::Surface m_image;
    platform::Surface m_mask;
    platform::Color m_transparent = platform::kBlack;
};
