// DrawContext: pens, brushes, text and copies onto a surface or a window, through a clip.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/draw/Color.h"
#include "platform/draw/DrawTarget.h"
#include "platform/draw/Font.h"
#include "platform/draw/Geometry.h"
#include "platform/draw/Region.h"

namespace platform {

class Surface;

// A solid pen of 1 to 3 pixels (wider values are cut to 3), or none.
struct Pen {
    Color color = kBlack;
    int width = 1;  // 0: no pen

    static Pen None() { return {kBlack, 0}; }
    static Pen Solid(Color c, int w = 1) { return {c, w}; }
};

// A solid brush, or a hollow one that fills nothing.
struct Brush {
    Color color = kWhite;
    bool hollow = false;

    static Brush Hollow() { return {kWhite, true}; }
    static Brush Solid(Color c) { return {c, false}; }
};

enum class BackgroundMode { kTransparent, kOpaque };

// Where TextOut's point lies on the text: one horizontal and one vertical choice, or-ed.
enum TextAlign : unsigned {
    kAlignLeft = 0,
    kAlignCenter = 1,
    kAlignRight = 2,
    kAlignTop = 0,
    kAlignBaseline = 4,
    kAlignBottom = 8,
};

// DrawText's layout within its rectangle, or-ed.
enum TextFormat : unsigned {
    kTextLeft = 0,
    kTextCenter = 1,
    kTextRight = 2,
    kTextTop = 0,
    kTextVCenter = 4,      // single line only
    kTextBottom = 8,       // single line only
    kTextSingleLine = 16,  // line ends are drawn as blanks
    kTextWordBreak = 32,   // lines wrap at blanks to fit the width
    kTextNoClip = 64,      // may draw outside the rectangle
    kTextMnemonic = 128,   // "&x" underlines x, "&&" draws "&"
};

// How copied source pixels combine with the destination.
enum class RasterOp {
    kCopy,  // destination = source
    kAnd,   // destination = destination AND source
    kOr,    // destination = destination OR source
};

// Coordinates: logical coordinates + the viewport origin = device coordinates; device
// coordinates + the target's device origin = surface coordinates. The clip region is in device
// coordinates. Every operation stays inside the target's base clip, the clip region and the
// surface, whatever its arguments.
class DrawContext {
public:
    // A context on a whole surface (the surface must outlive it).
    explicit DrawContext(Surface& surface);
    // A context on a target it owns.
    explicit DrawContext(std::unique_ptr<DrawTarget> target);
    DrawContext(DrawContext&&) noexcept;
    DrawContext& operator=(DrawContext&&) noexcept;
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;
    ~DrawContext();

    // State.
    void SetPen(const Pen& pen) { m_state.pen = pen; }
    const Pen& GetPen() const { return m_state.pen; }
    void SetBrush(const Brush& brush) { m_state.brush = brush; }
    const Brush& GetBrush() const { return m_state.brush; }
    void SetFont(const Font& font) { m_state.font = font; }
    const Font& GetFont() const { return m_state.font; }
    void SetTextColor(Color c) { m_state.textColor = c & kRgbMask; }
    Color GetTextColor() const { return m_state.textColor; }
    void SetBackgroundColor(Color c) { m_state.backgroundColor = c & kRgbMask; }
    Color GetBackgroundColor() const { return m_state.backgroundColor; }
    void SetBackgroundMode(BackgroundMode mode) { m_state.backgroundMode = mode; }
    void SetTextAlign(unsigned align) { m_state.textAlign = align; }
    void SetViewportOrigin(Point origin) { m_state.viewportOrigin = origin; }
    Point GetViewportOrigin() const { return m_state.viewportOrigin; }
    // Replaces the clip region (device coordinates); none removes it.
    void SelectClipRegion(const Region* region);
    // The bounds of what can be drawn, in logical coordinates.
    Rect GetClipBox();
    // True when every pixel of `r` (logical coordinates, not empty) can be drawn.
    bool CanDrawAll(const Rect& r);
    // Saves the whole state; answers its level (1 for the first save).
    int Save();
    // Restores the state saved at `level`, dropping later saves; a negative level counts back
    // from the last save (-1 is the last). Nothing happens when there is no such save.
    void Restore(int level = -1);

    // Pixels.
    void SetPixel(Point p, Color c);
    // The pixel at a logical point; 0 outside the surface.
    Color GetPixel(Point p);
    void FillRect(const Rect& r, Color c);
    void FillRect(const Rect& r, const Brush& brush);
    void FillRegion(const Region& region, Color c);
    // A rectangle's outline: `topLeft` along the top and left edges, `bottomRight` the others.
    void Draw3dRect(const Rect& r, Color topLeft, Color bottomRight);
    // The dotted outline that marks the focus; drawing it twice removes it.
    void DrawFocusRect(const Rect& r);
    // Inverts the RGB bits of every pixel of the rectangle.
    void InvertRect(const Rect& r);

