/*
 * Reads, builds and writes uncompressed bitmap files, and converts them to and from surfaces. An
 * image is one memory block laid out as in the file: information header, colour table, then rows
 * padded to four bytes and kept bottom-up. Reading checks the headers before it sizes the block,
 * then fills the table and the rows; writing only puts a file header in front of the block. The
 * size, depth and colour count members describe the block's layout, so they must be set before
 * Allocate and stay unchanged until Clear or the next Allocate.
 */
#include "display/surfaces/DibImage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

namespace {

constexpr std::uint16_t kBitmapType = 0x4D42;  // "BM" read little-endian
constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionBitFields = 3;
// The only bit fields taken: the plain layout of a 32-bit pixel.
constexpr std::array<std::uint32_t, 3> kStandardMasks = {0x00FF0000, 0x0000FF00, 0x000000FF};

// Joins single bytes, so the result depends neither on the host's byte order nor on alignment: 28
// 00 00 00 gives 40.
std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}
void Put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Reads up to `size` bytes; the answer is how many arrived.
std::size_t ReadBytes(std::istream& in, std::uint8_t* to, std::size_t size) {
    // A short read puts the stream in a failed state, so the caller learns the real length from
    // gcount.
    in.read(reinterpret_cast<char*>(to), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount());
}

// 16 bits per pixel is not taken, so ReadInfoHeader refuses such files.
bool IsSupportedDepth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

// 64-bit arithmetic, so that no product of header fields can wrap before it is checked.
bool IsValidSize(std::int64_t width, std::int64_t height) {
    return width >= 1 && width <= CDibImage::kMaxSide && height >= 1 &&
           height <= CDibImage::kMaxSide && width * height <= CDibImage::kMaxPixels;
}

std::size_t RowSizeOf(int width, int bits) {
    // Rounds the row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 =
    // 4 words, so 16 bytes with one of padding.
    return static_cast<std::size_t>((static_cast<std::int64_t>(width) * bits + 31) / 32 * 4);
}

// What the reader takes from the information header.
struct InfoHeader {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bits = 0;
    std::uint32_t colorsUsed = 0;
};

// Reads the information header and the bit masks behind it, adding what it read to `consumed`:
// one plane, a supported depth, no compression (but the standard bit fields of 32 bits), a size
// within the limits. False when the header is refused or ends early.
bool ReadInfoHeader(std::istream& in, InfoHeader& info, std::uint64_t& consumed) {
    constexpr std::uint32_t kInfoSize = CDibImage::kInfoHeaderSize;
    std::uint8_t header[kInfoSize];
    if (ReadBytes(in, header, sizeof header) != sizeof header) {
        return false;
    }
    const std::uint32_t headerSize = Get32(header);
    // The cast to a signed 32-bit value comes first, so that FFFFFFF6 is read as -10 and not as a
    // huge size.
    const std::int64_t width = static_cast<std::int32_t>(Get32(header + 4));
    const std::int64_t storedHeight = static_cast<std::int32_t>(Get32(header + 8));
    const int planes = Get16(header + 12);
    const int bits = Get16(header + 14);
    const std::uint32_t compression = Get32(header + 16);
    if (headerSize < kInfoSize || planes != 1 || !IsSupportedDepth(bits)) {
        return false;
    }
    const bool topDown = storedHeight < 0;
    // Negated in 64 bits, because the lowest 32-bit value has no positive counterpart in 32 bits.
    const std::int64_t height = topDown ? -storedHeight : storedHeight;
    if (!IsValidSize(width, height)) {
        return false;
    }
    // The bit masks follow a 40-byte header and sit inside a longer one.
    std::array<std::uint32_t, 3> masks{};
    std::uint8_t extra[12] = {};
    // A 108-byte header gives 12 bytes here and 56 to skip below; a 44-byte one gives 4 and
    // nothing to skip. Behind a 40-byte header the masks are read only for bit fields, as
    // otherwise the colour table or the pixels come next.
    const std::size_t extraWanted =
        headerSize > kInfoSize ? std::min<std::size_t>(sizeof extra, headerSize - kInfoSize)
                               : (compression == kCompressionBitFields ? sizeof extra : 0);
    if (ReadBytes(in, extra, extraWanted) != extraWanted) {
        return false;
    }
    consumed += extraWanted;
    if (headerSize > kInfoSize + extraWanted) {
        const std::uint64_t skip = headerSize - kInfoSize - extraWanted;
        in.ignore(static_cast<std::streamsize>(skip));
        // Ignoring past the end is noticed only through the count, so a header cut short is
        // refused here.
        if (static_cast<std::uint64_t>(in.gcount()) != skip) {
            return false;
        }
        consumed += skip;
    }
    for (int i = 0; i < 3; ++i) {
        masks[i] = Get32(extra + 4 * i);
    }
    // Masks count only with bit fields; in a longer header without compression those bytes may
    // hold anything.
    if (compression != kCompressionNone &&
        (compression != kCompressionBitFields || bits != 32 || masks != kStandardMasks)) {
        return false;
    }
    info = {static_cast<int>(width), static_cast<int>(height), topDown, bits, Get32(header + 32)};
    return true;
}

