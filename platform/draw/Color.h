// Colours: one 32-bit XRGB value per pixel everywhere (blue in the low byte, the top byte unused).
#pragma once

#include <cstdint>

namespace platform {

using Color = std::uint32_t;

// The bits of a pixel that carry colour; the top byte is ignored by every comparison.
inline constexpr Color kRgbMask = 0x00FFFFFF;

inline constexpr Color Rgb(int red, int green, int blue) {
    return (static_cast<Color>(red & 0xFF) << 16) | (static_cast<Color>(green & 0xFF) << 8) |
           static_cast<Color>(blue & 0xFF);
}
inline constexpr int RedOf(Color c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
inline constexpr int GreenOf(Color c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
inline constexpr int BlueOf(Color c) {
    return static_cast<int>(c & 0xFF);
}

inline constexpr Color kBlack = Rgb(0, 0, 0);
inline constexpr Color kWhite = Rgb(255, 255, 255);

// The colours of the classic desktop look, the same under every backend.
enum class SystemColor {
    kFace,                 // grey face of buttons, dialogs and bars
    kLight,                // inner light edge of a raised bevel
    kHighlight,            // outer light edge of a raised bevel
    kShadow,               // inner dark edge
    kDarkShadow,           // outer dark edge
    kWindow,               // background of edit boxes and lists
    kWindowText,           // text on kWindow and kFace
    kGrayText,             // disabled text
    kSelection,            // background of selected items
    kSelectionText,        // text of selected items
    kCaption,              // caption bar of the active window
    kCaptionText,          // caption text of the active window
    kInactiveCaption,      // caption bar of other windows
    kInactiveCaptionText,  // their caption text
    kDesktop,              // the screen behind all windows
    kInfoBackground,       // tooltips
    kScrollTrack,          // the track of a scroll bar
};

// The fixed value of a system colour.
Color GetSystemColor(SystemColor which);

}  // namespace platform
