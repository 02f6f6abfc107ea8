// StatusBar: the bar at the bottom of a frame: a stretching first pane and fixed-width panes.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Window.h"
#include "platform/draw/Font.h"

namespace platform {

// The window's text is the first pane's text. Subclasses paint extra pictures after the
// base's OnPaint, inside GetPaneRect.
class StatusBar : public Window {
public:
    // Makes the bar as a child of `parent`, as wide as its client area, at the bottom.
    bool CreateBar(Window& parent, int id = 0);
    // Widths of the panes after the first (which takes the rest).
    void SetPanes(const std::vector<int>& fixedWidths);
    int GetPaneCount() const { return 1 + static_cast<int>(m_widths.size()); }
    // Pane 0 is the window's text; other indexes beyond the panes do nothing.
    void SetPaneText(int index, std::string_view text);
    std::string GetPaneText(int index) const;
    // The inside of a pane's sunken edge, in client coordinates; empty for no such pane.
    Rect GetPaneRect(int index) const;
    // The height the bar wants.
    int GetHeight() const;
    const Font& GetFont() const { return m_font; }

protected:
    void OnPaint(DrawContext& dc) override;

private:
    std::vector<int> m_widths;
    std::vector<std::string> m_texts;
    Font m_font;
};

}  // namespace platform
