/*
 * Thin helpers over the drawing layer, plus the conversions between bitmap images and what that
 * layer uses. Drawing an image first turns it into a temporary surface and then copies or
 * stretches that, while GetDibBits goes the other way and writes a surface's pixels into an
 * image's stored rows. Palettes are read straight from the bytes of an information block, with
 * bounds checks on each read.
 */
#include "display/surfaces/GdiHelpers.h"

#include <algorithm>
#include <cstddef>

#include "display/surfaces/DibImage.h"

namespace {

// Low byte first, so the bytes 24, 0 read as 24. A field that runs past the end of the block reads
// as 0.
std::uint32_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return at + 2 <= b.size() ? static_cast<std::uint32_t>(b[at] | b[at + 1] << 8) : 0;
}

std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return at + 4 <= b.size() ? Read16(b, at) | Read16(b, at + 2) << 16 : 0;
}

}  // namespace

void BitBltRect(platform::DrawContext& dst, const platform::Rect& dstRect,
                platform::DrawContext* src, platform::Point srcPoint, platform::RasterOp op) {
    if (src != nullptr) {
        dst.BitBlt(dstRect, *src, srcPoint, op);
    }
}

// The old contents of `bitmap` are replaced even when the answer is false.
bool CreateBitmapFromDib(platform::Surface& bitmap, const CDibImage& image) {
    bitmap = image.ToSurface();
    return !bitmap.IsEmpty();
}

int GetBitmapWidth(const platform::Surface* bitmap) {
    return bitmap != nullptr ? bitmap->Width() : 0;
}

int GetBitmapHeight(const platform::Surface* bitmap) {
    return bitmap != nullptr ? bitmap->Height() : 0;
}

// The whole image is converted on each call, however small `dst` is; for repeated drawing,
// CreateBitmapFromDib lets a caller convert once.
void DrawDib(platform::DrawContext& dc, const platform::Rect& dst, platform::Point srcPoint,
             const CDibImage& image) {
    const platform::Surface picture = image.ToSurface();
    dc.BitBlt(dst, picture, srcPoint);
}

void StretchDib(platform::DrawContext& dc, const platform::Rect& dst, const platform::Rect& srcRect,
                const CDibImage& image, platform::RasterOp op) {
    const platform::Surface picture = image.ToSurface();
    dc.StretchBlt(dst, picture, srcRect, op);
}

std::vector<PaletteEntry> NewDibPalette(const CDibImage& image, std::uint8_t flags) {
    return NewPalette(image.GetInfo(), flags);
}

std::vector<PaletteEntry> NewPalette(const std::vector<std::uint8_t>& info, std::uint8_t flags) {
    // Header fields: its size at 0, the depth at 14, colours used at 32.
    const std::uint32_t headerSize = Read32(info, 0);
    const int depth = static_cast<int>(Read16(info, 14));
    std::uint32_t count = Read32(info, 32);
    // A stored count of 0 stands for the full table: 256 entries at depth 8, none at depth 24. An
    // empty block reads as depth 0 and so gives an empty palette.
    if (count == 0) {
        count = static_cast<std::uint32_t>(DibColorCount(depth));
    }
    std::vector<PaletteEntry> palette;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = headerSize + std::size_t{4} * i;
        // The count comes from the block and may be larger than the table; stopping here bounds
        // the loop by the bytes present. With a 40-byte header, entry 2 needs bytes 48 to 51.
        if (at + 4 > info.size()) {
            break;
        }
        // The table stores blue, green, red, so the bytes are picked in reverse.
        palette.push_back({info[at + 2], info[at + 1], info[at], flags});
    }
    return palette;
}

bool GetDibBits(const platform::Surface& bitmap, CDibImage& image) {
    const int depth = image.GetBitsPerPixel();
    std::uint8_t* rows = image.GetPixels();
    if (rows == nullptr || (depth != 24 && depth != 32)) {
        return false;
    }
    const int bytes = depth / 8;
    // Just the overlap of the two sizes is written; image pixels outside it keep their values.
    const int width = std::min(image.GetWidth(), bitmap.Width());
    const int height = std::min(image.GetHeight(), bitmap.Height());
    // With an image height of 10, bitmap row 0 goes to stored row 9.
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom row first.
        std::uint8_t* out =
            rows + image.GetRowSize() * static_cast<std::size_t>(image.GetHeight() - 1 - y);
        const platform::Color* in = bitmap.Row(y);
        for (int x = 0; x < width; ++x) {
            // At 32 bits the fourth byte of each pixel is left as it was.
            out[x * bytes] = static_cast<std::uint8_t>(platform::BlueOf(in[x]));
            out[x * bytes + 1] = static_cast<std::uint8_t>(platform::GreenOf(in[x]));
            out[x * bytes + 2] = static_cast<std::uint8_t>(platform::RedOf(in[x]));
        }
    }
    return true;
}

platform::Font NewFont(std::string_view face, int height, int width, int escapement,
                       int orientation, int weight, bool italic, bool underline, bool strikeOut,
                       int charSet, int outPrecision, int clipPrecision, int quality,
                       int pitchAndFamily) {
    (void)width, (void)escapement, (void)orientation, (void)italic, (void)underline;
    (void)strikeOut, (void)charSet, (void)outPrecision, (void)clipPrecision, (void)quality;
    (void)pitchAndFamily;
    return platform::Font(face, height, weight);
}

platform::Pen NewPen(int style, int width, platform::Color color) {
    if (style == kPenNull) {
        return platform::Pen::None();
    }
    // Widths of 0 and below become 1.
    return platform::Pen::Solid(color, std::max(1, width));
}
