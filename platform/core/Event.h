// The values that travel through the message queue: window handles, messages and input.
#pragma once

#include <cstdint>

#include "platform/draw/Geometry.h"

namespace platform {

// Names a window. Handles are never reused, so a stale handle never reaches another window.
struct WindowHandle {
    std::uint64_t value = 0;

    explicit operator bool() const { return value != 0; }
    friend bool operator==(const WindowHandle&, const WindowHandle&) = default;
};

// The state of Alt, Ctrl and Shift, or-ed.
enum Modifier : unsigned {
    kModShift = 1,
    kModCtrl = 2,
    kModAlt = 4,
};
using Modifiers = unsigned;

enum class MouseButton { kLeft, kRight, kMiddle };

// Buttons held, or-ed.
enum ButtonState : unsigned {
    kHeldLeft = 1,
    kHeldRight = 2,
    kHeldMiddle = 4,
};

// Keys. Letters and digits have their upper-case character's value.
enum class Key : int {
    kNone = 0,
    kBack = 8,
    kTab = 9,
    kReturn = 13,
    kShift = 16,
    kControl = 17,
    kAlt = 18,
    kPause = 19,
    kEscape = 27,
    kSpace = 32,
    kPageUp = 33,
    kPageDown = 34,
    kEnd = 35,
    kHome = 36,
    kLeft = 37,
    kUp = 38,
    kRight = 39,
    kDown = 40,
    kInsert = 45,
    kDelete = 46,
    k0 = '0',
    k9 = '9',
    kA = 'A',
    kZ = 'Z',
    kNumpad0 = 96,
    kNumpad9 = 105,
    kF1 = 112,
    kF4 = 115,
    kF10 = 121,
    kF12 = 123,
    kPlus = 187,
    kComma = 188,
    kMinus = 189,
    kPeriod = 190,
};

// The key of a letter or digit ('a' and 'A' both give Key::kA); kNone for other characters.
Key KeyFromChar(char c);

// A mouse event for a window, in its client coordinates.
struct MouseEvent {
    Point point;
    MouseButton button = MouseButton::kLeft;  // the button that changed (for presses)
    unsigned buttons = 0;                     // the buttons held after the event
    Modifiers modifiers = 0;
    int wheel = 0;  // wheel steps, positive away from the user
};

struct KeyEvent {
    Key key = Key::kNone;
    bool repeat = false;  // the key was already down (auto-repeat)
    Modifiers modifiers = 0;
};

struct CharEvent {
    char32_t character = 0;
    Modifiers modifiers = 0;
};

// Message ids below kMessageUser belong to the layer; programs number theirs from kMessageUser.
inline constexpr std::uint32_t kMessageClose = 0x10;     // asks the window to close (OnClose)
inline constexpr std::uint32_t kMessageCommand = 0x111;  // a command: first = its id
inline constexpr std::uint32_t kMessageUser = 0x400;

// A posted or sent message: an id and two values.
struct Message {
    std::uint32_t id = 0;
    std::int64_t first = 0;
    std::int64_t second = 0;
};

// Input as a backend makes it, in screen coordinates, before it is routed to a window.
struct InputEvent {
    enum class Kind {
        kMouseMove,
        kMouseDown,
        kMouseUp,
        kMouseWheel,
        kKeyDown,
        kKeyUp,
        kText,           // one typed character
        kCloseRequest,   // the person closed the screen window
        kScreenResized,  // the screen window took the size `size`
    };
    Kind kind = Kind::kMouseMove;
    Point point;
    Size size;
    MouseButton button = MouseButton::kLeft;
    int wheel = 0;
    Key key = Key::kNone;
    bool repeat = false;
    char32_t character = 0;
    Modifiers modifiers = 0;
    std::uint64_t time = 0;  // milliseconds on the layer's clock when the event was made
};

}  // namespace platform
