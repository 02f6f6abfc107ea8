#include "platform/testing/Screenshot.h"

#include <png.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Window.h"

namespace platform {

bool WritePng(const Surface& surface, const std::string& path, std::string* error) {
    auto fail = [&](const char* what) {
        if (error != nullptr) {
            *error = std::string(what) + ": " + path;
        }
        return false;
    };
    if (surface.IsEmpty()) {
        return fail("Nothing to write");
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return fail("Cannot create the file");
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        return fail("Cannot start the PNG writer");
    }
    const std::optional<Color> key = surface.GetColorKey();
    const int channels = key ? 4 : 3;
    std::vector<png_byte> row(static_cast<std::size_t>(surface.Width()) *
                              static_cast<std::size_t>(channels));
    // libpng reports errors by jumping back here; nothing with a destructor lives between.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return fail("Cannot write the file");
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.Width()),
                 static_cast<png_uint_32>(surface.Height()), 8,
                 key ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.Height(); ++y) {
        const Color* in = surface.Row(y);
        for (int x = 0; x < surface.Width(); ++x) {
            png_byte* out = &row[static_cast<std::size_t>(channels * x)];
            out[0] = static_cast<png_byte>(RedOf(in[x]));
            out[1] = static_cast<png_byte>(GreenOf(in[x]));
            out[2] = static_cast<png_byte>(BlueOf(in[x]));
            if (key) {
                out[3] = (in[x] & kRgbMask) == *key ? 0 : 255;
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0) {
        return fail("Cannot close the file");
    }
    return true;
}

bool SaveScreenshot(Application& app, const std::string& path, std::string* error) {
    app.ProcessPending();
    return WritePng(app.GetScreen(), path, error);
}

bool SaveWindowShot(Application& app, const Window& window, const std::string& path,
                    std::string* error) {
    app.ProcessPending();
    return WritePng(app.CaptureWindow(window), path, error);
}

}  // namespace platform
