// Pictures that tests write under <build>/preview/ for people to look at, and the measures that
// keep them honest: a blank picture, or one that stays the same whatever it was asked to show,
// fails its test instead of being written.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unordered_set>

#include "platform/draw/Png.h"
#include "platform/draw/Surface.h"

namespace preview {

// <build>/preview, made when missing.
inline std::filesystem::path Folder() {
    std::filesystem::path folder = std::filesystem::path(SUITE_DATA_DIR).parent_path() / "preview";
    std::filesystem::create_directories(folder);
    return folder;
}

// How many distinct RGB colours the picture holds.
inline int ColourCount(const platform::Surface& picture) {
    std::unordered_set<platform::Color> colours;
    for (int y = 0; y < picture.Height(); ++y) {
        const platform::Color* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            colours.insert(row[x] & platform::kRgbMask);
        }
    }
    return static_cast<int>(colours.size());
}

// How many pixels of `rect` differ between the two pictures; every pixel when the sizes differ.
inline int DifferingPixels(const platform::Surface& a, const platform::Surface& b,
                           platform::Rect rect) {
    if (a.GetSize() != b.GetSize()) {
        return rect.Width() * rect.Height();
    }
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            count +=
                (a.GetPixel(x, y) & platform::kRgbMask) != (b.GetPixel(x, y) & platform::kRgbMask);
        }
    }
    return count;
}
inline int DifferingPixels(const platform::Surface& a, const platform::Surface& b) {
    return DifferingPixels(a, b, a.Bounds());
}

// Writes the picture under Folder() and reads it back: the file holds what was drawn.
inline void Write(const platform::Surface& picture, const std::string& name) {
    const std::string path = (Folder() / name).string();
    std::string error;
    ASSERT_TRUE(platform::WritePng(picture, path, &error)) << error;
    EXPECT_TRUE(platform::ReadPng(path, &error).SamePixels(picture)) << name << " " << error;
}

}  // namespace preview
