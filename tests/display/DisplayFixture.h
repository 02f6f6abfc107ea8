// A started headless application with a frame to put display windows in, and a scratch
// picture folder for bitmaps a test writes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "display/sheets/PictureFolder.h"
#include "display/surfaces/DibImage.h"
#include "platform/core/Window.h"
#include "platform/draw/Surface.h"
#include "tests/engine/MapFixture.h"
#include "tests/platform/HeadlessFixture.h"

class DisplayTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        SetPictureFolder(fixture::ScratchFolder(std::string("display-") + test->name()));
        ASSERT_TRUE(m_frame.Create({"Frame", {0, 0, 640, 480}, platform::kStyleVisible}));
    }
    void TearDown() override { SetPictureFolder("."); }

    // Writes the picture as a 24-bit bitmap file under the picture folder.
    static void WritePicture(const std::string& name, const platform::Surface& picture) {
        const std::string path = PicturePath(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(CDibImage::FromSurface(picture).Write(path)) << path;
    }

    // A picture whose every pixel tells where it lies: (x, y, blue).
    static platform::Surface Gradient(int width, int height, int blue = 7) {
        platform::Surface s(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                s.SetPixel(x, y, platform::Rgb(x, y, blue));
            }
        }
        return s;
    }

    platform::Window m_frame;
};
