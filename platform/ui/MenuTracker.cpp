/*
 * Runs a modal menu as a stack of popup windows, the root at the front and the deepest open
 * submenu at the back. The root holds the mouse capture and the key grab, and its handlers pass
 * input to the tracker, which picks the popup it concerns. Track opens the root and blocks in the
 * modal loop, while input opens and closes submenus through Choose and CloseAbove until End stops
 * the loop. The answer travels in m_result, which keeps its defaults unless a command or a switch
 * to another bar title is set just before End.
 */
#include "platform/ui/MenuTracker.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Application.h"
#include "platform/draw/Bevel.h"
#include "platform/draw/Font.h"

namespace platform {

namespace {

// Measure adds up these row heights and ItemRect walks them again; if the two disagreed, rows
// would run past the popup's edge or leave a gap.
constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 9;
constexpr int kBorder = 3;
constexpr int kLabelLeft = 18;

// Disabled items count as selectable: the highlight may rest on them, and Choose is what refuses
// to run them.
bool Selectable(const MenuItem& item) {
    return !item.IsSeparator();
}

}  // namespace

// One open popup: draws its items and hands the mouse and keys to the tracker.
class MenuPopup : public Window {
public:
    MenuPopup(MenuTracker& tracker, Menu& menu) : m_tracker(tracker), m_menu(menu) {}

    Menu& GetMenu() { return m_menu; }
    // Index of the highlighted item, -1 for none. The tracker sets it; a change on a visible popup
    // shows after Invalidate.
    int hot = -1;

    // The widest label and the widest shortcut are taken separately, so both fit even when they
    // sit on different rows. A label of 60 and a shortcut of 40 give 6 + 18 + 60 + (24 + 40) + 22
    // = 170 pixels, or 106 without shortcuts. Two items around a separator are 6 + 18 + 9 + 18 =
    // 51 high. The font must match the one OnPaint uses.
    static Size Measure(Menu& menu) {
        Font font;
        int label = 0;
        int shortcut = 0;
        int height = 2 * kBorder;
        for (int i = 0; i < menu.GetItemCount(); ++i) {
            MenuItem& item = *menu.GetItem(i);
            height += item.IsSeparator() ? kSeparatorHeight : kItemHeight;
            label = std::max(label, font.TextWidth(MenuLabel(item.text)));
            shortcut = std::max(shortcut, font.TextWidth(MenuShortcut(item.text)));
        }
        int width = 2 * kBorder + kLabelLeft + label + (shortcut > 0 ? 24 + shortcut : 0) + 22;
        return {std::max(width, 80), height};
    }

    // Adds the heights of the rows before this one, since separators are lower than items. After
    // one ordinary item, row 1 spans y 20 to 38. An index outside the menu gives a default Rect.
    Rect ItemRect(int index) {
        int y = kBorder - 1;
        Rect client = GetClientRect();
        for (int i = 0; i < m_menu.GetItemCount(); ++i) {
            int h = m_menu.GetItem(i)->IsSeparator() ? kSeparatorHeight : kItemHeight;
            if (i == index) {
                return {kBorder - 1, y, client.right - kBorder + 1, y + h};
            }
            y += h;
        }
        return {};
    }

