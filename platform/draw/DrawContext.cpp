/*
 * Turns logical drawing calls into pixel writes on a target's surface. A call shifts its
 * coordinates by the viewport and device origins, cuts the shape into rectangles against a cached
 * clip, writes their rows and reports the touched area through Damage. The clip is rebuilt when
 * the target's generation or the selected region changes, so a context stays usable while its
 * window moves. Lines become lists of rectangles before they are filled. Bitmap copies, apart from
 * the keyed one, meet in Transfer, which chooses between a plain surface blit and a row-by-row
 * combine.
 */
#include "platform/draw/DrawContext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/draw/Surface.h"
#include "platform/draw/TextEncoding.h"

namespace platform {

namespace {

// What a source pixel becomes on the target: the colour itself, a mask's pixel in the text
// (0) or background (1) colour, or a mask pixel, white where the colour is the background.
struct ColourPixels {
    // Drops the unused top byte, so it does not travel from one surface to another.
    Color operator()(Color s) const { return s & kRgbMask; }
};
struct MaskToColour {
    Color text;
    Color back;
    // A mask pixel counts as 1 when any of its colour bits is set, not just when it is white.
    Color operator()(Color s) const { return (s & kRgbMask) != 0 ? back : text; }
};
struct ColourToMask {
    Color background;
    // `background` must have its top byte cleared already, or no pixel could match; BitBlt and
    // StretchBlt mask it before they call Transfer.
    Color operator()(Color s) const { return (s & kRgbMask) == background ? kWhite : kBlack; }
};

// One row of a copy through a raster operation; each operation has a loop of its own, so that
// the compiler can work on many pixels at once. `out` and `in` never overlap: a copy within
// one surface reads a staged copy of its source.
template <class Convert>
[[gnu::always_inline]] inline void CombineRowWith(Color* __restrict out, const Color* __restrict in,
                                                  std::size_t width, RasterOp op, Convert convert) {
    switch (op) {
        case RasterOp::kCopy:
            for (std::size_t x = 0; x < width; ++x) {
                out[x] = convert(in[x]);
            }
            break;
        case RasterOp::kAnd:
            for (std::size_t x = 0; x < width; ++x) {
                out[x] &= convert(in[x]);
            }
            break;
        case RasterOp::kOr:
            for (std::size_t x = 0; x < width; ++x) {
                out[x] = (out[x] | convert(in[x])) & kRgbMask;
            }
            break;
    }
}

// The row loops are built twice, for 32-byte vectors where the processor has them and for any
// x86-64, and the loader picks one; full-screen passes do too little arithmetic per pixel for
// anything but the width of the loads and stores to count.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define SUITE_ROW_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define SUITE_ROW_CLONES
#endif

SUITE_ROW_CLONES void CombineRow(Color* __restrict out, const Color* __restrict in,
                                 std::size_t width, RasterOp op, ColourPixels convert) {
    if (op == RasterOp::kOr) {
        // The same bits as the generic form, with the source's mask folded into the result's.
        for (std::size_t x = 0; x < width; ++x) {
            out[x] = (in[x] | out[x]) & kRgbMask;
        }
        return;
    }
    CombineRowWith(out, in, width, op, convert);
}

SUITE_ROW_CLONES void CombineRow(Color* __restrict out, const Color* __restrict in,
                                 std::size_t width, RasterOp op, MaskToColour convert) {
    CombineRowWith(out, in, width, op, convert);
}

SUITE_ROW_CLONES void CombineRow(Color* __restrict out, const Color* __restrict in,
                                 std::size_t width, RasterOp op, ColourToMask convert) {
    CombineRowWith(out, in, width, op, convert);
}

#undef SUITE_ROW_CLONES

// The bounds of the part of `r` inside `clip`, without making the intersection.
Rect ClippedBounds(const Region& clip, const Rect& r) {
    Rect bounds;
    // Stays empty when `r` misses the clip, and Damage ignores an empty rectangle.
    clip.ForEachPart(r, [&bounds](const Rect& part) { bounds = bounds.Union(part); });
    return bounds;
}

// Only the part of the source that exists is copied; the destination `d` (in surface
// coordinates) shrinks with it. False when no part of the source is left.
bool CutToSource(const Surface& src, Point srcPoint, Rect& d, Rect& inside) {
    const Rect srcRect = Rect::FromSize(srcPoint, d.GetSize());
    inside = srcRect.Intersect(src.Bounds());
    if (inside.IsEmpty()) {
        return false;
    }
    // Each edge moves by as much as the source lost there, so both rectangles keep one size and no
    // stretch arises. A copy of 20 columns to x 10 from source x -5 keeps source columns 0 to 15
    // and lands on 15 to 30.
    d = {d.left + (inside.left - srcRect.left), d.top + (inside.top - srcRect.top),
         d.left + (inside.right - srcRect.left), d.top + (inside.bottom - srcRect.top)};
    return true;
}

// Mixes each channel by coverage `a` from 0 to 255 and rounds to the nearest value; 0 gives `bg`
// and 255 gives `fg`. With 200 over 100 at 128, (25600 + 12700 + 127) / 255 is 150. The top byte
// of the result is zero.
Color Blend(Color fg, Color bg, unsigned a) {
    auto mix = [&](int shift) {
        unsigned f = (fg >> shift) & 0xFF;
        unsigned b = (bg >> shift) & 0xFF;
        return ((f * a + b * (255 - a) + 127) / 255) << shift;
    };
    return mix(16) | mix(8) | mix(0);
}

// The pixels of the ellipse inscribed in `r` whose centres lie inside it, in the rows of `rows`.
Region EllipseRegion(const Rect& r, const Rect& rows) {
    Region out;
    if (r.IsEmpty()) {
        return out;
    }
    std::vector<Rect> spans;
    double cx = r.left + r.Width() / 2.0;
    double cy = r.top + r.Height() / 2.0;
    double rx = r.Width() / 2.0;
    double ry = r.Height() / 2.0;
    // Just the rows inside both rectangles are worked out, so an ellipse far larger than the clip
    // costs no more than the clip's height.
    for (int y = std::max(r.top, rows.top); y < std::min(r.bottom, rows.bottom); ++y) {
        // The row's centre as a fraction of the vertical radius, from -1 at the top to 1 at the
        // bottom.
        double dy = (y + 0.5 - cy) / ry;
        double inside = 1.0 - dy * dy;
        if (inside <= 0.0) {
            continue;
        }
        double half = rx * std::sqrt(inside);
        // The first pixel whose centre is inside, and below it the one after the last. For a 4 by
        // 4 ellipse at the origin, row 0 has a half width of about 1.32 and covers 1 to 3; row 1
        // covers the full 0 to 4.
        int from = static_cast<int>(std::ceil(cx - half - 0.5));
        int to = static_cast<int>(std::floor(cx + half - 0.5)) + 1;
        if (to > from) {
            spans.push_back({from, y, to, y + 1});
        }
    }
    return Region::FromRects(spans);
}

// A width of 0 means no outline, and pens wider than 3 draw as 3.
int ClampPenWidth(int width) {
    return std::clamp(width, 0, 3);
}

// `underline` must stay an index into this line's own text: DrawGlyphs compares it with byte
// positions there.
struct TextLine {
    std::string text;    // without mnemonic marks
    int underline = -1;  // byte index of the underlined character, or -1
};

// With `mnemonic` set, a mark is dropped and the first marked character is underlined, while a
// doubled mark yields one literal '&'. "Save && E&xit" becomes "Save & Exit" with the underline at
// byte 8. A lone mark at the very end stays as text.
TextLine StripMnemonic(std::string_view line, bool mnemonic) {
    TextLine out;
    if (!mnemonic) {
        out.text = std::string(line);
        return out;
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '&' && i + 1 < line.size()) {
            ++i;
            if (line[i] != '&' && out.underline < 0) {
                out.underline = static_cast<int>(out.text.size());
            }
        }
        out.text.push_back(line[i]);
    }
    return out;
}

// Wraps `whole` greedily at blanks into lines no wider than `width`; a word wider than that
// stands alone. The underline follows its character.
void WrapLine(const TextLine& whole, const Font& font, int width, std::vector<TextLine>& lines) {
    TextLine current;
    std::size_t i = 0;
    const std::string& s = whole.text;
    while (i < s.size()) {
        std::size_t wordEnd = s.find(' ', i);
        if (wordEnd == std::string::npos) {
            wordEnd = s.size();
        }
        std::string word = s.substr(i, wordEnd - i);
        std::string candidate = current.text.empty() ? word : current.text + " " + word;
        // The width is tested only once the line holds something, so a word too wide for a line is
        // still placed and the loop moves on.
        if (!current.text.empty() && font.TextWidth(candidate) > width) {
            lines.push_back(current);
            current = TextLine{};
            candidate = word;
        }
        // The index is rebased from the whole text to this line. In "Open Exit" with the underline
        // at 6, "Exit" starts at 5: joined to "Open" it stays at 6, on a line of its own it
        // becomes 1.
        if (whole.underline >= static_cast<int>(i) && whole.underline < static_cast<int>(wordEnd)) {
            current.underline = static_cast<int>(candidate.size() - word.size()) +
                                (whole.underline - static_cast<int>(i));
        }
        current.text = candidate;
        i = wordEnd + 1;
    }
    lines.push_back(current);
}

}  // namespace

