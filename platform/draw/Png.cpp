/*
 * Converts between a Surface and an 8-bit PNG file through libpng, one row at a time. Both
 * directions open a file, create libpng's two structures, move the rows through a single reusable
 * buffer and release everything before returning. The colour key decides the written format: a
 * keyed surface gets a fourth, alpha byte per pixel. On reading, the header is checked before any
 * pixel memory is allocated, and alpha is discarded. libpng reports errors by long jumps, so the
 * buffers that need destructors are made outside the stretch of code a jump can skip.
 */
#include "platform/draw/Png.h"

#include <png.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <vector>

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
    // Opening with "wb" empties a file that already exists, so a later failure does not bring the
    // old contents back.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return fail("Cannot create the file");
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        // png may be null here as well; libpng's destroy call accepts a pointer to a null
        // structure.
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        return fail("Cannot start the PNG writer");
    }
    const std::optional<Color> key = surface.GetColorKey();
    const int channels = key ? 4 : 3;
    // One row, reused for the whole picture: 10 pixels take 40 bytes with a key and 30 without.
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
                // Only the RGB bits are compared, so the remaining bits of a pixel have no say in
                // its transparency.
                out[3] = (in[x] & kRgbMask) == *key ? 0 : 255;
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, so a full disk can first show up as a failed
    // close.
    if (std::fclose(file) != 0) {
        return fail("Cannot close the file");
    }
    return true;
}

namespace {

// libpng reports read errors by jumping back into the function that set the jump point; these two
// keep every C++ object in their caller, so that a jump skips no destructor and finds no object
// changed behind the compiler's back.
// The reason goes to the caller's message, not to the error stream.
[[noreturn]] void QuietError(png_structp png, png_const_charp) {
    // The value 1 makes setjmp return non-zero, which its callers take as failure. libpng requires
    // that an error handler does not return.
    png_longjmp(png, 1);
}
void QuietWarning(png_structp, png_const_charp) {}

// False stands both for a libpng error and for a valid PNG of another kind. The jump point is
// usable only while this function runs, so ReadPngRows sets its own.
bool ReadPngHeader(png_structp png, png_infop info, std::FILE* file, png_uint_32& width,
                   png_uint_32& height, int& type) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    type = png_get_color_type(png, info);
    // With these limits no libpng conversion is needed: a row arrives in one pass with exactly
    // three or four bytes per pixel.
    return png_get_bit_depth(png, info) == 8 &&
           png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
           (type == PNG_COLOR_TYPE_RGB || type == PNG_COLOR_TYPE_RGB_ALPHA);
}

// `row` must hold the picture's width times `channels` bytes; the caller owns it. After a failure
// the picture may be partly filled.
bool ReadPngRows(png_structp png, Surface& picture, png_byte* row, int channels) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    for (int y = 0; y < picture.Height(); ++y) {
        png_read_row(png, row, nullptr);
        Color* out = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            // A fourth byte is stepped over but not used, so a transparent pixel keeps its stored
            // RGB.
            const png_byte* in = row + static_cast<std::ptrdiff_t>(channels) * x;
            out[x] = Rgb(in[0], in[1], in[2]);
        }
    }
    return true;
}

}  // namespace

Surface ReadPng(const std::string& path, std::string* error) {
    auto fail = [&](const char* what) {
        if (error != nullptr) {
            *error = std::string(what) + ": " + path;
        }
        return Surface();
    };
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return fail("Cannot open the file");
    }
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // Call this once on each path after the file is open; it releases libpng's structures and the
    // file together.
    auto close = [&] {
        png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        std::fclose(file);
    };
    if (info == nullptr) {
        close();
        return fail("Cannot start the PNG reader");
    }
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int type = 0;
    if (!ReadPngHeader(png, info, file, width, height, type)) {
        close();
        return fail("Not an 8-bit RGB PNG picture");
    }
    // The header's sizes are unsigned and may not fit an int. Cutting them to one above the limit
    // keeps an oversized side oversized, so Surface refuses it and stays empty.
    Surface picture(static_cast<int>(std::min<png_uint_32>(width, Surface::kMaxSide + 1)),
                    static_cast<int>(std::min<png_uint_32>(height, Surface::kMaxSide + 1)));
    if (picture.IsEmpty()) {
        close();
        return fail("Picture too large");
    }
    const int channels = type == PNG_COLOR_TYPE_RGB ? 3 : 4;
    std::vector<png_byte> row(static_cast<std::size_t>(width) * static_cast<std::size_t>(channels));
    // The result is kept until after the clean-up, so success and failure release the same things.
    const bool read = ReadPngRows(png, picture, row.data(), channels);
    close();
    if (!read) {
        return fail("Cannot read the file");
    }
    return picture;
}

}  // namespace platform
