/*
 * Handles a frame's menu bar, its keyboard commands and the placing of its bars. Mouse clicks and
 * menu keys lead to OpenBarMenu, which runs a MenuTracker and then passes the chosen command to
 * ExecuteCommand; accelerators reach the same call directly. TitleRects is the one source of title
 * positions for painting, hit testing and tracking. Since a menu or command may destroy the window
 * or replace the menu, the window handle is compared after tracking and old menus are held until
 * the last tracker ends.
 */
#include "platform/ui/Frame.h"

#include <cctype>

#include "platform/core/Application.h"
#include "platform/draw/Bevel.h"
#include "platform/draw/Font.h"
#include "platform/ui/MenuTracker.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Toolbar.h"

namespace platform {

bool Frame::CreateFrame(const std::string& title, const Rect& rect) {
    // The program's first frame names the screen window at once: its creation may show dialogs
    // long before it becomes the main window, and the window is looked for by its name.
    Application* app = Application::Current();
    if (app != nullptr && app->IsStarted() && app->GetMainWindow() == nullptr) {
        app->GetBackend().SetTitle(title);
    }
    return Create({title, rect, kStyleCaption | kStyleFrame | kStyleCloseBox, nullptr, 0});
}

// The backend is told only while this frame is the main window; otherwise the icons are just kept.
// An empty large icon leaves the screen window's icon as it was.
void Frame::SetIcons(const Surface& large, const Surface& small) {
    m_largeIcon = large;
    m_smallIcon = small;
    InvalidateFrame();
    Application* app = Application::Current();
    if (app != nullptr && IsCreated() && app->GetMainWindow() == this && !m_largeIcon.IsEmpty()) {
        app->GetBackend().SetIcon(m_largeIcon);
    }
}

const Surface* Frame::GetLargeIcon() const {
    return m_largeIcon.IsEmpty() ? nullptr : &m_largeIcon;
}

const Surface* Frame::GetSmallIcon() const {
    return m_smallIcon.IsEmpty() ? nullptr : &m_smallIcon;
}

void Frame::SetMenu(std::unique_ptr<Menu> menu) {
    if (m_tracking > 0 && m_menu) {
        // An open popup may belong to the old menu: it is freed once the menus have closed.
        m_retired.push_back(std::move(m_menu));
    }
    m_menu = std::move(menu);
    SetMenuBarHeight(m_menu ? kMenuBarHeight : 0);
    InvalidateFrame();
}

// An unknown name leaves the table loaded before in force. The frame keeps its own copy of the
// table.
bool Frame::LoadAccelerators(std::string_view name) {
    const AcceleratorTable* table = Resources::Get().FindAccelerators(name);
    if (table == nullptr) {
        return false;
    }
    m_accelerators = *table;
    return true;
}

// Bars that are missing, not created or hidden take no room. With a client height of 200, a
// toolbar of 28 and a status bar of 20, the free area runs from 28 to 180.
Rect Frame::RecalcLayout() {
    Rect client = GetClientRect();
    Rect free = client;
    if (m_toolbar != nullptr && m_toolbar->IsCreated() && m_toolbar->IsShown()) {
        int h = m_toolbar->GetHeight();
        m_toolbar->Move({client.left, client.top, client.right, client.top + h});
        free.top += h;
    }
    if (m_statusBar != nullptr && m_statusBar->IsCreated() && m_statusBar->IsShown()) {
        int h = m_statusBar->GetHeight();
        m_statusBar->Move({client.left, client.bottom - h, client.right, client.bottom});
        free.bottom -= h;
    }
    // In a client area lower than its bars the free area becomes empty rather than upside down.
    if (free.bottom < free.top) {
        free.bottom = free.top;
    }
    return free;
}

void Frame::OnSize(Size client) {
    (void)client;
    RecalcLayout();
}

// Answers one rectangle for each menu item, separators included, so an item's index is also its
// rectangle's index; PaintMenuBar and OpenBarMenu rely on that. Without a menu the result is
// empty.
std::vector<Rect> Frame::TitleRects() const {
    std::vector<Rect> out;
    if (!m_menu) {
        return out;
    }
    // The bar comes in screen coordinates; taking off the window's origin makes it relative to the
    // window.
    Rect bar = GetMenuBarScreenRect().Offset(-GetWindowRect().left, -GetWindowRect().top);
    Font font;
    int x = bar.left + 2;
    for (int i = 0; i < m_menu->GetItemCount(); ++i) {
        std::string label = MenuLabel(m_menu->GetItem(i)->text);
        std::string plain;
        for (std::size_t k = 0; k < label.size(); ++k) {
            // The mnemonic mark is not drawn and must not be measured: "&File" counts as "File",
            // and "&&" as one "&".
            if (label[k] == '&' && k + 1 < label.size()) {
                ++k;
            }
            plain.push_back(label[k]);
        }
        // The 14 extra pixels are the room around the text, and each title starts where the one
        // before ends.
        int w = font.TextWidth(plain) + 14;
        out.push_back({x, bar.top + 1, x + w, bar.bottom - 1});
        x += w;
    }
    return out;
}

void Frame::PaintMenuBar(DrawContext& dc, const Rect& r) {
    dc.FillRect(r, GetSystemColor(SystemColor::kFace));
    if (!m_menu) {
        return;
    }
    Font font;
    dc.SetFont(font);
    dc.SetBackgroundMode(BackgroundMode::kTransparent);
    std::vector<Rect> titles = TitleRects();
    for (int i = 0; i < m_menu->GetItemCount(); ++i) {
        MenuItem& item = *m_menu->GetItem(i);
        Rect t = titles[static_cast<std::size_t>(i)];
        bool open = i == m_openTitle;
        if (open) {
            DrawBevel(dc, t, BevelKind::kSunkenThin);
        }
        dc.SetTextColor(
            GetSystemColor(item.enabled ? SystemColor::kWindowText : SystemColor::kGrayText));
        // The open title's text moves by one pixel right and down, to go with the sunken bevel.
        dc.DrawText(open ? t.Offset(1, 1) : t, MenuLabel(item.text),
                    kTextCenter | kTextVCenter | kTextSingleLine | kTextMnemonic);
    }
}

// Changes the items of this menu only. A submenu is skipped here and gets its own pass through
// beforeOpen when it is opened.
void Frame::RunUpdates(Menu& menu) {
    for (int i = 0; i < menu.GetItemCount(); ++i) {
        MenuItem& item = *menu.GetItem(i);
        if (item.IsSeparator() || item.popup) {
            continue;
        }
        // The state starts with the item's present values, so a handler that sets only the check
        // keeps the enabling. Nothing is copied back when no handler answers true.
        CommandState state{item.command, item.enabled, item.checked, std::nullopt};
        if (OnUpdateCommand(state)) {
            item.enabled = state.enabled;
            item.checked = state.checked;
            if (state.text) {
                item.text = *state.text;
            }
        }
    }
}

// The callbacks hold a plain pointer to this frame, so the tracker must not outlive it; both
// callers use a local one.
void Frame::PrepareTracker(MenuTracker& tracker) {
    tracker.beforeOpen = [this](Menu& m) { RunUpdates(m); };
    tracker.hover = [this](int command) {
        if (command > 0) {
            ShowStatusPrompt(command);
        } else {
            RestoreStatusText();
        }
    };
}

MenuTrackResult Frame::Track(MenuTracker& tracker, Menu& menu, Point screen, bool keyboard) {
    // A count, not a flag, since one tracker may start while another runs. Replaced menus are
    // freed only when the outermost is done, because an outer popup may still use them.
    ++m_tracking;
    MenuTrackResult result = tracker.Track(menu, screen, keyboard);
    if (--m_tracking == 0) {
        m_retired.clear();
    }
    return result;
}

// Each round of the loop opens one title; moving to a neighbour ends the tracker and starts
// another round. The conditions are tested anew each time because update handlers may have
// replaced the menu or destroyed the window. An index out of range does nothing.
void Frame::OpenBarMenu(int index, bool keyboard) {
    WindowHandle self = GetHandle();
    while (m_menu && index >= 0 && index < m_menu->GetItemCount() && GetHandle() == self) {
        Menu* popup = m_menu->GetSubMenu(index);
        // A disabled title also comes here, and then neither opens nor runs anything.
        if (popup == nullptr || !m_menu->GetItem(index)->enabled) {
            // A title without a popup is a command of its own.
            int command = m_menu->GetItem(index)->command;
            if (command != 0 && m_menu->GetItem(index)->enabled) {
                ExecuteCommand(command);
            }
            return;
        }
        std::vector<Rect> titles = TitleRects();
        Point origin = GetWindowRect().TopLeft();
        for (Rect& t : titles) {
            // The tracker works with screen points, while TitleRects answers window coordinates.
            t = t.Offset(origin);
        }
        m_openTitle = index;
        InvalidateFrame();
        // Painted at once so that the title looks pressed before the tracker takes over.
        UpdateNow();
        MenuTracker tracker;
        PrepareTracker(tracker);
        tracker.SetBar(titles, index);
        MenuTrackResult result = Track(tracker, *popup,
                                       {titles[static_cast<std::size_t>(index)].left,
                                        titles[static_cast<std::size_t>(index)].bottom},
                                       keyboard);
        // The window was destroyed while the menu was open, so neither its state nor the chosen
        // command is touched any more.
        if (GetHandle() != self) {
            return;
        }
        // The title is released before the command runs, because a command may open a dialog or
        // close the window.
        m_openTitle = -1;
        InvalidateFrame();
        if (result.switchTo >= 0) {
            index = result.switchTo;
            continue;
        }
        if (result.command != 0) {
            ExecuteCommand(result.command);
        }
        return;
    }
}

// A click on the bar beside the titles does nothing.
void Frame::OnFrameDown(HitArea area, Point screen) {
    if (area != HitArea::kMenuBar) {
        return;
    }
    std::vector<Rect> titles = TitleRects();
    Point origin = GetWindowRect().TopLeft();
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (titles[i].Offset(origin).Contains(screen)) {
            OpenBarMenu(static_cast<int>(i), false);
            return;
        }
    }
}

