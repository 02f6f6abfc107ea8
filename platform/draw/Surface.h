// Surface: a rectangle of 32-bit XRGB pixels in memory, the target of all drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/draw/Color.h"
#include "platform/draw/Geometry.h"
#include "platform/draw/KeyRuns.h"

namespace platform {

class Region;

// How a copy between surfaces treats its pixels.
struct BlitOptions {
    // Skip source pixels whose RGB bits equal the source surface's colour key (when it has one).
    bool sourceKey = false;
    // When given, only destination pixels inside this region change; an empty region draws
    // nothing. The region is in destination coordinates.
    const Region* clip = nullptr;
    // When given with sourceKey, the runs of the source under its key: a keyed copy that does
    // not stretch copies them instead of comparing pixels. They must describe the source's
    // pixels as they are; runs of another size than the source's are not used.
    const KeyRuns* runs = nullptr;
    // When given, receives bounds of the destination pixels the copy may have changed (empty
    // when refused or when none can change).
    Rect* drawn = nullptr;
};

// Copies n pixels between rows that do not overlap. Runs of a sheet's cells are a few dozen
// pixels: copied in blocks of a fixed size (the last block overlapping the one before), they
// cost no call into the library.
inline void CopyPixels(Color* __restrict out, const Color* __restrict in, int n) {
    constexpr int kBlock = 8;
    if (n >= kBlock) {
        int i = 0;
        for (; i + kBlock <= n; i += kBlock) {
            __builtin_memcpy(out + i, in + i, kBlock * sizeof(Color));
        }
        if (i < n) {
            __builtin_memcpy(out + n - kBlock, in + n - kBlock, kBlock * sizeof(Color));
        }
    } else if (n >= 4) {
        __builtin_memcpy(out, in, 4 * sizeof(Color));
        __builtin_memcpy(out + n - 4, in + n - 4, 4 * sizeof(Color));
    } else if (n >= 2) {
        __builtin_memcpy(out, in, 2 * sizeof(Color));
        __builtin_memcpy(out + n - 2, in + n - 2, 2 * sizeof(Color));
    } else if (n == 1) {
        out[0] = in[0];
    }
}

// A picture in another pixel format, to be converted into a surface.
struct PixelRows {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;  // 1, 4, 8, 24 (blue, green, red) or 32 (XRGB)
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;        // bytes available at data
    std::size_t stride = 0;          // bytes from one stored row to the next
    bool bottomUp = false;           // the first stored row is the bottom row
    std::span<const Color> palette;  // colours of 1, 4 and 8-bit pixels
};

class Surface {
public:
    // The largest side and the largest pixel count a surface may have.
    static constexpr int kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 25;

    // An empty surface (0 x 0).
    Surface() = default;
    // A surface filled with `fill`; a size outside 1..kMaxSide (or above kMaxPixels in all)
    // gives an empty surface.
    Surface(int width, int height, Color fill = kWhite);
    // A monochrome surface of the given size, all pixels 0 (black). Copies between a colour and
    // a monochrome surface through a drawing context convert as masks do (DrawContext).
    static Surface Monochrome(int width, int height);
    // The picture converted to XRGB; an empty surface when its description does not fit the
    // bytes given, its depth is not supported or its size is refused. Palette indexes beyond
    // the palette give black.
    static Surface FromPixels(const PixelRows& rows);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Size GetSize() const { return {m_width, m_height}; }
    Rect Bounds() const { return {0, 0, m_width, m_height}; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0; }
    bool IsMonochrome() const { return m_monochrome; }

    // Row y of the pixels; y must lie inside.
    Color* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_stride; }
    const Color* Row(int y) const {
        return m_pixels.data() + static_cast<std::size_t>(y) * m_stride;
    }
    // Pixels from the start of one row to the start of the next: the width, or a little more
    // for a width of a multiple of 512, whose rows would otherwise all fall on the same few sets
    // of the processor's caches (the pixels of a column would then push each other out).
    int Stride() const { return m_stride; }
    // The pixel at (x, y); 0 outside the surface.
    Color GetPixel(int x, int y) const;
    // Sets the pixel at (x, y); nothing outside the surface.
    void SetPixel(int x, int y, Color c);
    // Fills the rectangle's part inside the surface (and inside `clip` when given).
    void Fill(const Rect& r, Color c, const Region* clip = nullptr);

    // The source colour key used by keyed copies from this surface; RGB bits only.
    void SetColorKey(Color key) { m_colorKey = key & kRgbMask; }
    void ClearColorKey() { m_colorKey.reset(); }
    std::optional<Color> GetColorKey() const { return m_colorKey; }

    // Copies `srcRect` of `src` onto `dstRect` of this surface, stretched (nearest pixel) when
    // the sizes differ. `src` may be this surface, also when the rectangles overlap. Refused
    // (false, nothing drawn) when either rectangle is empty or `srcRect` is not wholly inside
    // `src`; the destination is clipped to this surface and to options.clip.
    bool Blit(const Rect& dstRect, const Surface& src, const Rect& srcRect,
              const BlitOptions& options = {});
    // Blit without stretching: `srcRect` lands with its top-left corner at `dst`.
    bool BlitAt(Point dst, const Surface& src, const Rect& srcRect,
                const BlitOptions& options = {});

    // A new surface holding the part of `r` inside this one (empty when none).
    Surface Crop(const Rect& r) const;
    // True when both have the same size and the same RGB bits in every pixel.
    bool SamePixels(const Surface& other) const;

private:
    void CopyPiece(const Rect& piece, const Rect& dstRect, const Surface& src, const Rect& srcRect,
                   std::optional<Color> key, const KeyRuns* runs, const KeyRuns::Shape* shape);
    void StretchPiece(const Rect& piece, const Rect& dstRect, const Surface& src,
                      const Rect& srcRect, std::optional<Color> key);

    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    bool m_monochrome = false;
    std::optional<Color> m_colorKey;
    std::vector<Color> m_pixels;
};

}  // namespace platform
