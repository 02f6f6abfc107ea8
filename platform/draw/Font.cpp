/*
 * Turns a requested face name, height and weight into a shared face from FontEngine and measures
 * UTF-8 text by adding up that face's glyph advances. The lookup happens once, in the constructor;
 * when it gives no face, measuring and glyph access fall back to the empty constants below.
 */
#include "platform/draw/Font.h"

#include <algorithm>

#include "platform/draw/FontEngine.h"
#include "platform/draw/TextEncoding.h"

namespace platform {

namespace {

const TextMetrics kNoMetrics{};
const GlyphImage kNoGlyph{};

}  // namespace

Font::Font() : Font("MS Sans Serif", kDefaultHeight) {}

Font::Font(std::string_view face, int height, int weight)
    : m_bold(weight >= 600), m_condensed(face.find("Condensed") != std::string_view::npos) {
    if (height == 0) {
        height = kDefaultHeight;
    }
    // Limits the size but keeps the sign, which selects cell or em height: 500 becomes 200, -500
    // becomes -200.
    height = height > 0 ? std::min(height, 200) : std::max(height, -200);
    m_face = FontEngine::Find(m_bold, m_condensed, height);
}

const TextMetrics& Font::Metrics() const {
    return m_face ? m_face->Metrics() : kNoMetrics;
}

int Font::TextWidth(std::string_view text) const {
    if (!m_face) {
        return 0;
    }
    int width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        width += m_face->Glyph(NextCodePoint(text, pos)).advance;
    }
    return width;
}

Size Font::TextExtent(std::string_view text) const {
    return {TextWidth(text), Metrics().height};
}

const GlyphImage& Font::Glyph(char32_t c) const {
    return m_face ? m_face->Glyph(c) : kNoGlyph;
}

}  // namespace platform