DrawContext::DrawContext(Surface& surface)
    : DrawContext(std::make_unique<SurfaceTarget>(surface)) {}

DrawContext::DrawContext(std::unique_ptr<DrawTarget> target) : m_target(std::move(target)) {}

DrawContext::DrawContext(DrawContext&&) noexcept = default;
DrawContext& DrawContext::operator=(DrawContext&&) noexcept = default;
DrawContext::~DrawContext() = default;

// Answers the drawable area in surface coordinates, rebuilt when stale. The reference is to m_clip
// itself, so its contents change at the next rebuild.
const Region& DrawContext::EffectiveClip() {
    static const Region kNothing;
    if (!m_target) {
        return kNothing;
    }
    // A window target brings the layout up to date to answer this, so a pending move is noticed
    // before the cached clip is used.
    std::uint64_t generation = m_target->GetGeneration();
    if (!m_clipValid || generation != m_clipGeneration) {
        Surface* surface = m_target->GetSurface();
        if (surface == nullptr) {
            m_clip = Region();
        } else {
            // The cut with the surface's bounds is what lets the fill loops index rows and columns
            // without checks of their own.
            m_clip = m_target->GetBaseClip().Intersect(surface->Bounds());
            if (m_state.clip) {
                Point o = m_target->GetDeviceOrigin();
                // The selected region moves with the device origin but not with the viewport
                // origin.
                m_clip = m_clip.Intersect(m_state.clip->Offsetted(o.x, o.y));
            }
        }
        m_clipGeneration = generation;
        m_clipValid = true;
    }
    return m_clip;
}

// Logical to surface coordinates: first the viewport origin, then the target's. The additions
// saturate, so a point near the end of int stays there instead of wrapping round to the opposite
// side.
Point DrawContext::ToSurface(Point p) {
    Point o = m_target ? m_target->GetDeviceOrigin() : Point{};
    return {SaturatingAdd(SaturatingAdd(p.x, m_state.viewportOrigin.x), o.x),
            SaturatingAdd(SaturatingAdd(p.y, m_state.viewportOrigin.y), o.y)};
}

