// MenuTracker: runs an open popup menu (and its submenus) until the person chooses or leaves.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/draw/Geometry.h"
#include "platform/ui/Menu.h"

namespace platform {

class MenuPopup;

struct MenuTrackResult {
    int command = 0;    // the chosen command, 0 for none
    int switchTo = -1;  // the menu-bar menu to open instead (tracking from a menu bar)
};

// The popups take the mouse and the keys while open; the loop they run is modal, so timers
// and paints go on meanwhile. Disabled items and separators cannot be chosen.
class MenuTracker {
public:
    // Before a popup opens (update handlers set checks and enabling then).
    std::function<void(Menu&)> beforeOpen;
    // The person moved over an item (its command, 0 for none): the status-bar prompt.
    std::function<void(int)> hover;

    MenuTracker();
    ~MenuTracker();

    // Tracks from a menu bar: the screen rectangles of its titles and the one now open.
    void SetBar(std::vector<Rect> titles, int current);
    // Opens `menu` with its top-left corner at `screen` and runs it. With `selectFirst` the
    // first item is highlighted (opened from the keyboard).
    MenuTrackResult Track(Menu& menu, Point screen, bool selectFirst);

    // For the popup windows.
    void OnMouse(InputEvent::Kind kind, Point screen);
    void OnKey(Key key);
    void OnChar(char32_t c);
    // Closes the menus without a choice.
    void Cancel();

private:
    void Open(Menu& menu, Point screen, bool selectFirst);
    void CloseAbove(std::size_t depth);
    void End();
    void Choose(MenuPopup& popup, int index);
    MenuPopup* PopupAt(Point screen, std::size_t* depth);

    std::vector<std::unique_ptr<MenuPopup>> m_popups;
    std::vector<Rect> m_bar;
    int m_barCurrent = -1;
    MenuTrackResult m_result;
    bool m_done = false;
};

}  // namespace platform
