// The programs' desktop icons: drawn at every size of the icon theme, the small ones the same
// pictures as the programs' own icons, the large ones drawn anew rather than enlarged.
#include "tools/DesktopIcons.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "display/sheets/SheetLayout.h"
#include "display/surfaces/DibImage.h"
#include "platform/testing/Screenshot.h"
#include "tools/AssetRegistry.h"

using platform::Surface;

namespace {

// The share of the picture's pixels that are not its corner's key.
double DrawnShare(const Surface& s) {
    // The corner has to be background. If art reached it, its colour would be taken for the key
    // and the share would come out wrong.
    const platform::Color key = s.GetPixel(0, 0) & platform::kRgbMask;
    int drawn = 0;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            drawn += (s.GetPixel(x, y) & platform::kRgbMask) != key ? 1 : 0;
        }
    }
    // The cast comes before the division, since whole-number division would give 0 for any picture
    // not completely drawn.
    return static_cast<double>(drawn) / (s.Width() * s.Height());
}

// `small` made `factor` times larger pixel by pixel.
Surface Enlarged(const Surface& small, int factor) {
    Surface out(small.Width() * factor, small.Height() * factor);
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            // Dividing by the factor repeats each source pixel in a square block: with factor 2,
            // columns 0 and 1 read source column 0, and columns 2 and 3 read column 1.
            out.SetPixel(x, y, small.GetPixel(x / factor, y / factor));
        }
    }
    return out;
}

}  // namespace

TEST(DesktopIcons, EveryProgramsIconIsWrittenAtEverySizeOfTheTheme) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const std::filesystem::path out =
        std::filesystem::path(::testing::TempDir()) / ("icons-" + std::to_string(::getpid()));
    // Files left by an earlier process with the same id could hide an icon that was not written
    // this time.
    std::filesystem::remove_all(out);
    ASSERT_EQ(WriteDesktopIcons(out.string()), "");
    for (const char* program : {"vondra", "scenedit", "campedit"}) {
        for (const int size : kDesktopIconSizes) {
            const std::string side = std::to_string(size);
            // This is the icon theme's folder layout, for example hicolor/32x32/apps/vondra.png.
            const std::filesystem::path file =
                out / "hicolor" / (side + "x" + side) / "apps" / (std::string(program) + ".png");
            std::string error;
            const Surface read = platform::ReadPng(file.string(), &error);
            EXPECT_EQ(read.GetSize(), (platform::Size{size, size})) << file << " " << error;
        }
    }
    std::filesystem::remove_all(out);
}

TEST(DesktopIcons, SmallIconsAreTheProgramsOwnAndLargeOnesAreDrawnNotEnlarged) {
    // Each program has its 16 pixel bitmap first and its 32 pixel one second.
    const std::map<std::string, std::pair<std::string, std::string>> own = {
        {"vondra", {"ProgramIconSm.bmp", "ProgramIconLg.bmp"}},
        {"scenedit",
         {SheetFileName(SheetId::kScenarioIconSm), SheetFileName(SheetId::kScenarioIconLg)}},
        {"campedit",
         {SheetFileName(SheetId::kCampeditIconSm), SheetFileName(SheetId::kCampeditIconLg)}},
    };
    // With the lookup by at(), which throws for an unknown name, this makes a program added on one
    // side only show up as a failure.
    ASSERT_EQ(DesktopIcons().size(), own.size());
    for (const DesktopIcon& icon : DesktopIcons()) {
        SCOPED_TRACE(icon.program);
        const auto& [small, large] = own.at(icon.program);
        const std::string folder = SUITE_DATA_DIR;
        // At 16 and 32 the painter must match the program's bitmap pixel for pixel; only the
        // larger sizes may differ in detail.
        EXPECT_TRUE(icon.paint(16).SamePixels(CDibImage(folder + "/" + small).ToSurface()));
        const Surface at32 = icon.paint(32);
        EXPECT_TRUE(at32.SamePixels(CDibImage(folder + "/" + large).ToSurface()));
        for (const int size : {64, 128, 256}) {
            SCOPED_TRACE(size);
            const Surface drawn = icon.paint(size);
            ASSERT_EQ(drawn.GetSize(), (platform::Size{size, size}));
            EXPECT_EQ(drawn.GetPixel(0, 0) & platform::kRgbMask, kSheetKey);
            // The factors are 2, 4 and 8, all whole, so the enlarged copy has exactly the size of
            // the drawn icon and a difference must lie in the pixels.
            EXPECT_FALSE(drawn.SamePixels(Enlarged(at32, size / 32)));
            // The same design: it covers about as much of its square.
            EXPECT_NEAR(DrawnShare(drawn), DrawnShare(at32), 0.08);
        }
    }
}
