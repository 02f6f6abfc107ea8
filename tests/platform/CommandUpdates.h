// Whether a frame's update handlers answer for every command of a menu bar and of its toolbars:
// a command no layer answers for is one whose number the menu or toolbar and the handlers do
// not share.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/ui/Command.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"

namespace command_updates {

// The commands of the menu's items and of its submenus', in menu order.
inline void CollectCommands(platform::Menu& menu, std::vector<int>& commands) {
    for (int i = 0; i < menu.GetItemCount(); ++i) {
        if (platform::Menu* popup = menu.GetSubMenu(i)) {
            CollectCommands(*popup, commands);
        } else if (!menu.GetItem(i)->IsSeparator()) {
            commands.push_back(menu.GetItem(i)->command);
        }
    }
}

// The commands among `commands` (0 is a separator, skipped) for which the frame's update
// handlers answer nothing.
inline std::vector<int> Unanswered(platform::Frame& frame, std::span<const int> commands) {
    std::vector<int> unanswered;
    for (const int command : commands) {
        platform::CommandState state{command, true, false, std::nullopt};
        if (command != 0 && !frame.OnUpdateCommand(state)) {
            unanswered.push_back(command);
        }
    }
    return unanswered;
}

// The same for every item of the menu and its submenus.
inline std::vector<int> UnansweredInMenu(platform::Frame& frame, platform::Menu& menu) {
    std::vector<int> commands;
    CollectCommands(menu, commands);
    return Unanswered(frame, commands);
}

}  // namespace command_updates
