/*
 * Lays out picture buttons in rows, tracks the hovered and pressed one, and runs commands through
 * the owning frame. Layout fills m_rects in step with m_buttons, and hit tests and painting use
 * one index for both. Hovering starts in OnMouseMove and is ended by a polling timer; a press
 * captures the mouse until OnLeftUp decides whether the command runs. UpdateStates asks the frame
 * for each button's enabling and check.
 */
#include "platform/ui/Toolbar.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/WindowManager.h"
#include "platform/draw/Bevel.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Resources.h"

namespace platform {

namespace {

constexpr int kPollTimer = 1;  // notices that the pointer has left
constexpr int kTipTimer = 2;   // shows the tooltip after the rest
constexpr std::uint32_t kPollPeriod = 100;
constexpr int kMargin = 2;

}  // namespace

bool Toolbar::CreateBar(Frame& frame, Size buttonSize, Size imageSize, int id) {
    // The frame and sizes are stored before Create because GetHeight reads m_buttonSize. With no
    // buttons yet the bar is one row high, 26 + 4 = 30 pixels at the default size.
    m_frame = &frame;
    m_buttonSize = buttonSize;
    m_imageSize = imageSize;
    Rect client = frame.GetClientRect();
    if (!Create({"", {0, 0, client.right, GetHeight()}, kStyleChild | kStyleVisible, &frame, id})) {
        return false;
    }
    SetBackground(GetSystemColor(SystemColor::kFace));
    return true;
}

void Toolbar::SetImages(const Surface& strip, std::optional<Color> face) {
    m_images = strip;
    if (face) {
        Color from = *face & kRgbMask;
        Color to = GetSystemColor(SystemColor::kFace);
        for (int y = 0; y < m_images.Height(); ++y) {
            Color* row = m_images.Row(y);
            for (int x = 0; x < m_images.Width(); ++x) {
                // Compares colour bits under the mask, then stores the system face colour as it is
                // at this moment. OnPaint relies on that exact value to skip background pixels of
                // disabled pictures.
                if ((row[x] & kRgbMask) == from) {
                    row[x] = to;
                }
            }
        }
    }
    Invalidate();
}

void Toolbar::SetButtons(std::vector<ToolbarButton> buttons) {
    m_buttons = std::move(buttons);
    // Both indexes refer to the old list and could point past the end of the new one.
    m_pressed = -1;
    m_hover = -1;
    Layout();
    Invalidate();
}

const ToolbarButton* Toolbar::GetButton(int index) const {
    return index >= 0 && index < GetButtonCount() ? &m_buttons[static_cast<std::size_t>(index)]
                                                  : nullptr;
}

int Toolbar::CommandToIndex(int command) const {
    for (int i = 0; i < GetButtonCount(); ++i) {
        // Separators have command 0, so looking up 0 gives -1 rather than the first separator.
        if (!m_buttons[static_cast<std::size_t>(i)].IsSeparator() &&
            m_buttons[static_cast<std::size_t>(i)].command == command) {
            return i;
        }
    }
    return -1;
}

void Toolbar::Layout() {
    m_rects.clear();
    int x = kMargin;
    int y = kMargin;
    for (const ToolbarButton& b : m_buttons) {
        int w = b.IsSeparator() ? kSeparatorWidth : m_buttonSize.width;
        // With 27 by 26 buttons, a button, a separator and a button span x 2 to 29, 29 to 37 and
        // 37 to 64. A button with wrap stays in its own row; the one after it starts at x 2, 26
        // pixels lower.
        m_rects.push_back(Rect::FromSize(x, y, w, m_buttonSize.height));
        x += w;
        if (b.wrap) {
            x = kMargin;
            y += m_buttonSize.height;
        }
    }
}

Rect Toolbar::GetButtonRect(int index) const {
    return index >= 0 && index < static_cast<int>(m_rects.size())
               ? m_rects[static_cast<std::size_t>(index)]
               : Rect{};
}

void Toolbar::SetWrap(int index, bool wrap) {
    if (index >= 0 && index < GetButtonCount() &&
        m_buttons[static_cast<std::size_t>(index)].wrap != wrap) {
        m_buttons[static_cast<std::size_t>(index)].wrap = wrap;
        // GetHeight may change with the wrap, but the window is not resized here; that is left to
        // the caller.
        Layout();
        Invalidate();
    }
}

bool Toolbar::SetCommand(int index, int command) {
    // Command 0 is refused because it would turn the button into a separator.
    if (index < 0 || index >= GetButtonCount() || command == 0) {
        return false;
    }
    m_buttons[static_cast<std::size_t>(index)].command = command;
    return true;
}

void Toolbar::SetChecked(int command, bool checked) {
    int i = CommandToIndex(command);
    if (i >= 0 && m_buttons[static_cast<std::size_t>(i)].checked != checked) {
        m_buttons[static_cast<std::size_t>(i)].checked = checked;
        Invalidate();
    }
}

int Toolbar::GetHeight() const {
    int rows = 1;
    for (const ToolbarButton& b : m_buttons) {
        rows += b.wrap ? 1 : 0;
    }
    // A wrap on the last button starts no row, as nothing follows it. Two wraps, one of them on
    // the last button, give 1 + 2 - 1 = 2 rows and a height of 56 at the default size.
    if (!m_buttons.empty() && m_buttons.back().wrap) {
        --rows;
    }
    return rows * m_buttonSize.height + 2 * kMargin;
}

void Toolbar::UpdateStates() {
    if (m_frame == nullptr) {
        return;
    }
    for (ToolbarButton& b : m_buttons) {
        if (b.IsSeparator()) {
            continue;
        }
        // Starts from the button's present state, so whatever the handler leaves alone stays as it
        // was. Repainting happens just on a real change, which keeps repeated calls cheap.
        CommandState state{b.command, b.enabled, b.checked, std::nullopt};
        if (m_frame->OnUpdateCommand(state) &&
            (state.enabled != b.enabled || state.checked != b.checked)) {
            b.enabled = state.enabled;
            b.checked = state.checked;
            Invalidate();
        }
    }
}

int Toolbar::ButtonAt(Point p) const {
    for (std::size_t i = 0; i < m_rects.size(); ++i) {
        if (m_rects[i].Contains(p) && !m_buttons[i].IsSeparator()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Toolbar::SetHover(int index) {
    // Moves within the same button stop here, so they neither hide the tooltip nor restart its
    // delay.
    if (index == m_hover) {
        return;
    }
    m_hover = index;
    m_tooltip.Hide();
    if (m_frame != nullptr) {
        if (index >= 0) {
            m_frame->ShowStatusPrompt(m_buttons[static_cast<std::size_t>(index)].command);
        } else {
            m_frame->RestoreStatusText();
        }
    }
    if (index >= 0) {
        SetTimer(kPollTimer, kPollPeriod);
        SetTimer(kTipTimer, Tooltip::kDelay);
    } else {
        KillTimer(kPollTimer);
        KillTimer(kTipTimer);
    }
}

void Toolbar::OnMouseMove(const MouseEvent& e) {
    // The hover is frozen while a button is held down.
    if (m_pressed < 0) {
        SetHover(ButtonAt(e.point));
    }
}

void Toolbar::OnTimer(int id) {
    Application* app = Application::Current();
    Point cursor = app->GetCursorPos();
    // A window that opened over the bar (often by the button's own command) or a modal one that
    // disabled it takes the pointer from the bar: its hint goes.
    HitArea area = HitArea::kNowhere;
    const bool pointed = app->GetWindowManager().WindowAt(cursor, &area) == this && IsEnabled();
    if (!pointed || ButtonAt(ScreenToClient(cursor)) != m_hover) {
        // With a button held, this passes the current hover and changes nothing; otherwise the
        // hover ends, which also stops both timers and restores the status text.
        SetHover(m_pressed < 0 ? -1 : m_hover);
        return;
    }
    if (id == kTipTimer) {
        // The tip timer acts once per hover, so the tooltip is not shown again while the pointer
        // rests.
        KillTimer(kTipTimer);
        if (m_hover >= 0) {
            std::string tip =
                Resources::Get().GetTooltip(m_buttons[static_cast<std::size_t>(m_hover)].command);
            m_tooltip.ShowAt(tip, {cursor.x, cursor.y + 20});
        }
    }
}

void Toolbar::OnLeftDown(const MouseEvent& e) {
    int index = ButtonAt(e.point);
    if (index < 0 || !m_buttons[static_cast<std::size_t>(index)].enabled) {
        return;
    }
    m_tooltip.Hide();
    m_pressed = index;
    // Capture brings the release to this bar even when the pointer has left it, so m_pressed gets
    // cleared.
    SetCapture();
    Invalidate();
}

void Toolbar::OnLeftUp(const MouseEvent& e) {
    if (m_pressed < 0) {
        return;
    }
    int index = m_pressed;
    m_pressed = -1;
    ReleaseCapture();
    Invalidate();
    // Releasing away from the pressed button cancels the click.
    if (ButtonAt(e.point) != index || m_frame == nullptr) {
        return;
    }
    ToolbarButton& b = m_buttons[static_cast<std::size_t>(index)];
    if (b.checkable) {
        b.checked = !b.checked;
    }
    // Comes last: the command may replace the buttons through SetButtons, after which b would
    // refer to freed memory. The check has already flipped, so a handler reading the button sees
    // its new state.
    m_frame->ExecuteCommand(b.command);
}

void Toolbar::OnDestroy() {
    m_tooltip.Destroy();
}

void Toolbar::OnPaint(DrawContext& dc) {
    Rect client = GetClientRect();
    Color face = GetSystemColor(SystemColor::kFace);
    dc.FillRect(client, face);
    dc.FillRect({client.left, client.top, client.right, client.top + 1},
                GetSystemColor(SystemColor::kHighlight));
    dc.FillRect({client.left, client.bottom - 1, client.right, client.bottom},
                GetSystemColor(SystemColor::kShadow));
    // Counts whole cells: a strip 210 wide with 20-pixel images has 10, so image 10 is not drawn.
    // A zero image width gives no cells instead of a division by zero.
    int cells = m_imageSize.width > 0 ? m_images.Width() / m_imageSize.width : 0;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const ToolbarButton& b = m_buttons[i];
        Rect r = m_rects[i];
        if (b.IsSeparator()) {
            int x = r.left + r.Width() / 2 - 1;
            DrawBevel(dc, {x, r.top + 2, x + 2, r.bottom - 2}, BevelKind::kSunkenThin);
            continue;
        }
        bool down = static_cast<int>(i) == m_pressed || b.checked;
        // The checker marks a button that is checked but not being pressed; a pressed one keeps
        // the plain face.
        if (b.checked && static_cast<int>(i) != m_pressed) {
            FillChecker(dc, r.Inset(2), face, GetSystemColor(SystemColor::kHighlight));
        }
        DrawBevel(dc, r, down ? BevelKind::kSunken : BevelKind::kRaised);
        if (b.image < 0 || b.image >= cells) {
            continue;
        }
        // Centres the picture and shifts it one pixel right and down when the button is down: a
        // 20-pixel image in a 27-pixel button starts at 3, or at 4 when down.
        Point at{r.left + (r.Width() - m_imageSize.width) / 2 + (down ? 1 : 0),
                 r.top + (r.Height() - m_imageSize.height) / 2 + (down ? 1 : 0)};
        Rect cell = Rect::FromSize(b.image * m_imageSize.width, 0, m_imageSize.width,
                                   std::min(m_imageSize.height, m_images.Height()));
        if (b.enabled) {
            dc.BitBlt(Rect::FromSize(at, cell.GetSize()), m_images, cell.TopLeft());
            continue;
        }
        // A disabled picture is engraved: its dark pixels in white, offset, then in grey.
        for (int pass = 0; pass < 2; ++pass) {
            Color c = GetSystemColor(pass == 0 ? SystemColor::kHighlight : SystemColor::kShadow);
            int d = pass == 0 ? 1 : 0;
            for (int y = 0; y < cell.Height(); ++y) {
                for (int x = 0; x < cell.Width(); ++x) {
                    Color p = m_images.GetPixel(cell.left + x, y);
                    int light = RedOf(p) + GreenOf(p) + BlueOf(p);
                    if (p != face && light < 3 * 160) {
                        dc.SetPixel({at.x + x + d, at.y + y + d}, c);
                    }
                }
            }
        }
    }
}

}  // namespace platform
