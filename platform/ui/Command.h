// CommandState: what update handlers say about a command before its menu item or button shows.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct CommandState {
    int id = 0;
    bool enabled = true;
    bool checked = false;
    std::optional<std::string> text;  // a new text for a menu item
};

}  // namespace platform
