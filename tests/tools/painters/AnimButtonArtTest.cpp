// The animation dialog's button pictures as the build wrote them, read back as the editor
// reads them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "display/sheets/SheetLayout.h"
#include "display/surfaces/DibImage.h"

namespace {

// Turns a picture into a flat list of RGB values, row by row, so that whole pictures can be
// compared and kept in a set. The test loads three consecutive sheets for each glyph from the data
// folder, compares them in pairs, and collects every glyph's first state to catch repeats. It
// paints nothing, so the bitmaps must have been written beforehand.
std::vector<platform::Color> Pixels(const platform::Surface& s) {
    std::vector<platform::Color> pixels;
    for (int y = 0; y < s.GetSize().height; ++y) {
        for (int x = 0; x < s.GetSize().width; ++x) {
            pixels.push_back(s.GetPixel(x, y) & platform::kRgbMask);
        }
    }
    return pixels;
}

TEST(AnimButtonArt, SevenGlyphsOfOneSizeEachInThreeDifferentStates) {
    std::set<std::vector<platform::Color>> ups;
    for (int glyph = 0; glyph < 7; ++glyph) {
        std::vector<std::vector<platform::Color>> states;
        for (int state = 0; state < 3; ++state) {
            // The 21 sheets must follow one another in SheetId, three states to a glyph: glyph 2
            // in state 1 is seven after the first.
            const auto sheet =
                static_cast<SheetId>(static_cast<int>(SheetId::kAnimBeginU) + glyph * 3 + state);
            const std::string name = SheetFileName(sheet);
            const CDibImage image(std::string(SUITE_DATA_DIR) + "/" + name);
            ASSERT_FALSE(image.IsEmpty()) << name;
            const platform::Surface s = image.ToSurface();
            EXPECT_EQ(s.GetSize(), (platform::Size{28, 24})) << name;
            states.push_back(Pixels(s));
        }
        EXPECT_NE(states[0], states[1]) << "pressed differs, glyph " << glyph;
        EXPECT_NE(states[0], states[2]) << "focused differs, glyph " << glyph;
        EXPECT_NE(states[1], states[2]) << glyph;
        // The insert reports false when an equal picture is already in the set.
        EXPECT_TRUE(ups.insert(states[0]).second) << "glyph " << glyph << " repeats another";
    }
    EXPECT_EQ(SheetFileName(SheetId::kAnimBeginU), "Editor/BEGINU.bmp");
    EXPECT_EQ(SheetFileName(SheetId::kAnimEndF), "Editor/ENDF.bmp");
}

}  // namespace
