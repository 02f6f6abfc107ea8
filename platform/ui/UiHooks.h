// UiHooks: where headless tests step in: dialogs that open modally, and message-box answers.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

class Dialog;

struct UiHooks {
    // Runs inside a dialog's modal loop as soon as the dialog has opened.
    std::function<void(Dialog&)> dialogOpened;
    // Answers a message box (text, caption, type) without showing it; none shows it.
    std::function<std::optional<int>(const std::string&, const std::string&, unsigned)> messageBox;
};

// The process's hooks; empty unless a test installs some.
UiHooks& GetUiHooks();

}  // namespace platform
