// Font: a face at one size, as the programs name it; drawn through the layer's font engine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/Geometry.h"

namespace platform {

class FontFace;

// One rendered glyph: coverage 0 (none) to 255 (full), `width` x `height`, placed with its
// top-left corner `left` pixels right of the pen and `top` pixels above the baseline.
struct GlyphImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int advance = 0;  // whole pixels the pen moves on
    std::vector<std::uint8_t> coverage;
};

struct TextMetrics {
    int height = 0;        // ascent + descent
    int ascent = 0;        // pixels above the baseline
    int descent = 0;       // pixels below it
    int averageWidth = 0;  // mean advance of the 52 Latin letters, rounded
};

// Fonts are shared handles: copies draw with the same face and glyph cache. Every face name maps
// to the layer's sans-serif face, a name with "Condensed" in it to its condensed cut, a weight of
// 600 or more to the bold face of either.
class Font {
public:
    // The cell height of the default font, the one dialogs and controls use.
    static constexpr int kDefaultHeight = 13;

    // The default font.
    Font();
    // `height` above 0 is the cell height (ascent + descent), below 0 the em height in pixels,
    // 0 the default. Heights are limited to 1..200 pixels.
    Font(std::string_view face, int height, int weight = 400);

    // False when the font engine could not start: such a font draws and measures nothing.
    bool IsValid() const { return m_face != nullptr; }
    bool IsBold() const { return m_bold; }
    bool IsCondensed() const { return m_condensed; }
    const TextMetrics& Metrics() const;
    // The sum of the advances of the UTF-8 text's characters.
    int TextWidth(std::string_view text) const;
    // TextWidth and the font's height.
    Size TextExtent(std::string_view text) const;
    // The glyph of a code point (the face's missing-glyph box when it has none).
    const GlyphImage& Glyph(char32_t c) const;

    friend bool operator==(const Font& a, const Font& b) { return a.m_face == b.m_face; }

private:
    std::shared_ptr<FontFace> m_face;
    bool m_bold = false;
    bool m_condensed = false;
};

}  // namespace platform
