// The one message box of the display's surface failures.
#pragma once

#include <string_view>

#include "platform/ui/MessageBox.h"

// Shows `text` with an OK button under the caption "Direct Draw Message".
inline void ShowSurfaceFailure(std::string_view text) {
    platform::ShowMessageBox(nullptr, text, "Direct Draw Message", platform::kMessageOk);
}
