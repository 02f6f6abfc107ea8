// The programs' icons for a desktop: the generated icon pictures as PNG files in the icon theme's
// folders, for installing.
#pragma once

#include <string>

// Reads the large and small icon of the game and of the two editors from the generated game
// folder and writes them as "<out>/hicolor/32x32/apps/<program>.png" and ".../16x16/...", their
// corner colour transparent; "" or a message naming what failed.
std::string WriteDesktopIcons(const std::string& gameFolder, const std::string& out);
