// FontEngine: finds the layer's four font files once and renders glyphs from them.
#pragma once

#include <memory>
#include <string>

#include "platform/draw/Font.h"

namespace platform {

// One face at one pixel size with its glyph cache; user-interface thread only.
class FontFace {
public:
    virtual ~FontFace() = default;
    // Metrics of this size.
    virtual const TextMetrics& Metrics() const = 0;
    // The glyph of a code point, rendered on first use.
    virtual const GlyphImage& Glyph(char32_t c) = 0;
};

class FontEngine {
public:
    // The folder searched unless SUITE_FONT_DIR names another.
    static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";
    // The regular and the bold face's files in that folder, then their condensed cuts.
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
    static constexpr const char* kCondensedFile = "DejaVuSansCondensed.ttf";
    static constexpr const char* kCondensedBoldFile = "DejaVuSansCondensed-Bold.ttf";

    // Loads the four faces, once per process; later calls answer the first result. On failure
    // `error` names the file that is missing or unreadable and the package that holds it.
    static bool Start(std::string* error);
    // The face for a weight, a cut and a height (as Font takes it); none when Start failed.
    static std::shared_ptr<FontFace> Find(bool bold, bool condensed, int height);
};

}  // namespace platform
