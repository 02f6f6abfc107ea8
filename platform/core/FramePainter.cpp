/*
 * Works out where a window's border, caption, menu bar, sunken edge, scroll bars and client area
 * lie, and paints all of these but the client area. Layout is the one source of the rectangles: it
 * takes strips off the outer rectangle from the outside in. Hit testing and painting both compute
 * it afresh, so the mouse meets the parts where they are drawn. Coordinates are relative to the
 * window's top left corner, and painting skips parts whose rectangle is empty.
 */
#include "platform/core/FramePainter.h"

#include <algorithm>
#include <optional>

#include "platform/draw/Bevel.h"
#include "platform/draw/Font.h"
#include "platform/draw/Surface.h"

namespace platform {

// Each part found shrinks `r`, and what remains at the end is the client area, so the order of the
// steps fixes the order of the parts on screen.
FrameLayout FramePainter::Layout(const Window& window, Size outer) {
    FrameLayout out;
    unsigned style = window.GetStyle();
    Rect r{0, 0, std::max(0, outer.width), std::max(0, outer.height)};
    if (!window.IsMaximized()) {
        // The frame wins when both styles are set. A maximised window gets no inset, so its
        // caption starts right at the window's edge.
        if ((style & kStyleFrame) != 0) {
            r = r.Inset(kFrameWidth);
        } else if ((style & kStyleBorder) != 0) {
            r = r.Inset(1);
        }
    }
    // The desktop's title bar stands for a hosted caption.
    if ((style & kStyleCaption) != 0 && !window.m_captionHosted) {
        out.caption = {r.left, r.top, r.right, r.top + kCaptionHeight};
        r.top += kCaptionHeight;
        if ((style & kStyleCloseBox) != 0) {
            int top = out.caption.top + (kCaptionHeight - 14) / 2;
            // The box is 16 pixels wide and 14 high: in a caption ending at x = 200 it spans 182
            // to 198.
            out.closeBox = {out.caption.right - 18, top, out.caption.right - 2, top + 14};
        }
    }
    if (window.m_menuBarHeight > 0) {
        out.menuBar = {r.left, r.top, r.right, r.top + window.m_menuBarHeight};
        r.top += window.m_menuBarHeight;
    }
    if ((style & kStyleClientEdge) != 0) {
        out.clientEdge = r;
        r = r.Inset(kEdgeWidth);
    }
    bool vertical = window.m_vBar.IsVisible();
    bool horizontal = window.m_hBar.IsVisible();
    int t = ScrollBar::kThickness;
    if (vertical) {
        // With both bars shown each stops short of the corner. For an area of 100 by 80 and a
        // thickness of 16, the vertical bar takes x 84 to 100 and y 0 to 64, the horizontal one x
        // 0 to 84 and y 64 to 80, and the corner the 16 by 16 pixels left over.
        out.vScroll = {r.right - t, r.top, r.right, r.bottom - (horizontal ? t : 0)};
        r.right -= t;
    }
    if (horizontal) {
        out.hScroll = {r.left, r.bottom - t, r.right, r.bottom};
        r.bottom -= t;
    }
    if (vertical && horizontal) {
        out.corner = {r.right, r.bottom, r.right + t, r.bottom + t};
    }
    // In a very small window the insets and bars can take more than there is; the client area then
    // becomes empty instead of having a negative size.
    r.right = std::max(r.left, r.right);
    r.bottom = std::max(r.top, r.bottom);
    out.client = r;
    return out;
}

HitArea FramePainter::HitTest(const Window& window, Point p) {
    FrameLayout layout = Layout(window, window.GetRect().GetSize());
    if (!Rect{0, 0, window.GetRect().Width(), window.GetRect().Height()}.Contains(p)) {
        return HitArea::kNowhere;
    }
    if (layout.client.Contains(p)) {
        return HitArea::kClient;
    }
    // Tested before the caption, which contains the close box and would otherwise claim its
    // clicks.
    if (layout.closeBox.Contains(p)) {
        return HitArea::kCloseBox;
    }
    if (layout.caption.Contains(p)) {
        return HitArea::kCaption;
    }
    if (layout.menuBar.Contains(p)) {
        return HitArea::kMenuBar;
    }
    if (layout.vScroll.Contains(p)) {
        return HitArea::kVScroll;
    }
    if (layout.hScroll.Contains(p)) {
        return HitArea::kHScroll;
    }
    // Whatever is left inside the window counts as border: the frame, the sunken edge and the
    // corner between the scroll bars.
    return HitArea::kBorder;
}

namespace {

// The raised frame of a sizing window or the one-pixel border; a maximised window has neither.
void PaintBorder(const Window& window, DrawContext& dc, Rect all, Color face) {
    if (window.IsMaximized()) {
        return;
    }
    const unsigned style = window.GetStyle();
    if ((style & kStyleFrame) != 0) {
        Rect inner = DrawBevel(dc, all, BevelKind::kRaised);
        // Draws a ring in the face colour just inside the bevel.
        dc.Draw3dRect(inner, face, face);
    } else if ((style & kStyleBorder) != 0) {
        Color dark = GetSystemColor(SystemColor::kDarkShadow);
        dc.Draw3dRect(all, dark, dark);
    }
}

// The small icon with its top left at `at`, its keyed pixels showing what lies below.
void PaintSmallIcon(DrawContext& dc, const Surface& icon, Point at) {
    const std::optional<Color> key = icon.GetColorKey();
    for (int y = 0; y < icon.Height(); ++y) {
        for (int x = 0; x < icon.Width(); ++x) {
            const Color c = icon.GetPixel(x, y) & kRgbMask;
            // An icon without a colour key is drawn whole. The pixel is masked first, so bits
            // outside the RGB part cannot spoil the comparison.
            if (!key || c != *key) {
                dc.SetPixel({at.x + x, at.y + y}, c);
            }
        }
    }
}

// The close box, raised or pushed in, with its cross.
void PaintCloseBox(DrawContext& dc, Rect box, bool down, Color face) {
    dc.FillRect(box, face);
    Rect inner = DrawBevel(dc, box, down ? BevelKind::kPressed : BevelKind::kRaised);
    if (down) {
        // The cross moves one pixel right and down with the pressed box.
        inner = inner.Offset(1, 1);
    }
    // A cross of two-pixel strokes, 8 by 7 pixels, in the middle of the box.
    int x0 = inner.left + (inner.Width() - 8) / 2;
    int y0 = inner.top + (inner.Height() - 7) / 2;
    Color black = GetSystemColor(SystemColor::kWindowText);
    // In row i one stroke starts at column i and the other at 6 - i. Row 0 fills columns 0-1 and
    // 6-7, both strokes meet on 3-4 in row 3, and row 6 mirrors row 0.
    for (int i = 0; i < 7; ++i) {
        dc.FillRect({x0 + i, y0 + i, x0 + i + 2, y0 + i + 1}, black);
        dc.FillRect({x0 + 6 - i, y0 + i, x0 + 8 - i, y0 + i + 1}, black);
    }
}

// The caption bar in the active or inactive colours: the small icon, the title and the close
// box.
void PaintCaption(const Window& window, DrawContext& dc, const FrameLayout& layout, bool active,
                  bool closeBoxDown, Color face) {
    dc.FillRect(layout.caption,
                GetSystemColor(active ? SystemColor::kCaption : SystemColor::kInactiveCaption));
    // Made when the first caption is painted and then shared by all windows.
    static const Font captionFont("MS Sans Serif", Font::kDefaultHeight, 700);
    dc.SetFont(captionFont);
    dc.SetBackgroundMode(BackgroundMode::kTransparent);
    dc.SetTextColor(
        GetSystemColor(active ? SystemColor::kCaptionText : SystemColor::kInactiveCaptionText));
    Rect text = layout.caption;
    text.left += 4;
    if (const Surface* icon = window.GetSmallIcon()) {
        // The small icon at the caption's left end.
        const Point at{text.left - 2,
                       layout.caption.top + (FramePainter::kCaptionHeight - icon->Height()) / 2};
        PaintSmallIcon(dc, *icon, at);
        // A 16-pixel icon starts 2 pixels into the caption, so the title starts at 21 instead of
        // 4.
        text.left = at.x + icon->Width() + 3;
    }
    if (!layout.closeBox.IsEmpty()) {
        // Keeps the title's rectangle 2 pixels clear of the close box.
        text.right = layout.closeBox.left - 2;
    }
    dc.DrawText(text, window.GetText(), kTextLeft | kTextVCenter | kTextSingleLine);
    if (!layout.closeBox.IsEmpty()) {
        PaintCloseBox(dc, layout.closeBox, closeBoxDown, face);
    }
}

}  // namespace

void FramePainter::Paint(Window& window, DrawContext& dc, bool active, const FramePress& press) {
    Size outer = window.GetRect().GetSize();
    FrameLayout layout = Layout(window, outer);
    Rect all{0, 0, outer.width, outer.height};
    Color face = GetSystemColor(SystemColor::kFace);
    PaintBorder(window, dc, all, face);
    if (!layout.caption.IsEmpty()) {
        PaintCaption(window, dc, layout, active, press.closeBoxDown, face);
    }
    if (!layout.menuBar.IsEmpty()) {
        window.PaintMenuBar(dc, layout.menuBar);
    }
    if (!layout.clientEdge.IsEmpty()) {
        DrawBevel(dc, layout.clientEdge, BevelKind::kSunken);
    }
    bool enabled = window.IsEnabled();
    // A press belongs to one area at a time, so the other scroll bar is painted with no pressed
    // part and no track position.
    auto pressedPart = [&](HitArea area) {
        return press.area == area ? press.part : ScrollPart::kNone;
    };
    auto track = [&](HitArea area) { return press.area == area ? press.trackPos : std::nullopt; };
    if (!layout.vScroll.IsEmpty()) {
        window.m_vBar.Paint(dc, layout.vScroll, ScrollBarKind::kVertical, enabled,
                            pressedPart(HitArea::kVScroll), track(HitArea::kVScroll));
    }
    if (!layout.hScroll.IsEmpty()) {
        window.m_hBar.Paint(dc, layout.hScroll, ScrollBarKind::kHorizontal, enabled,
                            pressedPart(HitArea::kHScroll), track(HitArea::kHScroll));
    }
    if (!layout.corner.IsEmpty()) {
        // Neither scroll bar covers this square, so it has to be filled here.
        dc.FillRect(layout.corner, face);
    }
}

}  // namespace platform