int Frame::TrackPopupMenu(Menu& menu, Point screen) {
    MenuTracker tracker;
    PrepareTracker(tracker);
    WindowHandle self = GetHandle();
    MenuTrackResult result = Track(tracker, menu, screen, false);
    // The command does not run if the window went away meanwhile, but it is still answered to the
    // caller.
    if (result.command != 0 && GetHandle() == self) {
        ExecuteCommand(result.command);
    }
    return result.command;
}

void Frame::ShowStatusPrompt(int command) {
    if (m_statusBar == nullptr || !m_statusBar->IsCreated()) {
        return;
    }
    // Only the first prompt saves the pane's text. Moving on to a second item would otherwise save
    // the first item's prompt, and RestoreStatusText would bring that back.
    if (!m_savedStatus) {
        m_savedStatus = m_statusBar->GetPaneText(0);
    }
    m_statusBar->SetPaneText(0, Resources::Get().GetStatusPrompt(command));
}

void Frame::RestoreStatusText() {
    if (m_savedStatus && m_statusBar != nullptr && m_statusBar->IsCreated()) {
        m_statusBar->SetPaneText(0, *m_savedStatus);
    }
    // Dropped even if the bar is gone, so that the next prompt saves the text of its own time.
    m_savedStatus.reset();
}