    // Lines with the pen. LineTo draws from the current position and does not set the end point.
    void MoveTo(Point p) { m_state.position = p; }
    Point GetPosition() const { return m_state.position; }
    void LineTo(Point p);
    void Polyline(std::span<const Point> points);
    // The stamps of a polyline's pixels in a pen, in the points' own coordinates: what Polyline
    // sets, kept to be drawn many times with FillStamps.
    static void StampPolyline(std::span<const Point> points, const Pen& pen,
                              std::vector<Rect>& out);
    // Sets the pixels of the stamps moved by `at` (logical coordinates) in the colour, inside
    // the clip.
    void FillStamps(std::span<const Rect> stamps, Point at, Color c);
    // The same with the union of the stamps given, as a caller that sets one shape at many
    // places keeps it.
    void FillStamps(std::span<const Rect> stamps, const Rect& bounds, Point at, Color c);
    // Filled with the brush, then outlined with the pen, inside the rectangle.
    void Rectangle(const Rect& r);
    void Ellipse(const Rect& r);
    void Polygon(std::span<const Point> points, PolygonFill fill = PolygonFill::kAlternate);

    // Text (UTF-8) in the font, text colour and background mode and colour.
    void TextOut(Point p, std::string_view text);
    // Draws text into a rectangle per `format`; answers the height of the text drawn.
    int DrawText(const Rect& r, std::string_view text, unsigned format);
    Size GetTextExtent(std::string_view text) const { return m_state.font.TextExtent(text); }
    const TextMetrics& GetTextMetrics() const { return m_state.font.Metrics(); }

    // Copies. A monochrome source drawn on a colour target gives this context's text colour
    // for 0 pixels and its background colour for 1 pixels; a colour source drawn on a
    // monochrome target gives 1 where it equals the source context's background colour. Only
    // the part of the source rectangle inside its surface is copied.
    void BitBlt(const Rect& dst, DrawContext& src, Point srcPoint, RasterOp op = RasterOp::kCopy);
    void BitBlt(const Rect& dst, const Surface& src, Point srcPoint, RasterOp op = RasterOp::kCopy,
                Color srcBackground = kWhite);
    // A nearest-pixel stretched copy; nothing when the source rectangle is not inside its surface.
    void StretchBlt(const Rect& dst, DrawContext& src, const Rect& srcRect,
                    RasterOp op = RasterOp::kCopy);
    void StretchBlt(const Rect& dst, const Surface& src, const Rect& srcRect,
                    RasterOp op = RasterOp::kCopy, Color srcBackground = kWhite);
    // A transparent copy by the two-copy method: the monochrome `mask` (1 where the destination
    // shows through) ANDed, then `image` (black there) ORed in, both from `srcPoint`. The text
    // and background colours are the same afterwards.
    void MaskedBlt(const Rect& dst, const Surface& image, const Surface& mask, Point srcPoint);
    // A copy that leaves the destination as it was where `src` has its colour key (a plain
    // copy when it has none); the source rectangle is cut to `src` as BitBlt cuts it. Nothing
    // is drawn when `src` and the target are not of one kind (colour or monochrome).
    void KeyedBlt(const Rect& dst, const Surface& src, Point srcPoint);

    // The surface and the device origin, for copies between contexts.
    Surface* GetSurface() { return m_target ? m_target->GetSurface() : nullptr; }

private:
    struct State {
        Pen pen;
        Brush brush;
        Font font;
        Color textColor = kBlack;
        Color backgroundColor = kWhite;
        BackgroundMode backgroundMode = BackgroundMode::kOpaque;
        unsigned textAlign = kAlignLeft | kAlignTop;
        Point viewportOrigin;
        Point position;
        std::optional<Region> clip;
    };
    enum class SpanOp { kSet, kXor };

    // The pixels that may change, in surface coordinates.
    const Region& EffectiveClip();
    // Logical to surface coordinates.
    Point ToSurface(Point p);
    Rect ToSurface(const Rect& r);
    void FillSurfaceRect(const Rect& r, Color c, SpanOp op);
    void FillSurfaceRegion(const Region& region, Color c, SpanOp op);
    // Adds the stamps of a line's pixels (the end point left out) that can meet `bounds` to
    // `out`, in rectangles of steps that share their place across the line.
    static void StampLine(Point from, Point to, const Pen& pen, const Rect& bounds,
                          std::vector<Rect>& out);
    // Sets the pixels of the stamps inside the clip.
    void FillStamps(std::span<const Rect> stamps, Color c);
    void DrawGlyphs(Point pen, std::string_view text, const Rect* clipRect, int underlineIndex);
    void Transfer(const Rect& dst, const Surface& src, const Rect& srcRect, RasterOp op,
                  Color srcBackground, bool srcMono);
    // Transfer's pixel work: `convert` turns a source pixel into one of the target's kind.
    template <class Convert>
    void CombineParts(const Rect& dst, const Surface& from, const Rect& fromRect, RasterOp op,
                      const Region& clip, Convert convert);
    int DrawTextLines(const Rect& r, std::string_view text, unsigned format, bool measureOnly);
    void Damage(const Rect& r);

    std::unique_ptr<DrawTarget> m_target;
    State m_state;
    std::vector<State> m_saved;
    Region m_clip;
    std::vector<Rect> m_stamps;  // kept between lines for its memory
    std::uint64_t m_clipGeneration = 0;
    bool m_clipValid = false;
};

}  // namespace platform
