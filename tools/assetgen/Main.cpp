// assetgen <folder> [--diagnostic | --preview]: draws the game's pictures into a game folder.
#include <cstring>
#include <iostream>
#include <string>

#include "tools/AssetGenerator.h"

int main(int argc, char** argv) {
    std::string folder;
    AssetMode mode = AssetMode::kArt;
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
        std::cerr << "usage: assetgen <folder> [--diagnostic | --preview]\n";
        return 2;
    }
    const std::string error = GenerateAssets(folder, mode);
    if (!error.empty()) {
        std::cerr << "assetgen: " << error << "\n";
        return 1;
    }
    return 0;
}
