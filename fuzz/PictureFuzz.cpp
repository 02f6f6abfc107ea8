// Feeds a picture description and its bytes to the conversion into a surface, as the display's
// bitmap reader hands them over, then copies the picture about as the map display does: plain,
// colour-keyed and stretched, through a clip, and as an image list's cells.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Region.h"
#include "platform/draw/Surface.h"
#include "platform/ui/ImageList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform;
    FuzzFields f(data, size);
    PixelRows rows;
    rows.width = f.Signed(2);
    rows.height = f.Signed(2);
    static constexpr int kDepths[] = {1, 4, 8, 24, 32, 0, 16, 2};
    rows.bitsPerPixel = kDepths[f.Take(1) % 8];
    std::uint32_t stride = f.Take(4);
    // The top bit asks for a stride near the end of size_t, as a corrupt header might give.
    rows.stride = (stride & 0x80000000u) != 0 ? ~std::size_t{0} - (stride & 0xFFFF) : stride;
    rows.bottomUp = (f.Take(1) & 1) != 0;
    std::vector<Color> palette(f.Take(1) % 20);
    for (Color& c : palette) {
        c = f.Take(3);
    }
    rows.palette = palette;
    std::vector<std::uint8_t> bytes(f.Rest(), f.Rest() + f.RestSize());
    rows.data = bytes.data();
    rows.dataSize = bytes.size();
    Surface picture = Surface::FromPixels(rows);
    if (picture.IsEmpty()) {
        return 0;
    }
    if (picture.Width() != rows.width || picture.Height() != rows.height) {
        __builtin_trap();
    }
    picture.SetColorKey(picture.GetPixel(0, 0));
    Surface screen(40, 30, kWhite);
    Region clip = Region(Rect{2, 2, 30, 20}).Union(Rect{25, 15, 40, 30});
    screen.Blit({-3, -3, 37, 27}, picture, picture.Bounds(), BlitOptions{true, &clip});
    screen.BlitAt({5, 5}, picture, picture.Bounds());
    screen.Blit(screen.Bounds(), screen, {1, 1, 21, 16}, BlitOptions{true, nullptr});
    DrawContext dc(screen);
    dc.StretchBlt({-5, 3, 50, 17}, picture, picture.Bounds(), RasterOp::kOr);
    ImageList cells(picture, 1 + static_cast<int>(stride % 16), picture.GetPixel(0, 0));
    for (int i = -1; i <= cells.GetCount(); ++i) {
        cells.Draw(dc, i, {i * 3 - 10, i});
    }
    return 0;
}
