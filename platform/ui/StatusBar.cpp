/*
 * Lays out and paints a row of sunken text panes along the bottom of a parent window. Pane 0 keeps
 * its text as the window's own text and stretches; pane i above 0 uses entry i - 1 of both
 * m_widths and m_texts. Painting takes its rectangles from GetPaneRect, so drawing and outside
 * callers see the same layout.
 */
#include "platform/ui/StatusBar.h"

#include <algorithm>

#include "platform/draw/Bevel.h"

namespace platform {

namespace {

constexpr int kGap = 2;

}  // namespace

bool StatusBar::CreateBar(Window& parent, int id) {
    Rect client = parent.GetClientRect();
    int h = GetHeight();
    if (!Create({"",
                 {0, client.bottom - h, client.right, client.bottom},
                 kStyleChild | kStyleVisible,
                 &parent,
                 id})) {
        return false;
    }
    SetBackground(GetSystemColor(SystemColor::kFace));
    return true;
}

void StatusBar::SetPanes(const std::vector<int>& fixedWidths) {
    m_widths = fixedWidths;
    // Keeps both vectors the same length, which lets the index checks against m_widths cover
    // m_texts too. Panes that remain keep their text; added ones start empty.
    m_texts.resize(m_widths.size());
    Invalidate();
}

void StatusBar::SetPaneText(int index, std::string_view text) {
    if (index == 0) {
        SetText(text);
    } else if (index > 0 && index <= static_cast<int>(m_widths.size())) {
        m_texts[static_cast<std::size_t>(index - 1)] = std::string(text);
        Invalidate();
    }
}

std::string StatusBar::GetPaneText(int index) const {
    if (index == 0) {
        return GetText();
    }
    return index > 0 && index <= static_cast<int>(m_widths.size())
               ? m_texts[static_cast<std::size_t>(index - 1)]
               : std::string();
}

int StatusBar::GetHeight() const {
    return m_font.Metrics().height + 9;
}

Rect StatusBar::GetPaneRect(int index) const {
    if (index < 0 || index >= GetPaneCount()) {
        return {};
    }
    Rect client = GetClientRect();
    int right = client.right - kGap;
    std::vector<Rect> panes(static_cast<std::size_t>(GetPaneCount()));
    // Fixed panes are placed from the right edge leftwards. With a client 300 wide and widths 50
    // and 60, pane 2 spans 238 to 298, pane 1 spans 186 to 236, and pane 0 gets 2 to 184.
    for (int i = GetPaneCount() - 1; i >= 1; --i) {
        int w = m_widths[static_cast<std::size_t>(i - 1)];
        panes[static_cast<std::size_t>(i)] = {right - w, client.top + kGap + 1, right,
                                              client.bottom - 1};
        right -= w + kGap;
    }
    // When the fixed panes use up the bar, the first pane shrinks to zero width rather than a
    // negative one.
    panes[0] = {client.left + kGap, client.top + kGap + 1, std::max(client.left + kGap, right),
                client.bottom - 1};
    return panes[static_cast<std::size_t>(index)].Inset(1);
}

void StatusBar::OnPaint(DrawContext& dc) {
    Rect client = GetClientRect();
    dc.FillRect(client, GetSystemColor(SystemColor::kFace));
    dc.SetFont(m_font);
    dc.SetBackgroundMode(BackgroundMode::kTransparent);
    dc.SetTextColor(GetSystemColor(SystemColor::kWindowText));
    for (int i = 0; i < GetPaneCount(); ++i) {
        Rect inside = GetPaneRect(i);
        // Undoes the Inset(1) of GetPaneRect to get back the outer edge for the bevel.
        DrawBevel(dc, inside.Inset(-1), BevelKind::kSunkenThin);
        dc.DrawText({inside.left + 2, inside.top, inside.right - 1, inside.bottom}, GetPaneText(i),
                    kTextLeft | kTextVCenter | kTextSingleLine);
    }
}

}  // namespace platform
