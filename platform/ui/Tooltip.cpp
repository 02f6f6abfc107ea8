/*
 * Measures the hint's text, fits a box of that size onto the screen, and creates the window on
 * first use or updates the existing one afterwards; painting reads the text back from the window.
 */
#include "platform/ui/Tooltip.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/draw/Font.h"

namespace platform {

void Tooltip::ShowAt(const std::string& text, Point screen) {
    if (text.empty()) {
        Hide();
        return;
    }
    Font font;
    Size extent = font.TextExtent(text);
    Size screenSize = Application::Current()->GetScreenSize();
    Rect r = Rect::FromSize(screen, {extent.width + 8, extent.height + 4});
    // Moves the box by its overshoot alone: on a screen 800 wide, a right edge of 830 gives min(0,
    // -30) and a shift of 30 to the left, while a box that fits gives 0.
    r = r.Offset(std::min(0, screenSize.width - r.right),
                 std::min(0, screenSize.height - r.bottom));
    if (!IsCreated()) {
        if (!Create({text, r, kStyleBorder | kStyleNoActivate, nullptr, 0})) {
            return;
        }
    } else {
        SetText(text);
        Move(r);
        Invalidate();
    }
    Show(true);
}

void Tooltip::Hide() {
    if (IsCreated()) {
        Show(false);
    }
}

void Tooltip::OnPaint(DrawContext& dc) {
    dc.FillRect(GetClientRect(), GetSystemColor(SystemColor::kInfoBackground));
    dc.SetBackgroundMode(BackgroundMode::kTransparent);
    dc.SetTextColor(GetSystemColor(SystemColor::kWindowText));
    dc.DrawText(GetClientRect(), GetText(), kTextCenter | kTextVCenter | kTextSingleLine);
}

}  // namespace platform
