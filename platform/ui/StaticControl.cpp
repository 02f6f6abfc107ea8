/*
 * Paints either a picture or a text label on the face colour, and reports clicks when its style
 * asks for them. A stored picture takes precedence: OnPaint returns after drawing it and the text
 * is not shown. The colour key set in SetPicture decides which of the two drawing paths OnPaint
 * takes.
 */
#include "platform/ui/StaticControl.h"

#include "platform/draw/Bevel.h"

namespace platform {

void StaticControl::SetPicture(Surface picture, std::optional<Color> transparent) {
    if (transparent) {
        picture.SetColorKey(*transparent);
    } else {
        // Drops a key the surface may have brought along, so a picture passed without a
        // transparent colour is drawn opaque.
        picture.ClearColorKey();
    }
    m_picture = std::move(picture);
    Invalidate();
}

unsigned StaticControl::GetWindowStyle() const {
    // Sunken wins when both edge styles are set.
    if (HasStyle(kControlSunken)) {
        return kStyleClientEdge;
    }
    return HasStyle(kControlBorder) ? static_cast<unsigned>(kStyleBorder) : 0u;
}

void StaticControl::OnPaint(DrawContext& dc) {
    Rect r = GetClientRect();
    dc.FillRect(r, GetSystemColor(SystemColor::kFace));
    if (m_picture) {
        if (m_picture->GetColorKey()) {
            // Keyed pictures are composed over the face colour first.
            Surface composed(m_picture->Width(), m_picture->Height(),
                             GetSystemColor(SystemColor::kFace));
            // The keyed blit skips transparent pixels, leaving the face colour that filled the
            // surface; the finished result can then be copied opaquely.
            composed.Blit(composed.Bounds(), *m_picture, m_picture->Bounds(),
                          BlitOptions{true, nullptr});
            dc.BitBlt(Rect::FromSize({0, 0}, composed.GetSize()), composed, {0, 0});
        } else {
            dc.BitBlt(Rect::FromSize({0, 0}, m_picture->GetSize()), *m_picture, {0, 0});
        }
        return;
    }
    unsigned format = kTextWordBreak | (HasStyle(kControlNoPrefix) ? 0u : kTextMnemonic);
    // Centre wins over right; with neither style set no alignment flag is added.
    if (HasStyle(kControlCenter)) {
        format |= kTextCenter;
    } else if (HasStyle(kControlRight)) {
        format |= kTextRight;
    }
    DrawLabel(dc, r, GetText(), format);
}

void StaticControl::OnLeftDown(const MouseEvent& e) {
    (void)e;
    if (HasStyle(kControlNotify)) {
        Notify(kNoticeClicked);
    }
}

void StaticControl::OnLeftDoubleClick(const MouseEvent& e) {
    (void)e;
    if (HasStyle(kControlNotify)) {
        Notify(kNoticeDoubleClicked);
    }
}

}  // namespace platform
