/*
 * Paints a fixed scene into a framed window made of a picture pane above a strip 22 pixels high.
 * SampleFrame::Make creates both panes as children, and OnSize lays them out again with the same
 * split, so the two must agree on the height. The panes draw from constants, system colours and
 * their client size, and SampleSceneTest relies on equal sizes giving equal pixels.
 */
#include "SampleScene.h"

#include <vector>

#include "platform/draw/Bevel.h"
#include "platform/draw/Font.h"

using namespace platform;

SamplePicture::SamplePicture() : m_sprite(24, 24, Rgb(255, 0, 255)) {
    // A sprite on a magenta key: a dark disc with a light cross.
    DrawContext dc(m_sprite);
    dc.SetPen(Pen::Solid(Rgb(40, 40, 40)));
    dc.SetBrush(Brush::Solid(Rgb(90, 60, 30)));
    dc.Ellipse({2, 2, 22, 22});
    dc.FillRect({11, 5, 13, 19}, Rgb(240, 220, 120));
    dc.FillRect({5, 11, 19, 13}, Rgb(240, 220, 120));
    // The corners outside the disc keep the magenta, and keyed copies leave them out.
    m_sprite.SetColorKey(Rgb(255, 0, 255));
}

void SamplePicture::OnPaint(DrawContext& dc) {
    Rect all = GetClientRect();
    dc.FillRect(all, Rgb(222, 214, 170));
    // A band of hexes with outlines in the three pen widths.
    for (int i = 0; i < 5; ++i) {
        int cx = 40 + i * 54;
        // Odd hexes sit half a height lower, so the slanted sides of neighbours run side by side.
        // Centres are 54 apart, against the 17 + 35 = 52 at which the sides would meet, which
        // leaves a small gap.
        int cy = 40 + (i % 2) * 30;
        std::vector<Point> hex{{cx - 17, cy - 30}, {cx + 17, cy - 30}, {cx + 35, cy},
                               {cx + 17, cy + 30}, {cx - 17, cy + 30}, {cx - 35, cy}};
        // The widths run 1, 2, 3, 1, 2 over the five hexes.
        dc.SetPen(Pen::Solid(Rgb(60, 90, 40), 1 + i % 3));
        // The hollow middle hex lets the ground show through.
        dc.SetBrush(i == 2 ? Brush::Hollow() : Brush::Solid(Rgb(120 + i * 15, 160, 90)));
        dc.Polygon(hex);
    }
    dc.SetPen(Pen::Solid(Rgb(180, 20, 20), 2));
    dc.MoveTo({20, 120});
    dc.LineTo({300, 160});
    dc.SetPen(Pen::Solid(kBlack));
    dc.SetBrush(Brush::Solid(Rgb(250, 250, 240)));
    dc.Rectangle({20, 170, 200, 230});
    dc.SetBrush(Brush::Solid(Rgb(60, 80, 160)));
    dc.Ellipse({220, 170, 300, 230});
    Region clip(Rect{0, 0, 110, 400});
    // The origin moves to the corner of the rectangle drawn above, so {6, 4} lands at (26, 174).
    // Restore then undoes the origin and the clip; without it everything below would be shifted
    // and cut off.
    dc.Save();
    dc.SetViewportOrigin({20, 170});
    dc.SetBackgroundMode(BackgroundMode::kTransparent);
    dc.SetTextColor(kBlack);
    dc.SetFont(Font("Arial", 12));
    dc.TextOut({6, 4}, "1st Brigade");
    dc.SetFont(Font("MS Sans Serif", 14, 700));
    dc.TextOut({6, 20}, "450 Men  Quality C");
    dc.SelectClipRegion(&clip);
    dc.SetTextColor(Rgb(180, 20, 20));
    dc.TextOut({6, 38}, "clipped text runs out here");
    dc.Restore();
    // Sprites are composed offscreen by colour-keyed copies, then the picture is copied out.
    Surface work(130, 60, Rgb(222, 214, 170));
    for (int i = 0; i < 4; ++i) {
        // The true asks for the colour key. The last sprite covers (88, 28) to (112, 52), inside
        // the 130 x 60 surface.
        work.BlitAt({4 + i * 28, 4 + i * 8}, m_sprite, m_sprite.Bounds(),
                    BlitOptions{true, nullptr});
    }
    dc.BitBlt(Rect::FromSize(316, 16, 130, 60), work, {0, 0});
    dc.SetBackgroundMode(BackgroundMode::kOpaque);
    dc.SetBackgroundColor(Rgb(0, 0, 128));
    dc.SetTextColor(kWhite);
    dc.SetFont(Font());
    dc.DrawText({320, 120, 440, 140}, "Selected", kTextCenter | kTextVCenter | kTextSingleLine);
    dc.DrawFocusRect({318, 118, 442, 142});
    dc.SetBackgroundMode(BackgroundMode::kTransparent);
    dc.SetTextColor(kBlack);
    dc.DrawText({320, 150, 440, 230}, "Centred text that wraps over lines",
                kTextCenter | kTextWordBreak);
}

void SampleStrip::OnPaint(DrawContext& dc) {
    Rect all = GetClientRect();
    dc.FillRect(all, GetSystemColor(SystemColor::kFace));
    // In a strip 500 wide the first pane runs from x 2 to 436 and the second from 440 to 498.
    Rect first{2, 2, all.right - 64, all.bottom - 2};
    Rect second{all.right - 60, 2, all.right - 2, all.bottom - 2};
    DrawBevel(dc, first, BevelKind::kSunkenThin);
    DrawBevel(dc, second, BevelKind::kSunkenThin);
    dc.SetBackgroundMode(BackgroundMode::kTransparent);
    dc.SetTextColor(GetSystemColor(SystemColor::kWindowText));
    dc.DrawText(first.Inset(3), "12:00N  May 3 1777 American Movement Phase, Turn 1 of 20",
                kTextLeft | kTextVCenter | kTextSingleLine);
    dc.DrawText(second.Inset(3), "(12, 7)", kTextCenter | kTextVCenter | kTextSingleLine);
}

bool SampleFrame::Make(const Rect& rect) {
    if (!Create({"Platform Sample", rect,
                 kStyleCaption | kStyleFrame | kStyleCloseBox | kStyleVisible})) {
        return false;
    }
    Rect client = GetClientRect();
    if (!m_picture.Create(
            {"",
             {0, 0, client.right, client.bottom - 22},
             kStyleChild | kStyleVisible | kStyleClientEdge | kStyleHScroll | kStyleVScroll,
             this,
             1}) ||
        !m_strip.Create({"",
                         {0, client.bottom - 22, client.right, client.bottom},
                         kStyleChild | kStyleVisible,
                         this,
                         2})) {
        return false;
    }
    // SamplePicture::OnPaint does not read the scroll position, so these calls do not shift the
    // picture.
    m_picture.SetScrollRange(ScrollBarKind::kHorizontal, 0, 40);
    m_picture.SetScrollRange(ScrollBarKind::kVertical, 0, 20);
    m_picture.SetScrollPos(ScrollBarKind::kVertical, 5);
    return true;
}

void SampleFrame::OnSize(Size client) {
    if (m_picture.IsCreated()) {
        m_picture.Move({0, 0, client.width, client.height - 22});
        m_strip.Move({0, client.height - 22, client.width, client.height});
    }
}
