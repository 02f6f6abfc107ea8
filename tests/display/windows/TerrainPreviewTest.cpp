// Pictures to look at: a catalogue map of every terrain and hexside and the demo map, in the four
// views, summer and winter, written under <build>/preview/. Each is checked first: the views and
// the seasons differ, and the catalogue's lake is water in summer and ice in winter.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/HexDirection.h"
#include "platform/draw/Png.h"
#include "tests/display/PreviewPictures.h"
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

    // Writes every view in both seasons, each with its top-left corner enlarged twice to see the
    // pieces meet, and checks what any picture of a map must show. With `probe` on the map, the
    // colour at its centre in every view and season goes to `probes`.
    void Render(const std::string& name, bool labels, CHexLocation probe = {-1, -1},
                std::array<std::array<Color, 2>, kViewModeCount>* probes = nullptr) {
        // Every view, summer [0] and winter [1].
        std::array<std::array<Surface, 2>, kViewModeCount> views;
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
                const Surface shot = App().CaptureWindow(*w);
                preview::Write(shot, file);
                Surface zoom(960, 720);
                zoom.Blit({0, 0, 960, 720}, shot, {0, 0, 480, 360});
                std::string error;
                EXPECT_TRUE(WritePng(zoom, (preview::Folder() / ("zoom-" + file)).string(), &error))
                    << error;
                if (probes != nullptr) {
                    const Point at = w->GetHexCenter(probe.m_column, probe.m_row);
                    const Point offset = w->GetScrollOffset();
                    (*probes)[mode][winter ? 1 : 0] =
                        shot.GetPixel(at.x - offset.x, at.y - offset.y);
                }
                views[mode][winter ? 1 : 0] = shot;
            }
        }
        for (int mode = 0; mode < kViewModeCount; ++mode) {
            for (int season = 0; season < 2; ++season) {
                EXPECT_GT(preview::ColourCount(views[mode][season]), 32)
                    << name << " view " << mode << " season " << season;
            }
            // Winter has sheets of its own.
            EXPECT_GT(preview::DifferingPixels(views[mode][0], views[mode][1]),
                      views[mode][0].Width() * 10)
                << name << " view " << mode << ": winter looks like summer";
            for (int other = mode + 1; other < kViewModeCount; ++other) {
                EXPECT_GT(preview::DifferingPixels(views[mode][0], views[other][0]),
                          views[mode][0].Width() * 10)
                    << name << " views " << mode << " and " << other;
            }
        }
    }
};

TEST_F(TerrainPreviewTest, Catalogue) {
    MakeCatalogue(m_map);
    // A hex of the lake that every view shows.
    const CHexLocation lake{7, 7};
    ASSERT_EQ(m_map.GetTerrain(lake.m_column, lake.m_row), kWater);
    std::array<std::array<Color, 2>, kViewModeCount> probes{};
    Render("catalogue", false, lake, &probes);
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        const Color water = probes[mode][0];
        const Color ice = probes[mode][1];
        EXPECT_GT(BlueOf(water), RedOf(water) + 32) << "view " << mode << ": summer water";
        // Ice is pale: every channel high, and blue no longer far ahead of red.
        EXPECT_GT(RedOf(ice), 150) << "view " << mode << ": winter ice";
        EXPECT_LT(BlueOf(ice) - RedOf(ice), BlueOf(water) - RedOf(water))
            << "view " << mode << ": winter ice";
    }
}

TEST_F(TerrainPreviewTest, DemoMap) {
    ASSERT_TRUE(m_map.ReadFile(SUITE_DATA_DIR, "main.map"));
    Render("demo", true);
}
