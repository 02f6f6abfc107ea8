// The programs' icons for a desktop: each registered icon painted at every size a desktop's menus,
// panels and docks ask for, as PNG files in the icon theme's folders, for installing.
#pragma once

#include <array>
#include <string>

// The sizes of the icon theme's folders the icons are drawn for.
inline constexpr std::array<int, 6> kDesktopIconSizes = {16, 32, 48, 64, 128, 256};

// Writes "<out>/hicolor/<n>x<n>/apps/<program>.png" for every registered program and size, the
// corner colour transparent; "" or a message naming what failed.
std::string WriteDesktopIcons(const std::string& out);