    // Separators have an index here too, so Choose has to turn them away; -1 means the border.
    int ItemAt(Point client) {
        for (int i = 0; i < m_menu.GetItemCount(); ++i) {
            if (ItemRect(i).Contains(client)) {
                return i;
            }
        }
        return -1;
    }

protected:
    void OnPaint(DrawContext& dc) override {
        Rect client = GetClientRect();
        Color face = GetSystemColor(SystemColor::kFace);
        dc.FillRect(client, face);
        DrawBevel(dc, client, BevelKind::kRaised);
        Font font;
        dc.SetFont(font);
        dc.SetBackgroundMode(BackgroundMode::kTransparent);
        for (int i = 0; i < m_menu.GetItemCount(); ++i) {
            MenuItem& item = *m_menu.GetItem(i);
            Rect r = ItemRect(i);
            if (item.IsSeparator()) {
                DrawBevel(dc, {r.left + 1, r.top + 3, r.right - 1, r.top + 5},
                          BevelKind::kSunkenThin);
                continue;
            }
            bool isHot = i == hot;
            if (isHot) {
                dc.FillRect(r, GetSystemColor(SystemColor::kSelection));
            }
            Color text =
                GetSystemColor(isHot ? SystemColor::kSelectionText : SystemColor::kWindowText);
            // Disabled text looks engraved: a highlight-coloured copy one pixel down and right,
            // then gray text over it. On the highlighted row the light copy is left out.
            auto label = [&](const Rect& at, std::string_view s, unsigned format) {
                if (!item.enabled) {
                    if (!isHot) {
                        dc.SetTextColor(GetSystemColor(SystemColor::kHighlight));
                        dc.DrawText(at.Offset(1, 1), s, format);
                    }
                    dc.SetTextColor(GetSystemColor(SystemColor::kGrayText));
                } else {
                    dc.SetTextColor(text);
                }
                dc.DrawText(at, s, format);
            };
            unsigned format = kTextVCenter | kTextSingleLine;
            label({r.left + kLabelLeft, r.top, r.right, r.bottom}, MenuLabel(item.text),
                  format | kTextMnemonic);
            std::string shortcut = MenuShortcut(item.text);
            if (!shortcut.empty()) {
                // Stops 18 pixels short of the edge, clear of the submenu arrow, whose box begins
                // 16 pixels from it.
                label({r.left, r.top, r.right - 18, r.bottom}, shortcut, format | kTextRight);
            }
            Color mark = item.enabled ? text : GetSystemColor(SystemColor::kGrayText);
            if (item.checked) {
                int x = r.left + 5;
                int y = r.top + 6;
                // Draws the tick as seven columns, one pixel wide and three high: they step down
                // to the lowest at k = 2 (offset y + 2), then climb to y - 2 at k = 6.
                for (int k = 0; k < 7; ++k) {
                    int yy = k < 3 ? y + k : y + 4 - k;
                    dc.FillRect({x + k, yy + 1, x + k + 1, yy + 4}, mark);
                }
            }
            if (item.popup) {
                DrawArrow(dc, {r.right - 16, r.top, r.right - 2, r.bottom}, ArrowDirection::kRight,
                          mark);
            }
        }
    }