// Reads `height` rows of `rowSize` bytes into the bottom-up block at `rows`; false when they end
// early.
bool ReadRows(std::istream& in, std::uint8_t* rows, std::size_t rowSize, int height, bool topDown) {
    for (int i = 0; i < height; ++i) {
        // Rows are kept bottom-up: a top-down file's first row is the image's last.
        const int y = topDown ? height - 1 - i : i;
        if (ReadBytes(in, rows + rowSize * static_cast<std::size_t>(y), rowSize) != rowSize) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Gives 0 for 24 and 32 bits, whose pixels hold their colours themselves and need no table.
int DibColorCount(int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1:
            return 2;
        case 4:
            return 16;
        case 8:
            return 256;
        default:
            return 0;
    }
}

// Picks the smallest table depth that holds the colours: 2 need 1 bit, 3 need 4 and 17 need 8. No
// colours, or more than 256, means 24 bits.
int DibBitsPerPixel(int colors) {
    if (colors <= 0) {
        return 24;
    }
    if (colors <= 2) {
        return 1;
    }
    if (colors <= 16) {
        return 4;
    }
    if (colors <= 256) {
        return 8;
    }
    return 24;
}

CDibImage::CDibImage(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (in) {
        // The answer is dropped: a refused header leaves the image empty, while a file that ends
        // later leaves a sized image with what was read.
        Read(in);
    }
}

CDibImage::CDibImage(int width, int height, int colors) {
    if (!IsValidSize(width, height)) {
        return;
    }
    m_width = width;
    m_height = height;
    m_bitsPerPixel = DibBitsPerPixel(colors);
    m_colorCount = DibColorCount(m_bitsPerPixel);
    // A count below the full table is kept: 100 colours give 8 bits and a table of 100 entries.
    if (colors > 0 && colors < m_colorCount) {
        m_colorCount = colors;
    }
    // A full table is stored as 0 colours used, which Read takes as the full count for the depth.
    Allocate(m_colorCount == DibColorCount(m_bitsPerPixel) ? 0 : m_colorCount);
}

CDibImage CDibImage::FromSurface(const platform::Surface& surface) {
    // Asking for 0 colours gives 24 bits without a table; a surface outside the size limits gives
    // an empty image.
    CDibImage image(surface.Width(), surface.Height(), 0);
    if (image.IsEmpty()) {
        return image;
    }
    const std::size_t rowSize = image.GetRowSize();
    for (int y = 0; y < image.m_height; ++y) {
        // The surface counts rows from the top and the block from the bottom, so row 0 of a 3-row
        // picture goes to block row 2.
        std::uint8_t* row =
            image.GetPixels() + rowSize * static_cast<std::size_t>(image.m_height - 1 - y);
        const platform::Color* from = surface.Row(y);
        for (int x = 0; x < image.m_width; ++x) {
            // Pixels are stored blue, green, red; the padding behind them keeps the zeros from
            // Allocate.
            row[3 * x] = static_cast<std::uint8_t>(platform::BlueOf(from[x]));
            row[3 * x + 1] = static_cast<std::uint8_t>(platform::GreenOf(from[x]));
            row[3 * x + 2] = static_cast<std::uint8_t>(platform::RedOf(from[x]));
        }
    }
    return image;
}

std::size_t CDibImage::GetRowSize() const {
    return RowSizeOf(m_width, m_bitsPerPixel);
}

void CDibImage::Clear() {
    m_info.clear();
    // Clearing alone would keep the vector's memory.
    m_info.shrink_to_fit();
    m_colorCount = 0;
    m_width = 0;
    m_height = 0;
    m_bitsPerPixel = 0;
}

void CDibImage::Allocate(std::uint32_t colorsUsed) {
    // Filling with zeros gives defined contents to whatever a short file never delivers.
    m_info.assign(PixelOffset() + GetImageSize(), 0);
    std::uint8_t* h = m_info.data();
    Put32(h, kInfoHeaderSize);
    Put32(h + 4, static_cast<std::uint32_t>(m_width));
    // Written as a positive height, which marks the rows as bottom-up, even when the file read was
    // top-down.
    Put32(h + 8, static_cast<std::uint32_t>(m_height));
    Put16(h + 12, 1);
    Put16(h + 14, static_cast<std::uint16_t>(m_bitsPerPixel));
    Put32(h + 16, kCompressionNone);
    Put32(h + 20, static_cast<std::uint32_t>(GetImageSize()));
    Put32(h + 32, colorsUsed);
}

// A failure before Allocate leaves the image empty. A later one also answers false but keeps the
// size and the part already read, so the answer and IsEmpty tell different things.
bool CDibImage::Read(std::istream& in) {
    Clear();
    // The file header: "BM" and the offset of the pixel data.
    std::uint8_t file[kFileHeaderSize];
    if (ReadBytes(in, file, sizeof file) != sizeof file || Get16(file) != kBitmapType) {
        return false;
    }
    const std::uint32_t pixelOffset = Get32(file + 10);
    // The information header.
    InfoHeader info;
    // Counts from the start of the file, so that it can be compared with the pixel offset.
    std::uint64_t consumed = kFileHeaderSize + kInfoHeaderSize;
    if (!ReadInfoHeader(in, info, consumed)) {
        return false;
    }
    // The colour count: the full table, or the colours-used field when smaller and not 0.
    const int fullTable = DibColorCount(info.bits);
    int colors = fullTable;
    // For 24 and 32 bits the full table is 0, so the field is ignored; a table present anyway is
    // passed over as part of the gap before the pixels.
    if (info.colorsUsed != 0 && info.colorsUsed < static_cast<std::uint32_t>(fullTable)) {
        colors = static_cast<int>(info.colorsUsed);
    }
    // Size the block and read the colour table behind the header.
    m_width = info.width;
    m_height = info.height;
    m_bitsPerPixel = info.bits;
    m_colorCount = colors;
    Allocate(colors == fullTable ? 0 : static_cast<std::uint32_t>(colors));
    const std::size_t tableSize = 4 * static_cast<std::size_t>(colors);
    if (ReadBytes(in, m_info.data() + kInfoHeaderSize, tableSize) != tableSize) {
        std::clog << "bitmap: the colour table ends early; the rest is black\n";
        return false;
    }
    consumed += tableSize;
    // Skip a gap before the pixel data, then read the rows.
    if (pixelOffset > consumed) {
        // With a full 8-bit table 14 + 40 + 1024 = 1078 bytes are consumed, so an offset of 1100
        // skips 22. An offset at or before the current position is not followed: the rows are then
        // read from right behind the table.
        const std::uint64_t gap = pixelOffset - consumed;
        in.ignore(static_cast<std::streamsize>(gap));
        if (static_cast<std::uint64_t>(in.gcount()) != gap) {
            std::clog << "bitmap: the file ends before its pixels; they are black\n";
            return false;
        }
    }
    if (!ReadRows(in, GetPixels(), GetRowSize(), m_height, info.topDown)) {
        std::clog << "bitmap: the rows end early; the rest is black\n";
        return false;
    }
    return true;
}

bool CDibImage::WriteTo(std::ostream& out) const {
    if (IsEmpty()) {
        return false;
    }
    // The sizes come from width, height and depth: a stored image-size field may be 0.
    const std::uint64_t blockSize = m_info.size();
    std::uint8_t file[kFileHeaderSize] = {};
    Put16(file, kBitmapType);
    Put32(file + 2, static_cast<std::uint32_t>(kFileHeaderSize + blockSize));
    Put32(file + 10, static_cast<std::uint32_t>(kFileHeaderSize + PixelOffset()));
    out.write(reinterpret_cast<const char*>(file), sizeof file);
    out.write(reinterpret_cast<const char*>(m_info.data()),
              static_cast<std::streamsize>(blockSize));
    // Pushes buffered bytes out, so that a full disk shows in the answer.
    out.flush();
    return !out.fail();
}

bool CDibImage::Write(const std::string& fileName) const {
    if (IsEmpty()) {
        return false;
    }
    std::error_code error;
    const std::filesystem::path target(fileName);
    // An existing target that is not a regular file, such as a device or a pipe, is written in
    // place, since a rename would replace it instead of writing to it.
    const auto status = std::filesystem::status(target, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
        if (!out || !WriteTo(out)) {
            return false;
        }
        out.close();
        return !out.fail();
    }
    // Regular files are written under a temporary name beside the target, so a failed write leaves
    // the old file untouched.
    const std::string temporary = fileName + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        bool written = WriteTo(out);
        // Closed before the test, because closing can still fail, and before the rename, because
        // Windows may refuse to rename an open file.
        out.close();
        if (!written || out.fail()) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // Replaces an existing target.
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

platform::Color CDibImage::GetColor(int index) const {
    if (index < 0 || index >= m_colorCount) {
        return platform::kBlack;
    }
    // Each entry takes four bytes, blue, green, red and one unused, so entry 2 starts 8 bytes into
    // the table.
    const std::uint8_t* entry = m_info.data() + kInfoHeaderSize + 4 * index;
    return platform::Rgb(entry[2], entry[1], entry[0]);
}

void CDibImage::SetColor(int index, platform::Color color) {
    if (index < 0 || index >= m_colorCount) {
        return;
    }
    std::uint8_t* entry = m_info.data() + kInfoHeaderSize + 4 * index;
    entry[0] = static_cast<std::uint8_t>(platform::BlueOf(color));
    entry[1] = static_cast<std::uint8_t>(platform::GreenOf(color));
    entry[2] = static_cast<std::uint8_t>(platform::RedOf(color));
    entry[3] = 0;
}

platform::Surface CDibImage::ToSurface() const {
    if (IsEmpty()) {
        return {};
    }
    // Stays empty for 24 and 32 bits, where the colour count is 0.
    std::vector<platform::Color> palette(static_cast<std::size_t>(m_colorCount));
    for (int i = 0; i < m_colorCount; ++i) {
        palette[static_cast<std::size_t>(i)] = GetColor(i);
    }
    platform::PixelRows rows;
    rows.width = m_width;
    rows.height = m_height;
    rows.bitsPerPixel = m_bitsPerPixel;
    rows.data = GetPixels();
    rows.dataSize = GetImageSize();
    rows.stride = GetRowSize();
    // Tells the converter that the block's first row is the picture's lowest.
    rows.bottomUp = true;
    rows.palette = palette;
    return platform::Surface::FromPixels(rows);
}
