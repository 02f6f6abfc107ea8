/*
 * Reads four font files into memory, opens them through FreeType and hands out faces cached by
 * file and height, each with its own cache of rendered glyphs. Find goes through Start, which does
 * the loading once and remembers the outcome. A new face is usable only after SetHeight has
 * succeeded, because that sets the size Glyph renders at and fills the metrics. The library, the
 * file bytes and the faces share one process-wide state that no lock protects.
 */
#include "platform/draw/FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The font files in the order of the engine's state, with the package that installs each.
struct FaceFile {
    const char* name;
    const char* package;
};
constexpr FaceFile kFaceFiles[] = {{FontEngine::kRegularFile, "fonts-dejavu-core"},
                                   {FontEngine::kBoldFile, "fonts-dejavu-core"},
                                   {FontEngine::kCondensedFile, "fonts-dejavu-extra"},
                                   {FontEngine::kCondensedBoldFile, "fonts-dejavu-extra"}};
constexpr int kFaceCount = 4;

// The result indexes kFaceFiles and the loaded files, so it must follow their order: condensed
// bold gives 2 + 1 = 3, the last entry.
int FaceIndex(bool bold, bool condensed) {
    return (condensed ? 2 : 0) + (bold ? 1 : 0);
}

// The engine's process-wide state: the library and the font files in memory. It lives for the
// whole process, so faces never outlive the bytes they read from.
struct EngineState {
    bool tried = false;
    bool started = false;
    std::string error;
    FT_Library library = nullptr;
    // FreeType reads from these bytes without copying them, so they must stay unchanged while a
    // face is open.
    std::vector<FT_Byte> files[kFaceCount];
    // Keyed by face index and signed height, so cell height 13 and em height -13 are separate
    // entries.
    std::map<std::pair<int, int>, std::shared_ptr<FontFace>> faces;
};

EngineState& State() {
    static EngineState* state = new EngineState();
    return *state;
}

// Rounds 26.6 fixed point up to whole pixels: 641, just over 10 pixels, gives 704 >> 6 = 11, while
// 640 gives 10.
int Ceil26(FT_Pos v) {
    return static_cast<int>((v + 63) >> 6);
}

class FreeTypeFace : public FontFace {
public:
    // Takes over the FreeType face; the destructor closes it.
    FreeTypeFace(FT_Face face) : m_face(face) {}
    ~FreeTypeFace() override { FT_Done_Face(m_face); }

    // Call this once per object and before any other use: glyphs already cached are not rendered
    // again at a new size.
    bool SetHeight(int height) {
        // A positive height is the cell height; the em that gives it follows from the face's
        // own ascender and descender.
        FT_F26Dot6 em;
        if (height > 0) {
            FT_Long cell = m_face->ascender - m_face->descender;
            if (cell <= 0) {
                cell = m_face->units_per_EM;
            }
            // Scales the cell height to an em in 1/64 pixel, with half of cell added to round.
            // With 1000 units per em, ascender 900 and descender -300, cell is 1200, and height 12
            // gives 768600 / 1200 = 640, an em of 10 pixels.
            em = static_cast<FT_F26Dot6>(
                (static_cast<long long>(height) * 64 * m_face->units_per_EM + cell / 2) / cell);
        } else {
            em = static_cast<FT_F26Dot6>(-height) * 64;
        }
        // At 72 dpi a point is one pixel, so the em can be passed as it is.
        if (FT_Set_Char_Size(m_face, 0, em, 72, 72) != 0) {
            return false;
        }
        const FT_Size_Metrics& sm = m_face->size->metrics;
        m_metrics.ascent = Ceil26(sm.ascender);
        m_metrics.descent = Ceil26(-sm.descender);
        m_metrics.height = m_metrics.ascent + m_metrics.descent;
        int sum = 0;
        for (char c = 'A'; c <= 'Z'; ++c) {
            sum += Glyph(static_cast<char32_t>(c)).advance;
            sum += Glyph(static_cast<char32_t>(c - 'A' + 'a')).advance;
        }
        m_metrics.averageWidth = (sum + 26) / 52;
        return true;
    }

    const TextMetrics& Metrics() const override { return m_metrics; }

    const GlyphImage& Glyph(char32_t c) override {
        auto found = m_glyphs.find(c);
        if (found != m_glyphs.end()) {
            return found->second;
        }
        // The entry is stored before rendering, so a glyph that fails stays cached as it is and is
        // not tried again.
        GlyphImage& g = m_glyphs[c];
        FT_UInt index = FT_Get_Char_Index(m_face, c);
        if (FT_Load_Glyph(m_face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) {
            return g;
        }
        FT_GlyphSlot slot = m_face->glyph;
        // Set before rendering, so a glyph without a usable bitmap still moves the pen. Rounds to
        // the nearest pixel: 459 gives 491 >> 6 = 7.
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
            return g;
        }
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) {
            return g;
        }
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
        for (int y = 0; y < g.height; ++y) {
            // Bitmap rows lie pitch bytes apart, which may be more than the width; coverage is
            // packed without padding.
            const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
            std::copy(row, row + g.width,
                      g.coverage.begin() + static_cast<std::ptrdiff_t>(y) * g.width);
        }
        return g;
    }

private:
    FT_Face m_face;
    TextMetrics m_metrics;
    std::unordered_map<char32_t, GlyphImage> m_glyphs;
};

bool ReadFile(const std::string& path, std::vector<FT_Byte>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

bool FontEngine::Start(std::string* error) {
    EngineState& s = State();
    if (!s.tried) {
        // Set before the work begins, so a failed start is not repeated and later calls get the
        // stored error.
        s.tried = true;
        const char* folder = std::getenv("SUITE_FONT_DIR");
        std::string dir = (folder != nullptr && *folder != '\0') ? folder : kDefaultFolder;
        s.started = true;
        // All four files are required; the loop stops at the first unreadable one, which the error
        // then names.
        for (int i = 0; i < kFaceCount && s.started; ++i) {
            std::string path = dir + "/" + kFaceFiles[i].name;
            if (!ReadFile(path, s.files[i])) {
                s.error = "Cannot read the font file " + path + " (install the package " +
                          kFaceFiles[i].package + ")";
                s.started = false;
            }
        }
        if (s.started && FT_Init_FreeType(&s.library) != 0) {
            s.error = "Cannot start the font engine";
            s.started = false;
        }
    }
    if (!s.started && error != nullptr) {
        *error = s.error;
    }
    return s.started;
}

std::shared_ptr<FontFace> FontEngine::Find(bool bold, bool condensed, int height) {
    if (!Start(nullptr)) {
        return nullptr;
    }
    EngineState& s = State();
    const int index = FaceIndex(bold, condensed);
    auto key = std::make_pair(index, height);
    auto found = s.faces.find(key);
    if (found != s.faces.end()) {
        return found->second;
    }
    const std::vector<FT_Byte>& file = s.files[index];
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(s.library, file.data(), static_cast<FT_Long>(file.size()), 0, &face) !=
        0) {
        return nullptr;
    }
    auto made = std::make_shared<FreeTypeFace>(face);
    // The face is already owned by made, so returning here closes it. Only a face with a working
    // size reaches the cache.
    if (!made->SetHeight(height)) {
        return nullptr;
    }
    s.faces[key] = made;
    return made;
}

}  // namespace platform