    // With the capture on the root, the mouse may be over a submenu or the menu bar, so positions
    // travel in screen coordinates, which the popups and bar titles share.
    void OnMouseMove(const MouseEvent& e) override {
        m_tracker.OnMouse(InputEvent::Kind::kMouseMove, ClientToScreen(e.point));
    }
    void OnLeftDown(const MouseEvent& e) override {
        m_tracker.OnMouse(InputEvent::Kind::kMouseDown, ClientToScreen(e.point));
    }
    void OnRightDown(const MouseEvent& e) override { OnLeftDown(e); }
    void OnLeftUp(const MouseEvent& e) override {
        m_tracker.OnMouse(InputEvent::Kind::kMouseUp, ClientToScreen(e.point));
    }
    void OnRightUp(const MouseEvent& e) override { OnLeftUp(e); }
    void OnKeyDown(const KeyEvent& e) override { m_tracker.OnKey(e.key); }
    // Another modal window took the mouse: the menu closes without a choice.
    void OnCaptureLost() override { m_tracker.Cancel(); }
    void OnChar(const CharEvent& e) override { m_tracker.OnChar(e.character); }

private:
    MenuTracker& m_tracker;
    Menu& m_menu;
};

// Constructor and destructor are defined here because the unique_ptrs in m_popups need the
// complete MenuPopup, which the header only declares.
MenuTracker::MenuTracker() = default;

MenuTracker::~MenuTracker() {
    CloseAbove(0);
}

// switchTo answers are indexes into this list. It stays in force for later Track calls; an empty
// list turns off moving between bar menus.
void MenuTracker::SetBar(std::vector<Rect> titles, int current) {
    m_bar = std::move(titles);
    m_barCurrent = current;
}

// Opens the root and submenus alike. If the window cannot be created nothing is pushed: Track then
// finds the stack empty, while a failed submenu leaves its parents open.
void MenuTracker::Open(Menu& menu, Point screen, bool selectFirst) {
    // Comes before Measure, so that texts changed by the handler count towards the size.
    if (beforeOpen) {
        beforeOpen(menu);
    }
    auto popup = std::make_unique<MenuPopup>(*this, menu);
    Size size = MenuPopup::Measure(menu);
    Size screenSize = Application::Current()->GetScreenSize();
    Rect r = Rect::FromSize(screen, size);
    // Pushes the popup back from the right and bottom edges: on a screen 640 wide, one spanning
    // 600 to 700 moves left by 60. The second shift then favours the top-left corner when the
    // popup is larger than the screen.
    r = r.Offset(std::min(0, screenSize.width - r.right),
                 std::min(0, screenSize.height - r.bottom));
    r = r.Offset(std::max(0, -r.left), std::max(0, -r.top));
    if (!popup->Create({"", r, kStyleNoActivate, nullptr, 0})) {
        return;
    }
    if (selectFirst) {
        for (int i = 0; i < menu.GetItemCount(); ++i) {
            if (Selectable(*menu.GetItem(i))) {
                popup->hot = i;
                break;
            }
        }
    }
    popup->Show(true);
    m_popups.push_back(std::move(popup));
}

// Closes the deepest popup first and keeps `depth` of them. While the loop runs, at least 1 must
// be kept: Track holds a reference to the root, and one of the root's handlers may be running.
void MenuTracker::CloseAbove(std::size_t depth) {
    while (m_popups.size() > depth) {
        m_popups.back()->Destroy();
        m_popups.pop_back();
    }
}

// Once m_done is set a choice stands: a capture loss reported after that must not wipe m_result.
void MenuTracker::Cancel() {
    if (!m_done) {
        m_result = {};
        End();
    }
}

// m_done makes the handlers drop input that still arrives before the loop returns. The loop's own
// value is not used.
void MenuTracker::End() {
    m_done = true;
    if (!m_popups.empty()) {
        Application::Current()->EndModalLoop(*m_popups.front(), 0);
    }
}

MenuTrackResult MenuTracker::Track(Menu& menu, Point screen, bool selectFirst) {
    Application* app = Application::Current();
    m_result = {};
    m_done = false;
    Open(menu, screen, selectFirst);
    if (m_popups.empty()) {
        return m_result;
    }
    MenuPopup& root = *m_popups.front();
    WindowManager& windows = app->GetWindowManager();
    root.SetCapture();
    windows.SetKeyGrab(&root);
    app->RunModalLoop(root);
    windows.SetKeyGrab(nullptr);
    // The root's window may have been destroyed during the loop, though its object lives until
    // CloseAbove(0).
    if (root.IsCreated()) {
        root.ReleaseCapture();
    }
    CloseAbove(0);
    // -1 tells the listener that the menu has closed, as distinct from 0, no command under the
    // mouse.
    if (hover) {
        hover(-1);
    }
    return m_result;
}

// Searches from the deepest popup, because submenus overlap their parents. `depth` is written only
// when a popup is found.
MenuPopup* MenuTracker::PopupAt(Point screen, std::size_t* depth) {
    for (std::size_t i = m_popups.size(); i > 0; --i) {
        if (m_popups[i - 1]->GetWindowRect().Contains(screen)) {
            *depth = i - 1;
            return m_popups[i - 1].get();
        }
    }
    return nullptr;
}

// Opens a submenu or ends tracking with the item's command. A missing, separator or disabled item
// is ignored and the menu stays open.
void MenuTracker::Choose(MenuPopup& popup, int index) {
    MenuItem* item = popup.GetMenu().GetItem(index);
    if (item == nullptr || !Selectable(*item) || !item->enabled) {
        return;
    }
    if (item->popup) {
        std::size_t depth = 0;
        for (std::size_t i = 0; i < m_popups.size(); ++i) {
            if (m_popups[i].get() == &popup) {
                depth = i;
            }
        }
        // Submenus opened from this popup's other items must go before the new one is pushed, or
        // the stack would not be a single chain.
        CloseAbove(depth + 1);
        Rect r = popup.ItemRect(index).Offset(popup.GetClientScreenRect().TopLeft());
        Open(*item->popup, {r.right - 3, r.top - kBorder}, true);
        return;
    }
    m_result.command = item->command;
    End();
}

void MenuTracker::OnMouse(InputEvent::Kind kind, Point screen) {
    if (m_done) {
        return;
    }
    std::size_t depth = 0;
    MenuPopup* popup = PopupAt(screen, &depth);
    int barTitle = -1;
    for (std::size_t i = 0; i < m_bar.size(); ++i) {
        if (m_bar[i].Contains(screen)) {
            barTitle = static_cast<int>(i);
        }
    }
    // Popups were tested first, so one lying over the bar wins. A release out here does nothing,
    // so the press that opened a menu can end on its title.
    if (popup == nullptr) {
        if (barTitle >= 0 && barTitle != m_barCurrent &&
            (kind == InputEvent::Kind::kMouseMove || kind == InputEvent::Kind::kMouseDown)) {
            m_result.switchTo = barTitle;
            End();
        } else if (kind == InputEvent::Kind::kMouseDown) {
            // A press anywhere else, the open title included, closes the menu.
            End();
        }
        return;
    }
    Point client = popup->ScreenToClient(screen);
    int index = popup->ItemAt(client);
    if (kind == InputEvent::Kind::kMouseMove) {
        // Reacts only to a change of item, so moving within a row does not close and reopen its
        // submenu. Moving into that submenu leaves this popup's highlight alone, since PopupAt
        // then finds the submenu.
        if (index != popup->hot) {
            popup->hot = index;
            popup->Invalidate();
            MenuItem* item = popup->GetMenu().GetItem(index);
            if (hover) {
                hover(item != nullptr ? item->command : 0);
            }
            CloseAbove(depth + 1);
            if (item != nullptr && item->popup && item->enabled) {
                Choose(*popup, index);
                popup->hot = index;
            }
        }
    } else if (kind == InputEvent::Kind::kMouseUp && index >= 0) {
        // Commands run on release, not on press. Items with a submenu are left out, as Choose
        // would close and reopen it.
        MenuItem* item = popup->GetMenu().GetItem(index);
        if (item != nullptr && !item->popup) {
            Choose(*popup, index);
        }
    }
}

// Keys act on the deepest popup. Closing it destroys what `popup` and `menu` refer to, so neither
// may be used after CloseAbove.
void MenuTracker::OnKey(Key key) {
    if (m_done || m_popups.empty()) {
        return;
    }
    MenuPopup& popup = *m_popups.back();
    Menu& menu = popup.GetMenu();
    int count = menu.GetItemCount();
    auto step = [&](int direction) {
        // Wraps round and skips separators: with three rows and a separator in the middle, Down
        // from 0 goes to 2, and Up from 0 gives (0 - 1 + 3) % 3 = 2. Counting n ends the search
        // when no row is selectable, and an empty menu does not reach the modulo.
        for (int n = 0, i = popup.hot; n < count; ++n) {
            i = (i + direction + count) % count;
            if (i < 0) {
                i = direction > 0 ? 0 : count - 1;
            }
            if (Selectable(*menu.GetItem(i))) {
                popup.hot = i;
                break;
            }
        }
        popup.Invalidate();
        if (hover) {
            MenuItem* item = menu.GetItem(popup.hot);
            hover(item != nullptr ? item->command : 0);
        }
    };
    switch (key) {
        case Key::kUp:
            step(-1);
            break;
        case Key::kDown:
            step(1);
            break;
        case Key::kRight: {
            MenuItem* item = menu.GetItem(popup.hot);
            if (item != nullptr && item->popup && item->enabled) {
                Choose(popup, popup.hot);
            } else if (!m_bar.empty()) {
                // Also taken from inside a submenu. The last title wraps to the first: of 5, (4 +
                // 1) % 5 = 0.
                m_result.switchTo = (m_barCurrent + 1) % static_cast<int>(m_bar.size());
                End();
            }
            break;
        }
        case Key::kLeft:
            if (m_popups.size() > 1) {
                CloseAbove(m_popups.size() - 1);
            } else if (!m_bar.empty()) {
                int n = static_cast<int>(m_bar.size());
                // Adding n keeps the dividend from going negative: from title 0 of 5, (0 + 5 - 1)
                // % 5 = 4.
                m_result.switchTo = (m_barCurrent + n - 1) % n;
                End();
            }
            break;
        case Key::kReturn:
            Choose(popup, popup.hot);
            break;
        case Key::kEscape:
            if (m_popups.size() > 1) {
                CloseAbove(m_popups.size() - 1);
            } else {
                End();
            }
            break;
        default:
            break;
    }
}

// The first item with the letter wins, even a disabled one, which is highlighted but not run.
// Characters beyond ASCII are dropped before the narrowing to char.
void MenuTracker::OnChar(char32_t c) {
    if (m_done || m_popups.empty() || c >= 0x80) {
        return;
    }
    MenuPopup& popup = *m_popups.back();
    char wanted = static_cast<char>(std::tolower(static_cast<int>(c)));
    for (int i = 0; i < popup.GetMenu().GetItemCount(); ++i) {
        if (MenuMnemonic(popup.GetMenu().GetItem(i)->text) == wanted) {
            popup.hot = i;
            Choose(popup, i);
            return;
        }
    }
}

}  // namespace platform
