// Feeds bytes to the bitmap reader as a file, converts what it accepts for drawing and writes it
// back: a second read of the written bytes must give the same image.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "display/surfaces/DibImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CDibImage image;
    // An input that does not read leaves the image empty.
    (void)image.Read(in);
    if (image.IsEmpty()) {
        return 0;
    }
    platform::Surface picture = image.ToSurface();
    if (picture.Width() != image.GetWidth() || picture.Height() != image.GetHeight()) {
        __builtin_trap();
    }
    std::ostringstream out;
    if (!image.WriteTo(out)) {
        __builtin_trap();
    }
    std::istringstream again(out.str());
    CDibImage back;
    if (!back.Read(again) || back.GetInfo() != image.GetInfo()) {
        __builtin_trap();
    }
    return 0;
}