// Answering true means the key is used up. Accelerators come first, so one on F10 or Alt with a
// letter wins over the menu bar.
bool Frame::OnPreviewKey(const KeyEvent& e, Window& target) {
    // A key typed into a dialog the frame owns is that dialog's: a letter meant for its edit box
    // must not give an order.
    Application* app = Application::Current();
    if (app == nullptr || app->GetModalDepth() > 0 || target.GetTopLevel() != this) {
        return false;
    }
    // Other modifier bits are masked out so that they can't spoil the exact comparisons below.
    Modifiers mods = e.modifiers & (kModShift | kModCtrl | kModAlt);
    if (m_accelerators) {
        if (int command = m_accelerators->Find(e.key, mods)) {
            // The command starts as enabled, so one without an update handler still runs.
            CommandState state{command, true, false, std::nullopt};
            OnUpdateCommand(state);
            if (state.enabled) {
                ExecuteCommand(command);
            }
            // The key is used up even when the command is disabled, so it does not reach the
            // focused control as input.
            return true;
        }
    }
    if (m_menu && e.key == Key::kF10 && mods == 0) {
        OpenBarMenu(0, true);
        return true;
    }
    if (m_menu && mods == kModAlt) {
        int code = static_cast<int>(e.key);
        if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
            // The key codes compared here are upper-case letters or digits and the mnemonic is
            // compared in lower case: Alt+F gives 'F', then 'f', which fits "&File".
            char letter = static_cast<char>(std::tolower(code));
            for (int i = 0; i < m_menu->GetItemCount(); ++i) {
                if (MenuMnemonic(m_menu->GetItem(i)->text) == letter) {
                    OpenBarMenu(i, true);
                    return true;
                }
            }
        }
    }
    return false;
}

void Frame::OnIdleUpdate() {
    if (m_toolbar != nullptr && m_toolbar->IsCreated()) {
        m_toolbar->UpdateStates();
    }
}

}  // namespace platform
