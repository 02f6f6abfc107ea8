// CDibImage: a device-independent bitmap held in memory, with the reader and writer of bitmap
// files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/draw/Color.h"
#include "platform/draw/Surface.h"

// Entries of the full colour table of a depth: 1 -> 2, 4 -> 16, 8 -> 256, others 0.
int DibColorCount(int bitsPerPixel);
// The depth that holds `colors` table entries: 0 -> 24, up to 2 -> 1, 16 -> 4, 256 -> 8, else 24.
int DibBitsPerPixel(int colors);

class CDibImage {
public:
    // The bitmap information header as stored; the image keeps the 40-byte form.
    static constexpr int kInfoHeaderSize = 40;
    static constexpr int kFileHeaderSize = 14;
    // The largest side and pixel count a file may give; larger files are refused.
    static constexpr int kMaxSide = platform::Surface::kMaxSide;
    static constexpr std::int64_t kMaxPixels = platform::Surface::kMaxPixels;

    // An empty image.
    CDibImage() = default;
    // Reads the file; one that cannot be opened or whose headers are refused leaves the image
    // empty, one that ends early keeps what was read (the rest black).
    explicit CDibImage(const std::string& fileName);
    // A blank image of DibBitsPerPixel(colors) bits: zeroed colour table and rows. A size
    // outside the limits gives an empty image.
    CDibImage(int width, int height, int colors);
    // A 24-bit image of the surface's pixels.
    static CDibImage FromSurface(const platform::Surface& surface);

    // Reads a bitmap file: 1, 4, 8, 24 or 32 bits (32 also with the standard bit fields),
    // uncompressed, one plane, headers of 40 bytes or more, rows bottom-up or top-down. False
    // and an empty image when the headers are refused; false with the rest black (and a note on
    // the log) when the colour table or the rows end early; true otherwise.
    [[nodiscard]] bool Read(std::istream& in);
    // Writes the file through a temporary file renamed over the target once closed; false (the
    // old target untouched) when any step fails. A target that is not a regular file (a device)
    // is written directly.
    bool Write(const std::string& fileName) const;
    // Writes file header, information header, colour table and rows; true when every byte went
    // out. An empty image writes nothing and answers false.
    bool WriteTo(std::ostream& out) const;

    bool IsEmpty() const { return m_info.empty(); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    // Entries in the colour table.
    int GetColorCount() const { return m_colorCount; }
    // Bytes of one row, padded to 4; bytes of all rows.
    std::size_t GetRowSize() const;
    std::size_t GetImageSize() const { return GetRowSize() * static_cast<std::size_t>(m_height); }

    // The information block: header, colour table, rows. Empty for an empty image.
    const std::vector<std::uint8_t>& GetInfo() const { return m_info; }
    // The rows, bottom row first; null for an empty image.
    std::uint8_t* GetPixels() { return m_info.empty() ? nullptr : m_info.data() + PixelOffset(); }
    const std::uint8_t* GetPixels() const {
        return m_info.empty() ? nullptr : m_info.data() + PixelOffset();
    }
    // Colour table entry `index`; black outside the table.
    platform::Color GetColor(int index) const;
    // Sets a colour table entry; nothing outside the table.
    void SetColor(int index, platform::Color color);
    // The picture in the drawing layer's format; empty for an empty image.
    platform::Surface ToSurface() const;

private:
    std::size_t PixelOffset() const {
        return kInfoHeaderSize + 4 * static_cast<std::size_t>(m_colorCount);
    }
    // Allocates the block for the current size and depth and stores the 40-byte header.
    void Allocate(std::uint32_t colorsUsed);
    void Clear();

    std::vector<std::uint8_t> m_info;
    int m_colorCount = 0;
    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
};
