// A menu item chosen from the keyboard, as a person does: F10 opens the menu bar's first menu,
// Right moves to the menu, Down to the item, Enter chooses it.
#pragma once

#include <string>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Event.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"

namespace menu_keys {

// The menu's title as the bar shows it: no "&".
inline std::string ShownTitle(const std::string& text) {
    std::string title;
    for (const char c : text) {
        if (c != '&') {
            title += c;
        }
    }
    return title;
}

// Chooses the item of `command` in the bar menu titled `title`; false when the bar has no such
// item (nothing is pressed then).
inline bool ChooseMenuItem(platform::HeadlessBackend& backend, platform::Application& app,
                           platform::Frame& frame, const std::string& title, int command) {
    platform::Menu* bar = frame.GetMenu();
    if (bar == nullptr) {
        return false;
    }
    for (int rights = 0; rights < bar->GetItemCount(); ++rights) {
        platform::MenuItem* menuTitle = bar->GetItem(rights);
        if (menuTitle == nullptr || !menuTitle->popup || ShownTitle(menuTitle->text) != title) {
            continue;
        }
        // Each menu opens on its first item; Down passes over separators.
        platform::Menu& menu = *menuTitle->popup;
        int downs = 0;
        for (int j = 0; j < menu.GetItemCount(); ++j) {
            const platform::MenuItem* item = menu.GetItem(j);
            if (item->command == command) {
                backend.AddStep([&backend, rights, downs] {
                    for (int n = 0; n < rights; ++n) {
                        backend.PressKey(platform::Key::kRight);
                    }
                    for (int n = 0; n < downs; ++n) {
                        backend.PressKey(platform::Key::kDown);
                    }
                    backend.PressKey(platform::Key::kReturn);
                });
                backend.PressKey(platform::Key::kF10);
                app.ProcessPending();
                return true;
            }
            downs += item->IsSeparator() ? 0 : 1;
        }
        return false;
    }
    return false;
}

}  // namespace menu_keys
