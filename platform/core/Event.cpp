/*
 * Maps ASCII letters of either case and digits to their key codes.
 */
#include "platform/core/Event.h"

namespace platform {

Key KeyFromChar(char c) {
    if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
    }
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return static_cast<Key>(c);
    }
    return Key::kNone;
}

}  // namespace platform
