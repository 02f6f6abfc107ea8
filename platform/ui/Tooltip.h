// Tooltip: a small pale window with a hint, shown near the mouse pointer.
#pragma once

#include <string>

#include "platform/core/Window.h"

namespace platform {

class Tooltip : public Window {
public:
    // The pointer must rest this long before a hint shows.
    static constexpr std::uint32_t kDelay = 500;

    // Shows the text with its top-left corner at `screen` (kept on the screen); empty hides.
    void ShowAt(const std::string& text, Point screen);
    void Hide();
    bool IsShown() const { return IsCreated() && IsVisible(); }

protected:
    void OnPaint(DrawContext& dc) override;
};

}  // namespace platform
