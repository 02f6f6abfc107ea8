// assetgen <folder> [--diagnostic | --preview]: draws the game's pictures into a game folder.
// assetgen <folder> --icons <out>: draws the programs' icons at the desktop's sizes as PNG files
// below <out>, in the icon theme's folders, for installing (the folder is not read).
#include <cstring>
#include <iostream>
#include <string>

#include "tools/AssetGenerator.h"
#include "tools/DesktopIcons.h"

int main(int argc, char** argv) {
    std::string folder;
    AssetMode mode = AssetMode::kArt;
    if (argc == 4 && std::strcmp(argv[2], "--icons") == 0) {
        const std::string error = WriteDesktopIcons(argv[3]);
        if (!error.empty()) {
            std::cerr << "assetgen: " << error << "\n";
            return 1;
        }
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--diagnostic") == 0) {
            mode = AssetMode::kDiagnostic;
        } else if (std::strcmp(argv[i], "--preview") == 0) {
            mode = AssetMode::kPreview;
        } else if (folder.empty() && argv[i][0] != '-') {
            folder = argv[i];
        } else {
            folder.clear();
            break;
        }
    }
    if (folder.empty()) {
        std::cerr << "usage: assetgen <folder> [--diagnostic | --preview]\n"
                     "       assetgen <folder> --icons <out>\n";
        return 2;
    }
    const std::string error = GenerateAssets(folder, mode);
    if (!error.empty()) {
        std::cerr << "assetgen: " << error << "\n";
        return 1;
    }
    return 0;
}