// The corners are shifted separately, so a rectangle pushed past the end of int shrinks, perhaps
// to nothing, instead of turning inside out.
Rect DrawContext::ToSurface(const Rect& r) {
    Point a = ToSurface(Point{r.left, r.top});
    Point b = ToSurface(Point{r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
}

void DrawContext::Damage(const Rect& r) {
    if (m_target && !r.IsEmpty()) {
        m_target->OnDamaged(r);
    }
}

// The region is copied into m_state, so Save and Restore carry it along and the caller need not
// keep its own. Null removes the selected clip and leaves the target's.
void DrawContext::SelectClipRegion(const Region* region) {
    if (region != nullptr) {
        m_state.clip = *region;
    } else {
        m_state.clip.reset();
    }
    m_clipValid = false;
}

// The bounds of the clip in logical coordinates: with a total origin of 10, a box from 30 to 130
// on the surface comes back as 20 to 120.
Rect DrawContext::GetClipBox() {
    Rect box = EffectiveClip().Bounds();
    Point zero = ToSurface(Point{0, 0});
    // Back to logical coordinates; an origin at the end of int has no negation.
    auto back = [](int v, int origin) {
        return static_cast<int>(
            std::clamp<std::int64_t>(static_cast<std::int64_t>(v) - origin, INT_MIN, INT_MAX));
    };
    return {back(box.left, zero.x), back(box.top, zero.y), back(box.right, zero.x),
            back(box.bottom, zero.y)};
}

// True when the clip holds every pixel of `r`. The clip ends at the surface, so a rectangle
// reaching past the surface gives false, and so does an empty one.
bool DrawContext::CanDrawAll(const Rect& r) {
    const Rect inSurface = ToSurface(r);
    if (inSurface.IsEmpty()) {
        return false;
    }
    const Region wanted(inSurface);
    return EffectiveClip().Intersect(wanted) == wanted;
}

// Pushes a copy of the state and answers its level, counted from 1, for use with Restore.
int DrawContext::Save() {
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

void DrawContext::Restore(int level) {
    int count = static_cast<int>(m_saved.size());
    // A positive level names a Save, a negative one counts back from the latest. After three
    // saves, Restore(-1) takes index 2 and Restore(1) takes index 0. Level 0 and levels out of
    // range change nothing.
    int index = level < 0 ? count + level : level - 1;
    if (index < 0 || index >= count) {
        return;
    }
    m_state = m_saved[static_cast<std::size_t>(index)];
    // The restored entry goes as well as the later ones, so each level can be restored once.
    m_saved.resize(static_cast<std::size_t>(index));
    // The restored state may hold another clip region than the one the cache was built from.
    m_clipValid = false;
}

// The basic solid fill, with `r` in surface coordinates. It clips by itself, so callers may pass
// rectangles of any extent, and it reports the bounds of what it wrote once, after the last part.
void DrawContext::FillSurfaceRect(const Rect& r, Color c, SpanOp op) {
    Surface* surface = GetSurface();
    if (surface == nullptr || r.IsEmpty()) {
        return;
    }
    Rect drawn;
    EffectiveClip().ForEachPart(r, [&](const Rect& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            Color* row = surface->Row(y);
            if (op == SpanOp::kSet && c == 0) {
                // Black, the terrain's ground before every rebuild, is the one colour whose
                // bytes are all alike.
                std::memset(row + part.left, 0,
                            static_cast<std::size_t>(part.Width()) * sizeof(Color));
            } else if (op == SpanOp::kSet) {
                std::fill(row + part.left, row + part.right, c);
            } else {
                for (int x = part.left; x < part.right; ++x) {
                    // Inverting twice with the same colour brings the pixel back, which lets focus
                    // rectangles be removed by drawing them again.
                    row[x] = (row[x] ^ c) & kRgbMask;
                }
            }
        }
        drawn = drawn.Union(part);
    });
    Damage(drawn);
}

void DrawContext::FillSurfaceRegion(const Region& region, Color c, SpanOp op) {
    for (const Rect& r : region.Rects()) {
        FillSurfaceRect(r, c, op);
    }
}

void DrawContext::SetPixel(Point p, Color c) {
    Point s = ToSurface(p);
    FillSurfaceRect(Rect::FromSize(s.x, s.y, 1, 1), c & kRgbMask, SpanOp::kSet);
}

// Reads the surface directly and ignores the clip, so on the screen it can return a pixel that
// another window drew. Without a surface the answer is 0.
Color DrawContext::GetPixel(Point p) {
    Surface* surface = GetSurface();
    if (surface == nullptr) {
        return 0;
    }
    Point s = ToSurface(p);
    return surface->GetPixel(s.x, s.y);
}

void DrawContext::FillRect(const Rect& r, Color c) {
    FillSurfaceRect(ToSurface(r), c & kRgbMask, SpanOp::kSet);
}

void DrawContext::FillRect(const Rect& r, const Brush& brush) {
    if (!brush.hollow) {
        FillRect(r, brush.color);
    }
}

void DrawContext::FillRegion(const Region& region, Color c) {
    Point o = ToSurface(Point{0, 0});
    FillSurfaceRegion(region.Offsetted(o.x, o.y), c & kRgbMask, SpanOp::kSet);
}

void DrawContext::Draw3dRect(const Rect& r, Color topLeft, Color bottomRight) {
    if (r.IsEmpty()) {
        return;
    }
    // The light strips stop one pixel short, so the top-right and bottom-left corners take the
    // bottom-right colour. On a 10 by 10 rectangle the top strip covers x 0 to 8 and the right
    // column owns (9, 0).
    FillRect({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    FillRect({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    FillRect({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    FillRect({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

void DrawContext::DrawFocusRect(const Rect& r) {
    Rect s = ToSurface(r);
    // Only the part of the outline that can show is visited, so a rectangle far larger than
    // the surface costs no more than the surface.
    Rect visible = s.Intersect(EffectiveClip().Bounds());
    if (visible.IsEmpty()) {
        return;
    }
    // Every other pixel of the outline, counted from the rectangle's corner, so that the dots
    // fall on the same pixels whenever the same rectangle is drawn.
    std::vector<Rect> dots;
    // A dot is kept when its distances from the left and top edges add up to an even number. The
    // 64-bit differences cannot overflow, however far off the corner lies.
    auto dot = [&](int x, int y) {
        if (visible.Contains(Point{x, y}) &&
            (((static_cast<std::int64_t>(x) - s.left) + (static_cast<std::int64_t>(y) - s.top)) &
             1) == 0) {
            dots.push_back(Rect::FromSize(x, y, 1, 1));
        }
    };
    for (int x = visible.left; x < visible.right; ++x) {
        dot(x, s.top);
        // In a rectangle one row high the bottom edge is the top edge; visiting it twice would
        // invert the dots back.
        if (s.bottom - 1 > s.top) {
            dot(x, s.bottom - 1);
        }
    }
    // Starts below the top row and ends above the bottom one, since the corners were already
    // handled there and a second inversion would erase them.
    for (int y = std::max(visible.top, s.top + 1); y < std::min(visible.bottom, s.bottom - 1);
         ++y) {
        dot(s.left, y);
        if (s.right - 1 > s.left) {
            dot(s.right - 1, y);
        }
    }
    for (const Rect& d : dots) {
        FillSurfaceRect(d, kRgbMask, SpanOp::kXor);
    }
}

void DrawContext::InvertRect(const Rect& r) {
    FillSurfaceRect(ToSurface(r), kRgbMask, SpanOp::kXor);
}

// Appends the rectangles covering the line to `out`, with the points in surface coordinates.
// `bounds` only limits which steps are visited; stamps may still reach beyond it, so the fill has
// to clip.
void DrawContext::StampLine(Point from, Point to, const Pen& pen, const Rect& bounds,
                            std::vector<Rect>& out) {
    int w = ClampPenWidth(pen.width);
    if (w == 0 || bounds.IsEmpty()) {
        return;
    }
    // A pen of 3 is centred on the line; a pen of 2 has offset 0 and grows to the right and down.
    int offset = (w - 1) / 2;
    std::int64_t dx = std::llabs(static_cast<std::int64_t>(to.x) - from.x);
    std::int64_t dy = std::llabs(static_cast<std::int64_t>(to.y) - from.y);
    int sx = from.x < to.x ? 1 : -1;
    int sy = from.y < to.y ? 1 : -1;
    // Pixel i of the line (the end point left out) lies i steps along the major axis and
    // round(i * minor / major) along the other, ties away from the start: the pixels of the
    // stepping line algorithm, computed directly so that only the steps whose stamp can meet
    // the clip are visited, however far off the ends lie.
    bool xMajor = dx >= dy;
    std::int64_t major = xMajor ? dx : dy;
    std::int64_t minor = xMajor ? dy : dx;
    // Both ends are the same point, which is the end point left out, so there is nothing to draw.
    if (major == 0) {
        return;
    }
    std::int64_t start = xMajor ? from.x : from.y;
    int step = xMajor ? sx : sy;
    // The bounds are widened by the pen, because a stamp can touch them while its line position
    // lies just outside.
    std::int64_t low = static_cast<std::int64_t>(xMajor ? bounds.left : bounds.top) - w;
    std::int64_t high = static_cast<std::int64_t>(xMajor ? bounds.right : bounds.bottom) + w;
    // Turns the bounds into a range of steps. With bounds 100 to 200 and a pen of 1, a line going
    // right from 0 starts at step 99; one going left from 300 starts at step 100, which is pixel
    // 200.
    std::int64_t first = std::max<std::int64_t>(0, step > 0 ? low - start : start - high + 1);
    std::int64_t last = std::min<std::int64_t>(major, step > 0 ? high - start : start - low + 1);
    // Ends within a billion pixels of each other keep every product in 64 bits; only lines
    // between far-off ends need the wide division.
    const bool narrow = major < (std::int64_t{1} << 30);
    auto acrossAt = [&](std::int64_t i) {
        // Adding `major` before dividing by twice `major` rounds to the nearest place. From (0, 0)
        // to (5, 2), steps 0 to 4 give 0, 0, 1, 1, 2, so the line becomes three runs.
        if (narrow) {
            return (2 * minor * i + major) / (2 * major);
        }
        return static_cast<std::int64_t>((static_cast<__int128>(2) * minor * i + major) /
                                         (static_cast<__int128>(2) * major));
    };
    // The first step past the run whose place across is `across`, or one step more.
    auto runEnd = [&](std::int64_t across) {
        if (narrow) {
            return (2 * across + 1) * major / (2 * minor) + 1;
        }
        return static_cast<std::int64_t>((static_cast<__int128>(2) * across + 1) * major /
                                         (static_cast<__int128>(2) * minor)) +
               1;
    };
    // The stamps of the steps that share their place across the line make one rectangle: a run
    // along the major axis, as long as the steps plus the pen.
    for (std::int64_t i = first; i < last;) {
        const std::int64_t across = acrossAt(i);
        // The first step past i whose place across differs, found from the rounding rule rather
        // than by stepping.
        std::int64_t end = minor == 0 ? last : std::min<std::int64_t>(last, runEnd(across));
        // The estimate is one too far when its division comes out even. With major 4 and minor 2
        // the line turns at step 1, while runEnd(0) gives 4 / 4 + 1 = 2.
        while (end > i + 1 && acrossAt(end - 1) != across) {
            --end;
        }
        while (end < last && acrossAt(end) == across) {
            ++end;
        }
        const std::int64_t along0 = start + step * i;
        const std::int64_t along1 = start + step * (end - 1);
        const std::int64_t lowAlong = std::min(along0, along1);
        // The distance between the first and last step plus the pen: two steps with a pen of 3
        // make a length of 4.
        const auto length = static_cast<int>(std::llabs(along1 - along0)) + w;
        const std::int64_t place = (xMajor ? from.y : from.x) + (xMajor ? sy : sx) * across;
        // Both lie between the ends, so they fit an int; the stamp's corner saturates.
        const int a = SaturatingAdd(static_cast<int>(lowAlong), -offset);
        const int b = SaturatingAdd(static_cast<int>(place), -offset);
        out.push_back(xMajor ? Rect::FromSize(a, b, length, w) : Rect::FromSize(b, a, w, length));
        i = end;
    }
}

// Fills stamps given in surface coordinates, clipping each one.
void DrawContext::FillStamps(std::span<const Rect> stamps, Color c) {
    Surface* surface = GetSurface();
    if (surface == nullptr || stamps.empty()) {
        return;
    }
    const Region& clip = EffectiveClip();
    // What was drawn is reported in pieces of a few tiles: one rectangle around a long slanted
    // line would report far more than it covers.
    constexpr int kMaxReportWidth = 64;
    constexpr int kMaxReportHeight = 16;
    Rect drawn;
    for (const Rect& r : stamps) {
        clip.ForEachPart(r, [&](const Rect& part) {
            for (int y = part.top; y < part.bottom; ++y) {
                Color* row = surface->Row(y);
                std::fill(row + part.left, row + part.right, c);
            }
            // Parts are gathered while their common bounds stay within the limits; the part that
            // would exceed them starts a new piece. Stamps follow the line, so neighbours usually
            // share a piece. A single larger part is still reported whole.
            const Rect grown = drawn.Union(part);
            if (!drawn.IsEmpty() &&
                (grown.Width() > kMaxReportWidth || grown.Height() > kMaxReportHeight)) {
                Damage(drawn);
                drawn = part;
            } else {
                drawn = grown;
            }
        });
    }
    Damage(drawn);
}

void DrawContext::StampPolyline(std::span<const Point> points, const Pen& pen,
                                std::vector<Rect>& out) {
    // Cut at the limits of region coordinates rather than at the clip, and not shifted by any
    // origin, so the same stamps can be kept and drawn at different places with FillStamps.
    const Rect everywhere{-Region::kLimit, -Region::kLimit, Region::kLimit, Region::kLimit};
    for (std::size_t i = 1; i < points.size(); ++i) {
        StampLine(points[i - 1], points[i], pen, everywhere, out);
    }
}

void DrawContext::FillStamps(std::span<const Rect> stamps, Point at, Color c) {
    Rect bounds;
    for (const Rect& r : stamps) {
        bounds = bounds.Union(r);
    }
    FillStamps(stamps, bounds, at, c);
}

// Draws stamps kept in a shape's own coordinates, moved so that its origin falls on `at`.
// `shapeBounds` must enclose every stamp: the direct path below checks the bounds alone and then
// writes rows unclipped.
void DrawContext::FillStamps(std::span<const Rect> stamps, const Rect& shapeBounds, Point at,
                             Color c) {
    Surface* surface = GetSurface();
    if (surface == nullptr || stamps.empty()) {
        return;
    }
    const Point shift = ToSurface(at);
    const Rect bounds = shapeBounds.Offset(shift);
    const Region& clip = EffectiveClip();
    const std::vector<Rect>& parts = clip.Rects();
    // A shape wholly inside one rectangle of the clip needs no cutting: the usual case of a
    // redraw, clipped to the rectangle it renders.
    if (parts.size() == 1 && parts.front().Contains(bounds)) {
        for (const Rect& stamp : stamps) {
            const Rect r = stamp.Offset(shift);
            for (int y = r.top; y < r.bottom; ++y) {
                Color* row = surface->Row(y);
                std::fill(row + r.left, row + r.right, c);
            }
        }
        Damage(bounds);
        return;
    }
    // m_stamps is a scratch list, so `stamps` must not refer to it: it would be emptied before
    // being read.
    m_stamps.clear();
    for (const Rect& r : stamps) {
        m_stamps.push_back(r.Offset(shift));
    }
    FillStamps(m_stamps, c);
}

void DrawContext::LineTo(Point p) {
    m_stamps.clear();
    StampLine(ToSurface(m_state.position), ToSurface(p), m_state.pen, EffectiveClip().Bounds(),
              m_stamps);
    // Kept in logical coordinates, so a later change of the viewport origin moves the start of the
    // next line too. It advances even when nothing could be drawn.
    m_state.position = p;
    FillStamps(m_stamps, m_state.pen.color);
}

// Neither uses nor moves the current position. Each segment leaves out its end, which the next one
// starts with, so of the whole line just the last point stays undrawn.
void DrawContext::Polyline(std::span<const Point> points) {
    if (points.empty()) {
        return;
    }
    // One pen colour: the segments' stamps may be filled in any order.
    m_stamps.clear();
    for (std::size_t i = 1; i < points.size(); ++i) {
        StampLine(ToSurface(points[i - 1]), ToSurface(points[i]), m_state.pen,
                  EffectiveClip().Bounds(), m_stamps);
    }
    FillStamps(m_stamps, m_state.pen.color);
}

void DrawContext::Rectangle(const Rect& r) {
    Rect s = ToSurface(r);
    if (s.IsEmpty()) {
        return;
    }
    int w = ClampPenWidth(m_state.pen.width);
    if (!m_state.brush.hollow) {
        // The brush covers just the inside of the outline, so it does not need to be painted over.
        FillSurfaceRect(s.Inset(w), m_state.brush.color, SpanOp::kSet);
    }
    if (w == 0) {
        return;
    }
    Color c = m_state.pen.color;
    // No room for an inside: with a pen of 3, a rectangle up to 6 pixels wide or high is filled
    // with the pen colour. Below, the strips could otherwise overlap or turn inside out.
    if (s.Width() <= 2 * w || s.Height() <= 2 * w) {
        FillSurfaceRect(s, c, SpanOp::kSet);
        return;
    }
    FillSurfaceRect({s.left, s.top, s.right, s.top + w}, c, SpanOp::kSet);
    FillSurfaceRect({s.left, s.bottom - w, s.right, s.bottom}, c, SpanOp::kSet);
    // The side strips run between the top and bottom ones, so no pixel is filled twice.
    FillSurfaceRect({s.left, s.top + w, s.left + w, s.bottom - w}, c, SpanOp::kSet);
    FillSurfaceRect({s.right - w, s.top + w, s.right, s.bottom - w}, c, SpanOp::kSet);
}

void DrawContext::Ellipse(const Rect& r) {
    Rect s = ToSurface(r);
    Rect rows = EffectiveClip().Bounds();
    if (s.IsEmpty() || rows.IsEmpty()) {
        return;
    }
    int w = ClampPenWidth(m_state.pen.width);
    Region outer = EllipseRegion(s, rows);
    // The outline is the outer ellipse less one inset by the pen. Without a pen both are the same,
    // and the brush fills the full shape.
    Region inner = w > 0 ? EllipseRegion(s.Inset(w), rows) : outer;
    if (!m_state.brush.hollow) {
        FillSurfaceRegion(inner, m_state.brush.color, SpanOp::kSet);
    }
    if (w > 0) {
        FillSurfaceRegion(outer.Subtract(inner), m_state.pen.color, SpanOp::kSet);
    }
}

void DrawContext::Polygon(std::span<const Point> points, PolygonFill fill) {
    if (points.size() < 2) {
        return;
    }
    // Converted once, so that the fill and the outline work from the same surface points.
    std::vector<Point> device(points.begin(), points.end());
    for (Point& p : device) {
        p = ToSurface(p);
    }
    if (!m_state.brush.hollow) {
        FillSurfaceRegion(Region::FromPolygon(device, fill), m_state.brush.color, SpanOp::kSet);
    }
    if (ClampPenWidth(m_state.pen.width) > 0) {
        m_stamps.clear();
        for (std::size_t i = 0; i < device.size(); ++i) {
            // The remainder leads the last point back to the first and closes the outline. It is
            // drawn after the fill and so lies on top of its edge.
            StampLine(device[i], device[(i + 1) % device.size()], m_state.pen,
                      EffectiveClip().Bounds(), m_stamps);
        }
        FillStamps(m_stamps, m_state.pen.color);
    }
}

// `pen` is the left end of the baseline and `clipRect`, when given, a further limit; both are in
// surface coordinates. `underlineIndex` is a byte position in `text`, or -1 for none.
void DrawContext::DrawGlyphs(Point pen, std::string_view text, const Rect* clipRect,
                             int underlineIndex) {
    Surface* surface = GetSurface();
    if (surface == nullptr) {
        return;
    }
    const Font& font = m_state.font;
    Color color = m_state.textColor;
    const Region& clip = EffectiveClip();
    Rect drawn;
    int x = pen.x;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t start = pos;
        // NextCodePoint moves `pos` on, so `start` keeps the first byte of the character for the
        // underline test.
        const GlyphImage& g = font.Glyph(NextCodePoint(text, pos));
        // Saturated like every coordinate: a glyph pushed past the ends of int meets no clip.
        int originX = SaturatingAdd(x, g.left);
        int originY = SaturatingAdd(pen.y, -g.top);
        Rect box = Rect::FromSize(originX, originY, g.width, g.height);
        if (clipRect != nullptr) {
            box = box.Intersect(*clipRect);
        }
        clip.ForEachPart(box, [&](const Rect& part) {
            for (int y = part.top; y < part.bottom; ++y) {
                Color* row = surface->Row(y);
                // Coverage is stored row by row, g.width bytes each. Positions count from the
                // glyph's uncut origin, so clipping picks the right pixels without changing them.
                const std::uint8_t* cov =
                    g.coverage.data() + static_cast<std::size_t>(y - originY) * g.width;
                for (int px = part.left; px < part.right; ++px) {
                    unsigned a = cov[px - originX];
                    // Full coverage writes the colour directly and zero leaves the target alone;
                    // only the edge pixels need the blend.
                    if (a == 255) {
                        row[px] = color;
                    } else if (a != 0) {
                        row[px] = Blend(color, row[px], a);
                    }
                }
            }
            drawn = drawn.Union(part);
        });
        if (static_cast<int>(start) == underlineIndex) {
            // One pixel below the baseline and as wide as the character's advance, cut like the
            // glyph. FillSurfaceRect reports this strip itself, so it is not added to `drawn`.
            Rect line = Rect::FromSize(x, SaturatingAdd(pen.y, 1), g.advance, 1);
            if (clipRect != nullptr) {
                line = line.Intersect(*clipRect);
            }
            FillSurfaceRect(line, color, SpanOp::kSet);
        }
        x = SaturatingAdd(x, g.advance);
    }
    Damage(drawn);
}

void DrawContext::TextOut(Point p, std::string_view text) {
    const TextMetrics& m = m_state.font.Metrics();
    int width = m_state.font.TextWidth(text);
    Point s = ToSurface(p);
    unsigned align = m_state.textAlign;
    int x = s.x;
    // Right alignment wins when both flags are set. Without either, `p` is the left end of the
    // text.
    if ((align & kAlignRight) != 0) {
        x = SaturatingAdd(x, -width);
    } else if ((align & kAlignCenter) != 0) {
        x = SaturatingAdd(x, -(width / 2));
    }
    // By default `p` is the top of the text. With an ascent of 10, a descent of 3 and y at 100,
    // the baseline falls on 110, on 100 with kAlignBaseline and on 97 with kAlignBottom.
    int baseline = SaturatingAdd(s.y, m.ascent);
    if ((align & kAlignBaseline) != 0) {
        baseline = s.y;
    } else if ((align & kAlignBottom) != 0) {
        baseline = SaturatingAdd(s.y, -m.descent);
    }
    if (m_state.backgroundMode == BackgroundMode::kOpaque) {
        FillSurfaceRect(Rect::FromSize(x, SaturatingAdd(baseline, -m.ascent), width, m.height),
                        m_state.backgroundColor, SpanOp::kSet);
    }
    DrawGlyphs({x, baseline}, text, nullptr, -1);
}

int DrawContext::DrawText(const Rect& r, std::string_view text, unsigned format) {
    return DrawTextLines(r, text, format, false);
}

// Splits the text the same way for measuring and for drawing, so a height measured first fits what
// is drawn later. The result is the line height times the number of lines, even where the lines
// run past `r`.
int DrawContext::DrawTextLines(const Rect& r, std::string_view text, unsigned format,
                               bool measureOnly) {
    const Font& font = m_state.font;
    const TextMetrics& m = font.Metrics();
    bool mnemonic = (format & kTextMnemonic) != 0;
    std::vector<TextLine> lines;
    if ((format & kTextSingleLine) != 0) {
        // Line feeds turn into blanks and carriage returns vanish, so a pair of them leaves one
        // blank.
        std::string flat(text);
        std::replace(flat.begin(), flat.end(), '\n', ' ');
        flat.erase(std::remove(flat.begin(), flat.end(), '\r'), flat.end());
        lines.push_back(StripMnemonic(flat, mnemonic));
    } else {
        std::size_t start = 0;
        // The comparison includes the end: empty text gives one empty line, and text ending in a
        // line feed gives an extra one.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            std::string_view para = text.substr(
                start, end == std::string_view::npos ? std::string_view::npos : end - start);
            if (!para.empty() && para.back() == '\r') {
                para.remove_suffix(1);
            }
            TextLine whole = StripMnemonic(para, mnemonic);
            if ((format & kTextWordBreak) == 0 || font.TextWidth(whole.text) <= r.Width()) {
                lines.push_back(whole);
            } else {
                WrapLine(whole, font, r.Width(), lines);
            }
            if (end == std::string_view::npos) {
                break;
            }
            start = end + 1;
        }
    }
    int lineHeight = m.height;
    int total = lineHeight * static_cast<int>(lines.size());
    if (measureOnly) {
        return total;
    }
    int top = r.top;
    if ((format & kTextSingleLine) != 0) {
        if ((format & kTextVCenter) != 0) {
            top = SaturatingAdd(r.top, (r.Height() - lineHeight) / 2);
        } else if ((format & kTextBottom) != 0) {
            top = SaturatingAdd(r.bottom, -lineHeight);
        }
    }
    Rect clipRect = ToSurface(r);
    // Without kTextNoClip, both the glyphs and their background are cut to `r` on top of the
    // context's clip.
    const Rect* clipPtr = (format & kTextNoClip) != 0 ? nullptr : &clipRect;
    for (const TextLine& line : lines) {
        int width = font.TextWidth(line.text);
        int x = r.left;
        if ((format & kTextRight) != 0) {
            x = SaturatingAdd(r.right, -width);
        } else if ((format & kTextCenter) != 0) {
            x = SaturatingAdd(r.left, (r.Width() - width) / 2);
        }
        Point s = ToSurface(Point{x, top});
        if (m_state.backgroundMode == BackgroundMode::kOpaque) {
            Rect back = Rect::FromSize(s.x, s.y, width, lineHeight);
            FillSurfaceRect(clipPtr ? back.Intersect(clipRect) : back, m_state.backgroundColor,
                            SpanOp::kSet);
        }
        DrawGlyphs({s.x, SaturatingAdd(s.y, m.ascent)}, line.text, clipPtr, line.underline);
        top = SaturatingAdd(top, lineHeight);
    }
    return total;
}

void DrawContext::BitBlt(const Rect& dst, DrawContext& src, Point srcPoint, RasterOp op) {
    Surface* from = src.GetSurface();
    if (from == nullptr) {
        return;
    }
    // The source point goes through the source context's own origins, and that context's
    // background colour decides which pixels turn white when colour is copied to a mask.
    BitBlt(dst, *from, src.ToSurface(srcPoint), op, src.m_state.backgroundColor);
}

void DrawContext::BitBlt(const Rect& dst, const Surface& src, Point srcPoint, RasterOp op,
                         Color srcBackground) {
    Rect d = ToSurface(dst);
    Rect inside;
    // Cut before the transfer, so the rows read further down exist in the source.
    if (CutToSource(src, srcPoint, d, inside)) {
        Transfer(d, src, inside, op, srcBackground & kRgbMask, src.IsMonochrome());
    }
}

void DrawContext::KeyedBlt(const Rect& dst, const Surface& src, Point srcPoint) {
    Surface* surface = GetSurface();
    Rect d = ToSurface(dst);
    Rect inside;
    // Surfaces of different kinds draw nothing, as no conversion between mask and colour is done
    // on this path.
    if (surface == nullptr || surface->IsMonochrome() != src.IsMonochrome() ||
        !CutToSource(src, srcPoint, d, inside)) {
        return;
    }
    const Region& clip = EffectiveClip();
    surface->Blit(d, src, inside, BlitOptions{true, &clip});
    Damage(ClippedBounds(clip, d));
}

void DrawContext::StretchBlt(const Rect& dst, DrawContext& src, const Rect& srcRect, RasterOp op) {
    Surface* from = src.GetSurface();
    if (from == nullptr) {
        return;
    }
    Rect s = src.ToSurface(srcRect);
    StretchBlt(dst, *from, s, op, src.m_state.backgroundColor);
}

void DrawContext::StretchBlt(const Rect& dst, const Surface& src, const Rect& srcRect, RasterOp op,
                             Color srcBackground) {
    // Unlike BitBlt, a source reaching outside the surface is refused whole rather than cut.
    if (srcRect.IsEmpty() || !src.Bounds().Contains(srcRect)) {
        return;
    }
    Transfer(ToSurface(dst), src, srcRect, op, srcBackground & kRgbMask, src.IsMonochrome());
}

void DrawContext::MaskedBlt(const Rect& dst, const Surface& image, const Surface& mask,
                            Point srcPoint) {
    const Color text = m_state.textColor;
    const Color back = m_state.backgroundColor;
    // Mask 0 pixels become black (cleared), 1 pixels white (kept).
    m_state.textColor = kBlack;
    m_state.backgroundColor = kWhite;
    // The first copy blackens the target where the mask is 0 and keeps it where it is 1; the
    // second then adds the image. The image should be black where the mask is 1, or its bits mix
    // with the pixels kept there.
    BitBlt(dst, mask, srcPoint, RasterOp::kAnd);
    BitBlt(dst, image, srcPoint, RasterOp::kOr);
    m_state.textColor = text;
    m_state.backgroundColor = back;
}

// Takes both rectangles in surface coordinates. The source rectangle must lie within its surface,
// which BitBlt and StretchBlt see to.
void DrawContext::Transfer(const Rect& dst, const Surface& src, const Rect& srcRect, RasterOp op,
                           Color srcBackground, bool srcMono) {
    Surface* surface = GetSurface();
    if (surface == nullptr || dst.IsEmpty() || srcRect.IsEmpty()) {
        return;
    }
    const bool dstMono = surface->IsMonochrome();
    const Region& clip = EffectiveClip();
    if (op == RasterOp::kCopy && srcMono == dstMono) {
        // Plain copies keep the fast, overlap-safe surface copy.
        surface->Blit(dst, src, srcRect, BlitOptions{false, &clip});
        Damage(ClippedBounds(clip, dst));
        return;
    }
    const Surface* from = &src;
    Rect fromRect = srcRect;
    Surface staged;
    // Rows written first could be read again as source later, so the source part is copied out and
    // addressed from its own corner.
    if (&src == surface) {
        staged = src.Crop(srcRect);
        from = &staged;
        fromRect = staged.Bounds();
    }
    const Color text = m_state.textColor;
    const Color back = m_state.backgroundColor;
    // A mask drawn on colour takes this context's text and background colours; colour drawn on a
    // mask is compared with the source's background. Surfaces of the same kind need neither.
    if (srcMono && !dstMono) {
        CombineParts(dst, *from, fromRect, op, clip, MaskToColour{text, back});
    } else if (!srcMono && dstMono) {
        CombineParts(dst, *from, fromRect, op, clip, ColourToMask{srcBackground});
    } else {
        CombineParts(dst, *from, fromRect, op, clip, ColourPixels{});
    }
}

// Combines the parts of `dst` that the clip shows, row by row. Transfer has already ruled out a
// null surface and empty rectangles, so the divisions by the destination size are sound. `dst`
// stays uncut, because the source positions are counted from its corner.
template <class Convert>
void DrawContext::CombineParts(const Rect& dst, const Surface& from, const Rect& fromRect,
                               RasterOp op, const Region& clip, Convert convert) {
    Surface& surface = *GetSurface();
    // In 64 bits, since a destination with saturated corners can be wider than an int can hold.
    const std::int64_t dw = static_cast<std::int64_t>(dst.right) - dst.left;
    const std::int64_t dh = static_cast<std::int64_t>(dst.bottom) - dst.top;
    const std::int64_t sw = fromRect.Width();
    const std::int64_t sh = fromRect.Height();
    const bool stretch = dw != sw || dh != sh;
    std::vector<Color> stretched;
    Rect drawn;
    clip.ForEachPart(dst, [&](const Rect& part) {
        const auto width = static_cast<std::size_t>(part.Width());
        for (int y = part.top; y < part.bottom; ++y) {
            // Picks one source row by proportion, without blending: with 4 source rows on 8, row 5
            // reads source row 2. Counting from the top of `dst` rather than of the part keeps the
            // picture continuous across pieces of the clip.
            const int sy =
                fromRect.top +
                static_cast<int>(stretch ? (y - static_cast<std::int64_t>(dst.top)) * sh / dh
                                         : y - dst.top);
            const Color* in = from.Row(sy) + fromRect.left;
            if (stretch) {
                // The row's source pixels gathered first, so that every row combines alike.
                stretched.resize(width);
                for (int x = part.left; x < part.right; ++x) {
                    // The same proportion for columns: 5 source columns on 10 make column 7 read
                    // source column 3.
                    stretched[static_cast<std::size_t>(x - part.left)] =
                        in[(x - static_cast<std::int64_t>(dst.left)) * sw / dw];
                }
                in = stretched.data();
            } else {
                in += part.left - dst.left;
            }
            CombineRow(surface.Row(y) + part.left, in, width, op, convert);
        }
        drawn = drawn.Union(part);
    });
    Damage(drawn);
}

}  // namespace platform
