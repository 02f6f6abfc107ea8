// Free drawing helpers: copies of rectangles and bitmap images, bitmap sizes, palettes, fonts
// and pens.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/draw/Color.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Font.h"
#include "platform/draw/Geometry.h"
#include "platform/draw/Surface.h"

class CDibImage;

// One entry of a palette made from a colour table.
struct PaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flags = 0;

    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

// Pen styles as the programs name them; every style but none draws solid lines.
enum PenStyle : int {
    kPenSolid = 0,
    kPenNull = 5,
};

// One copy of the rectangle's size from `src` at `srcPoint`; nothing without a source.
void BitBltRect(platform::DrawContext& dst, const platform::Rect& dstRect,
                platform::DrawContext* src, platform::Point srcPoint,
                platform::RasterOp op = platform::RasterOp::kCopy);
// The image's picture in `bitmap`; false (and `bitmap` empty) for an empty image.
bool CreateBitmapFromDib(platform::Surface& bitmap, const CDibImage& image);
// The bitmap's size; 0 without one.
int GetBitmapWidth(const platform::Surface* bitmap);
int GetBitmapHeight(const platform::Surface* bitmap);
// The image's part at `srcPoint`, of dst's size, drawn onto `dst`.
void DrawDib(platform::DrawContext& dc, const platform::Rect& dst, platform::Point srcPoint,
             const CDibImage& image);
// The image's `srcRect` stretched onto `dst`.
void StretchDib(platform::DrawContext& dc, const platform::Rect& dst, const platform::Rect& srcRect,
                const CDibImage& image, platform::RasterOp op = platform::RasterOp::kCopy);
// The palette of an image's colour table: colours-used entries, or when that is 0 the whole
// table of the depth; empty for true-colour images. Every entry carries `flags`. Nothing draws
// with palettes: the layer has true colour everywhere.
std::vector<PaletteEntry> NewDibPalette(const CDibImage& image, std::uint8_t flags);
// The same from an information block (header, then colour table); entries beyond the block
// are left out.
std::vector<PaletteEntry> NewPalette(const std::vector<std::uint8_t>& info, std::uint8_t flags);
// Fills the image's rows from the bitmap (its top-left part of the image's size); false when
// the image's depth is not 24 or 32 bits.
bool GetDibBits(const platform::Surface& bitmap, CDibImage& image);
// A font of the face, height and weight; the other arguments describe nothing the layer draws.
platform::Font NewFont(std::string_view face, int height, int width, int escapement,
                       int orientation, int weight, bool italic, bool underline, bool strikeOut,
                       int charSet, int outPrecision, int clipPrecision, int quality,
                       int pitchAndFamily);
// A pen of the style, width (0 is one pixel) and colour.
platform::Pen NewPen(int style, int width, platform::Color color);
