/*
 * Maps control styles to a child window, passes notices to the parent as command messages, and
 * repaints when the style, font or enabled state changes.
 */
#include "platform/ui/Control.h"

namespace platform {

bool Control::CreateControl(Window& parent, int id, const Rect& rect, std::string_view text,
                            unsigned style, const Font& font) {
    // Style and font are stored before the window is made, so code that runs during creation
    // already finds them.
    m_controlStyle = style;
    m_font = font;
    unsigned windowStyle = kStyleChild | GetWindowStyle();
    // The control style names the exception, hidden, while the window style names the rule,
    // visible, so the test is turned round.
    if ((style & kControlHidden) == 0) {
        windowStyle |= kStyleVisible;
    }
    if ((style & kControlDisabled) != 0) {
        windowStyle |= kStyleDisabled;
    }
    SetBackground(std::nullopt);
    return Create({std::string(text), rect, windowStyle, &parent, id});
}

void Control::SetControlStyle(unsigned style) {
    m_controlStyle = style;
    Invalidate();
}

void Control::SetFont(const Font& font) {
    m_font = font;
    Invalidate();
}

void Control::Notify(int notice) {
    // A control without a window or a parent drops the notice silently.
    if (Window* parent = GetParent(); parent != nullptr && IsCreated()) {
        parent->Send(Message{kMessageCommand, GetId(), notice});
    }
}

void Control::DrawLabel(DrawContext& dc, const Rect& r, std::string_view text, unsigned format) {
    dc.SetFont(m_font);
    dc.SetBackgroundMode(BackgroundMode::kTransparent);
    if (IsEnabled()) {
        dc.SetTextColor(GetSystemColor(SystemColor::kWindowText));
        dc.DrawText(r, text, format);
        return;
    }
    // Disabled text is engraved: white one pixel down and right, grey on top.
    dc.SetTextColor(GetSystemColor(SystemColor::kHighlight));
    // The light copy goes first, so the grey one covers it where they overlap.
    dc.DrawText(r.Offset(1, 1), text, format);
    dc.SetTextColor(GetSystemColor(SystemColor::kGrayText));
    dc.DrawText(r, text, format);
}

void Control::OnEnable(bool enabled) {
    (void)enabled;
    Invalidate();
}

}  // namespace platform
