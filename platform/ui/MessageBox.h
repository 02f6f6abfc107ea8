// Message boxes: a text, an icon and a row of buttons; the answer is the button pressed.
#pragma once

#include <string_view>

namespace platform {

class Window;

// The buttons and the icon, or-ed.
enum MessageBoxType : unsigned {
    kMessageOk = 0,
    kMessageOkCancel = 1,
    kMessageYesNoCancel = 3,
    kMessageYesNo = 4,
    kMessageButtonsMask = 0xF,
    kMessageIconQuestion = 0x20,
    kMessageIconWarning = 0x30,
    kMessageIconMask = 0xF0,
};

// Shows the box modally over `owner` (none: over the main window) and answers kIdOk,
// kIdCancel, kIdYes or kIdNo. Escape answers Cancel where there is a Cancel button (OK in an
// OK-only box). An empty caption takes the main window's title. A test's answer hook
// (UiHooks::messageBox) answers without showing anything.
int ShowMessageBox(Window* owner, std::string_view text, std::string_view caption, unsigned type);

}  // namespace platform
