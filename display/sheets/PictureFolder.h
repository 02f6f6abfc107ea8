// The folder that pictures are opened from: "." (the game folder) unless tests or tools set one.
#pragma once

#include <string>
#include <utility>

// The folder every picture name is taken relative to.
inline std::string& PictureFolderSetting() {
    static std::string folder = ".";
    return folder;
}

// Pictures are looked up under `folder` from now on.
inline void SetPictureFolder(std::string folder) {
    PictureFolderSetting() = std::move(folder);
}

// The path of a picture named relative to the game folder ("Map/2DGround100.bmp").
inline std::string PicturePath(const std::string& name) {
    return PictureFolderSetting() + "/" + name;
}
