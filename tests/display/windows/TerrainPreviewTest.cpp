// Pictures to look at: a catalogue map of every terrain and hexside and the demo map, in the four
// views, summer and winter, written under <build>/preview/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/HexDirection.h"
#include "platform/testing/Screenshot.h"
#include "tests/display/TerrainFixture.h"

using namespace platform;

namespace {

// Every terrain, levels 0 to 6 with steps of one to four, each hexside feature on each side,
// a lake with shores and fords, a stream with bends and a creek joining it, crossings, and
// roads through forest, town and orchard.
void MakeCatalogue(CHexMap& map) {
    map.Reset();
    map.Resize(18, 14);
    auto hex = [&map](int c, int r) { return map.GetHexForEdit(c, r); };
    for (int c = 0; c < 18; ++c) {
        hex(c, 0)->m_terrain = c % 10;
        hex(c, 1)->m_terrain = (c + 5) % 10;
        static constexpr int kLevels[] = {0, 1, 2, 3, 4, 5, 6, 6, 2, 6, 1, 5, 0, 4, 0, 3, 1, 0};
        hex(c, 2)->m_elevation = kLevels[c];
        hex(c, 3)->m_elevation = kLevels[17 - c];
    }
    // One feature a row, one side a column.
    const int features[] = {kStream, kCreek, kFence, kStone, kEmbank, kTrail, kRoad};
    for (int f = 0; f < 7; ++f) {
        for (int c = 0; c < 6; ++c) {
            hex(c, 4 + f)->SetFeature(1 << c, features[f]);
        }
    }
    // A lake.
    for (int c = 8; c <= 12; ++c) {
        for (int r = 5; r <= 9; ++r) {
            if ((c + r) % 5 != 0) {
                hex(c, r)->m_terrain = kWater;
            }
        }
    }
    hex(7, 7)->m_terrain = kWater;
    hex(10, 4)->m_terrain = kWater;
    // A ford and a causeway.
    hex(9, 7)->SetFeature(CHexDirection::kTop | CHexDirection::kBottom, kTrail);
    hex(11, 6)->SetFeature(CHexDirection::kUpperLeft | CHexDirection::kLowerRight, kRoad);
    // A stream winding down the right, a creek joining it, a trail over the creek.
    const int stream[][3] = {{14, 4, 4 | 8},  {14, 5, 2 | 4}, {15, 6, 8 | 16}, {15, 7, 4},
                             {16, 8, 8 | 16}, {16, 9, 4 | 8}, {16, 10, 2}};
    for (const auto& s : stream) {
        hex(s[0], s[1])->SetFeature(s[2], kStream);
    }
    hex(13, 7)->SetFeature(CHexDirection::kLowerRight | CHexDirection::kBottom, kCreek);
    hex(13, 8)->SetFeature(CHexDirection::kUpperRight | CHexDirection::kLowerRight, kCreek);
    hex(13, 8)->SetFeature(CHexDirection::kUpperRight | CHexDirection::kLowerLeft, kTrail);
    // Roads and trails through the shaped pictures.
    const int shaped[] = {kForest, kForest, kTown, kTown, kOrchard, kOrchard, kForest, kTown};
    for (int c = 6; c < 14; ++c) {
        hex(c, 12)->m_terrain = shaped[c - 6];
        hex(c, 12)->SetFeature(CHexDirection::kUpperRight | CHexDirection::kLowerLeft |
                                   (c % 2 == 0 ? CHexDirection::kLowerRight : 0),
                               c % 3 == 0 ? kTrail : kRoad);
    }
    for (int c = 0; c < 6; ++c) {
        hex(c, 11)->m_terrain = kForest;
        hex(c, 11)->SetFeature(CHexDirection::kTop | CHexDirection::kBottom, kRoad);
        hex(c, 13)->m_terrain = kTown;
        hex(c, 13)->SetFeature(CHexDirection::kTop | CHexDirection::kUpperRight, kTrail);
    }
    map.MirrorHexsides();
}

}  // namespace

class TerrainPreviewTest : public TerrainTest {
protected:
    Size ScreenSize() const override { return {1024, 768}; }

    void Render(const std::string& name, bool labels) {
        const std::filesystem::path folder =
            std::filesystem::path(SUITE_DATA_DIR).parent_path() / "preview";
        std::filesystem::create_directories(folder);
        m_frame.Move({0, 0, 1024, 768});
        for (int mode = 0; mode < kViewModeCount; ++mode) {
            for (bool winter : {false, true}) {
                auto w = MakeWindow(1000, 740, mode);
                w->m_winter = winter;
                w->ToggleContours();
                w->ResetForScenario();
                w->MoveHotSpot(3, 3);
                if (labels) {
                    w->ShowLocations(true);
                }
                Pump();
                const std::string file =
                    name + "-" + std::to_string(mode) + (winter ? "-winter" : "-summer") + ".png";
                std::string error;
                EXPECT_TRUE(SaveWindowShot(App(), *w, (folder / file).string(), &error)) << error;
                // The top-left corner enlarged twice, to see the pieces meet.
                const Surface shot = App().CaptureWindow(*w);
                Surface zoom(960, 720);
                zoom.Blit({0, 0, 960, 720}, shot, {0, 0, 480, 360});
                EXPECT_TRUE(WritePng(zoom, (folder / ("zoom-" + file)).string(), &error)) << error;
            }
        }
    }
};

TEST_F(TerrainPreviewTest, Catalogue) {
    MakeCatalogue(m_map);
    Render("catalogue", false);
}

TEST_F(TerrainPreviewTest, DemoMap) {
    ASSERT_TRUE(m_map.ReadFile(SUITE_DATA_DIR, "main.map"));
    Render("demo", true);
}
