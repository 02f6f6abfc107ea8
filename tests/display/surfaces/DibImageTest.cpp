// The bitmap reader against a table of hand-made files, and the writer's round trip and
// failure paths.
#include "display/surfaces/DibImage.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "display/sheets/PictureFolder.h"
#include "tests/engine/ScratchFolder.h"

using platform::Rgb;

namespace {

// A bitmap file assembled field by field, so that each case can bend one of them.
struct BmpFile {
    // The defaults describe an uncompressed 2 x 2 file of 24 bits without a table. The fields are
    // not checked against each other, so a case can state a size or count that its data does not
    // match.
    std::string type = "BM";
    std::uint32_t pixelOffset = 0;  // 0: directly after the table
    std::uint32_t headerSize = 40;
    std::int32_t width = 2;
    std::int32_t height = 2;
    std::uint16_t planes = 1;
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::uint32_t colorsUsed = 0;
    std::vector<std::uint32_t> masks = {};  // written after a 40-byte header, inside a longer one
    std::vector<std::uint32_t> table = {};  // 0x00RRGGBB
    // Filler bytes between the table and the rows. They are counted in the pixel offset unless
    // pixelOffset is set by hand.
    std::uint32_t gap = 0;
    std::vector<std::uint8_t> rows = {};

    std::string Bytes() const {
        std::string out = type;
        // Writes the low n bytes of v, lowest first, as the format wants: put(40, 4) gives 28 00
        // 00 00 in hexadecimal.
        auto put = [&out](std::uint64_t v, int n) {
            for (int i = 0; i < n; ++i) {
                out.push_back(static_cast<char>(v >> (8 * i)));
            }
        };
        // The plain 24-bit file gives 14 + 40 = 54. Three masks after a 40-byte header add 12,
        // giving 66; a 124-byte header holds them itself, so the sum stays at 14 + 124 = 138.
        const std::uint32_t afterTable =
            14 + headerSize + (headerSize == 40 ? 4 * masks.size() : 0) + 4 * table.size();
        // The file size and the reserved fields stay 0. The cases that expect success therefore
        // also show that Read does not depend on a correct file size.
        put(0, 4);
        put(0, 4);
        put(pixelOffset != 0 ? pixelOffset : afterTable + gap, 4);
        put(headerSize, 4);
        // The cast keeps the bits of a negative number, so a height of -2 is stored as FE FF FF
        // FF.
        put(static_cast<std::uint32_t>(width), 4);
        put(static_cast<std::uint32_t>(height), 4);
        put(planes, 2);
        put(bits, 2);
        put(compression, 4);
        put(imageSize, 4);
        put(0, 8);
        put(colorsUsed, 4);
        put(0, 4);
        for (std::uint32_t m : masks) {
            put(m, 4);
        }
        // The fields above fill 40 bytes of the header. With a 124-byte header and three masks, 52
        // bytes are already written and 72 zeros follow. For headers of 40 bytes or fewer the loop
        // does nothing, so headerSize 12 changes the stated size but not the bytes of the fields.
        for (std::uint32_t i = 40 + (headerSize > 40 ? 4 * masks.size() : 0); i < headerSize; ++i) {
            put(0, 1);
        }
        for (std::uint32_t c : table) {
            put(c, 4);
        }
        // The filler is not zero, so reading pixels from directly after the table would give wrong
        // colours rather than plausible black ones.
        out.append(gap, '\x77');
        out.append(rows.begin(), rows.end());
        return out;
    }
};

// ok and empty are separate because a file that ends early makes Read answer false and still
// leaves an image with the pixels that arrived. A refused header leaves no image, and then tl and
// br are not looked at.
struct ReadCase {
    const char* name;
    BmpFile file;
    bool ok;           // what Read answers
    bool empty;        // the image stays empty
    std::uint32_t tl;  // top-left pixel when not empty
    std::uint32_t br;  // bottom-right pixel when not empty
};

std::vector<std::uint8_t> Rows24() {
    // Bottom row first: blue, green | red, white; padded to 8 bytes.
    return {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
}

// Takes the file by value, so a change made for one case does not reach the base that other cases
// start from.
BmpFile With(BmpFile f, auto change) {
    change(f);
    return f;
}

BmpFile Base() {
    return BmpFile{.rows = Rows24()};
}

// An 8-bit file whose table names indices 1, 2 and 255.
BmpFile EightNamed() {
    // Rows are stored bottom first and padded to 4 bytes, so the picture's top row is {255, 2} and
    // its bottom row {0, 1}. The top-left pixel is blue through entry 255 and the bottom-right one
    // green through entry 1.
    BmpFile f{
        .bits = 8, .table = std::vector<std::uint32_t>(256, 0), .rows = {0, 1, 0, 0, 255, 2, 0, 0}};
    f.table[1] = 0x00FF00;
    f.table[2] = 0xFF0000;
    f.table[255] = 0x0000FF;
    return f;
}

// Pixel formats: bit depths, tables and bit fields.
std::vector<ReadCase> FormatCases() {
    const BmpFile base = Base();
    const BmpFile eightNamed = EightNamed();
    // Same picture with a table of only 20 entries. colorsUsed has to say so, since with 0 an
    // 8-bit file is taken to have all 256, and the pixels would be looked for in the wrong place.
    BmpFile used20 = eightNamed;
    used20.table = {0, 0x00FF00, 0xFF0000};
    used20.table.resize(20, 0);
    used20.colorsUsed = 20;
    // 19 is the last index inside the table. The case that puts 200 here instead goes beyond it
    // and must give black without making Read fail.
    used20.rows = {0, 1, 0, 0, 19, 2, 0, 0};
    // In the 1-bit case the highest bit is the leftmost pixel: 0x80, 0x80 sets pixels 0 and 8 of
    // 9, the two corners checked. In the 32-bit case the bytes run blue, green, red, unused, so
    // {1, 2, 3, 0} is Rgb(3, 2, 1), and being stored first it is the bottom row.
    return {
        {"24 bits", base, true, false, Rgb(255, 0, 0), Rgb(0, 255, 0)},
        {"1 bit",
         BmpFile{.width = 9,
                 .height = 1,
                 .bits = 1,
                 .table = {0x000000, 0xFFFFFF},
                 .rows = {0x80, 0x80, 0, 0}},
         true, false, Rgb(255, 255, 255), Rgb(255, 255, 255)},
        {"4 bits",
         BmpFile{.width = 3,
                 .height = 1,
                 .bits = 4,
                 .table = std::vector<std::uint32_t>(16, 0x0000FF),
                 .rows = {0x10, 0x0F, 0, 0}},
         true, false, Rgb(0, 0, 255), Rgb(0, 0, 255)},
        {"8 bits", eightNamed, true, false, Rgb(0, 0, 255), Rgb(0, 255, 0)},
        {"colours used 20", used20, true, false, Rgb(0, 0, 0), Rgb(0, 255, 0)},
        {"index beyond a short table gives black",
         With(used20, [](BmpFile& f) { f.rows = {0, 1, 0, 0, 200, 2, 0, 0}; }), true, false,
         Rgb(0, 0, 0), Rgb(0, 255, 0)},
        {"32 bits", BmpFile{.width = 1, .height = 2, .bits = 32, .rows = {1, 2, 3, 0, 4, 5, 6, 0}},
         true, false, Rgb(6, 5, 4), Rgb(3, 2, 1)},
        {"32 bits with the standard bit fields",
         BmpFile{.width = 1,
                 .height = 1,
                 .bits = 32,
                 .compression = 3,
                 .masks = {0xFF0000, 0xFF00, 0xFF},
                 .rows = {1, 2, 3, 0}},
         true, false, Rgb(3, 2, 1), Rgb(3, 2, 1)},
        {"124-byte header with bit fields",
         BmpFile{.headerSize = 124,
                 .width = 1,
                 .height = 1,
                 .bits = 32,
                 .compression = 3,
                 .masks = {0xFF0000, 0xFF00, 0xFF},
                 .rows = {1, 2, 3, 0}},
         true, false, Rgb(3, 2, 1), Rgb(3, 2, 1)},
        {"124-byte header", With(base, [](BmpFile& f) { f.headerSize = 124; }), true, false,
         Rgb(255, 0, 0), Rgb(0, 255, 0)},
        {"other bit fields",
         BmpFile{.width = 1,
                 .height = 1,
                 .bits = 32,
                 .compression = 3,
                 .masks = {0xFF, 0xFF00, 0xFF0000},
                 .rows = {1, 2, 3, 0}},
         false, true, 0, 0},
    };
}

// Where the pixels start and which way the rows run.
std::vector<ReadCase> LayoutCases() {
    const BmpFile base = Base();
    // A gap of 6 moves the pixels from byte 54 to 60, and the colours must not change. A negative
    // height makes the first stored row the top one, so the top-left pixel turns from red to blue.
    // At height -5 each one-pixel row takes 4 bytes, 20 in all, and only the first holds index 1,
    // so white must come out at the top.
    return {
        {"gap before the pixels", With(base, [](BmpFile& f) { f.gap = 6; }), true, false,
         Rgb(255, 0, 0), Rgb(0, 255, 0)},
        {"top-down rows", With(base, [](BmpFile& f) { f.height = -2; }), true, false,
         Rgb(0, 0, 255), Rgb(255, 255, 255)},
        {"height -5 reads five rows top-down",
         BmpFile{.width = 1,
                 .height = -5,
                 .bits = 8,
                 .colorsUsed = 2,
                 .table = {0, 0xFFFFFF},
                 .rows = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
         true, false, Rgb(255, 255, 255), Rgb(0, 0, 0)},
    };
}

// Headers that are refused before any pixel is read.
std::vector<ReadCase> RefusedCases() {
    const BmpFile base = Base();
    // Each entry starts from the 24-bit picture that Read accepts and changes only what its name
    // points at, so the refusal can be put down to that change.
    return {
        {"compressed", With(base, [](BmpFile& f) { f.compression = 1; }), false, true, 0, 0},
        {"16 bits", With(base, [](BmpFile& f) { f.bits = 16; }), false, true, 0, 0},
        {"two planes", With(base, [](BmpFile& f) { f.planes = 2; }), false, true, 0, 0},
        {"no BM", With(base, [](BmpFile& f) { f.type = "MB"; }), false, true, 0, 0},
        {"width 0", With(base, [](BmpFile& f) { f.width = 0; }), false, true, 0, 0},
        {"width 40000", With(base, [](BmpFile& f) { f.width = 40000; }), false, true, 0, 0},
        {"too many pixels", With(base, [](BmpFile& f) { f.width = f.height = 16384; }), false, true,
         0, 0},
        {"32-bit overflow of the pixel size",
         With(base,
              [](BmpFile& f) {
                  // 0x10000 times 0x10000 is 2 to the power 32, which wraps to 0 in 32 bits. A
                  // size check made on the wrapped product would see an empty picture and let it
                  // through.
                  f.width = 0x10000;
                  f.height = 0x10000;
              }),
         false, true, 0, 0},
        {"short header", BmpFile{.headerSize = 12, .rows = Rows24()}, false, true, 0, 0},
    };
}

// Files that end early.
std::vector<ReadCase> TruncatedCases() {
    const BmpFile base = Base();
    const BmpFile eightNamed = EightNamed();
    return {
        {"short table",
         With(eightNamed,
              [](BmpFile& f) {
                  // The header promises 256 entries, but the file ends after 3 of them and has no
                  // rows, so the image exists and all that is checked of it is black.
                  f.table.resize(3);
                  f.rows.clear();
              }),
         false, false, Rgb(0, 0, 0), Rgb(0, 0, 0)},
        {"short rows", With(base, [](BmpFile& f) { f.rows.resize(9); }), false, false, Rgb(0, 0, 0),
         Rgb(0, 255, 0)},
    };
}

// GoogleTest accepts only letters, digits and underscores in the names of parameterised tests, and
// they must be unique within a suite. "24 bits" becomes "24_bits"; two names that differ only in
// punctuation would collide.
std::string CaseName(const ::testing::TestParamInfo<ReadCase>& info) {
    std::string n;
    for (char ch : std::string(info.param.name)) {
        // The cast is needed because std::isalnum has undefined behaviour for a negative char.
        n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return n;
}

class DibReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DibReadTest, ReadsOrRefuses) {
    const ReadCase& c = GetParam();
    std::istringstream in(c.file.Bytes());
    CDibImage image;
    EXPECT_EQ(image.Read(in), c.ok);
    // An assertion rather than an expectation: the checks below depend on whether there is an
    // image.
    ASSERT_EQ(image.IsEmpty(), c.empty);
    if (c.empty) {
        EXPECT_TRUE(image.ToSurface().IsEmpty());
        return;
    }
    platform::Surface s = image.ToSurface();
    // A negative height only states the row order, so the surface's size is compared with the
    // absolute value. A wrong size stops the test before the corner pixels are read.
    ASSERT_EQ(s.Width(), std::abs(c.file.width));
    ASSERT_EQ(s.Height(), std::abs(c.file.height));
    EXPECT_EQ(s.GetPixel(0, 0) & platform::kRgbMask, c.tl);
    EXPECT_EQ(s.GetPixel(s.Width() - 1, s.Height() - 1) & platform::kRgbMask, c.br);
}

INSTANTIATE_TEST_SUITE_P(Formats, DibReadTest, ::testing::ValuesIn(FormatCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Layouts, DibReadTest, ::testing::ValuesIn(LayoutCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Refused, DibReadTest, ::testing::ValuesIn(RefusedCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(Truncated, DibReadTest, ::testing::ValuesIn(TruncatedCases()), CaseName);

TEST(DibImage, ColoursUsedSizesTheTable) {
    BmpFile f{.bits = 8,
              .colorsUsed = 20,
              .table = std::vector<std::uint32_t>(20, 0x123456),
              .rows = std::vector<std::uint8_t>(8, 0)};
    std::istringstream in(f.Bytes());
    CDibImage image;
    ASSERT_TRUE(image.Read(in));
    EXPECT_EQ(image.GetColorCount(), 20);
    // 19 is the last entry of the table. One past it, GetColor(20) must answer black instead of
    // reading on into the pixels.
    EXPECT_EQ(image.GetColor(19), Rgb(0x12, 0x34, 0x56));
    EXPECT_EQ(image.GetColor(20), platform::kBlack);
}

std::string Written(const CDibImage& image) {
    std::ostringstream out;
    // This has to be an EXPECT, since GoogleTest's ASSERT macros return without a value and do not
    // compile in a function that returns a string.
    EXPECT_TRUE(image.WriteTo(out));
    return out.str();
}

TEST(DibImage, RoundTripKeepsPixelsTableAndSize) {
    // 16 colours need 4 bits a pixel. A row of 5 pixels is then 20 bits, which takes 3 bytes and
    // is padded to 4.
    CDibImage image(5, 3, 16);
    ASSERT_FALSE(image.IsEmpty());
    EXPECT_EQ(image.GetBitsPerPixel(), 4);
    image.SetColor(7, Rgb(10, 20, 30));
    // The high half of a byte is the left pixel and the first stored row is the bottom one, so
    // this sets pixel (0, 2) to colour 7.
    image.GetPixels()[0] = 0x70;
    const std::string bytes = Written(image);
    // File header, info header, 16 table entries and three rows of 4 bytes: 14 + 40 + 64 + 12 =
    // 130.
    EXPECT_EQ(bytes.size(), 14u + 40 + 16 * 4 + 3 * 4);
    std::istringstream in(bytes);
    CDibImage back;
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.GetInfo(), image.GetInfo());
    EXPECT_EQ(back.ToSurface().GetPixel(0, 2) & platform::kRgbMask, Rgb(10, 20, 30));
    EXPECT_EQ(Written(back), bytes);
}

TEST(DibImage, FileWithImageSizeZeroIsWrittenWhole) {
    BmpFile f{
        .width = 3, .height = 2, .imageSize = 0, .rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0,
                                                          9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0}};
    std::istringstream in(f.Bytes());
    CDibImage image;
    ASSERT_TRUE(image.Read(in));
    const std::string bytes = Written(image);
    // Three pixels take 9 bytes, padded to 12, so two rows make 24 bytes although the header read
    // says 0. Trusting that field would write a file without pixels.
    ASSERT_EQ(bytes.size(), 14u + 40 + 24);
    EXPECT_EQ(bytes.substr(14 + 40), f.Bytes().substr(14 + 40));
    // Reads only the low two bytes of a field, lowest first, which is enough for the values 78 and
    // 24 expected here.
    const auto field = [&bytes](std::size_t at) {
        return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
    };
    EXPECT_EQ(static_cast<std::size_t>(field(2)), bytes.size());  // file size
    EXPECT_EQ(field(14 + 20), 24);                                // image size
}

TEST(DibImage, SurfaceRoundTripThroughAFile) {
    platform::Surface s(7, 4, Rgb(1, 2, 3));
    // Single pixels in two opposite corners, so that a picture flipped or mirrored on the way
    // through the file does not compare equal.
    s.SetPixel(6, 0, Rgb(255, 0, 255));
    s.SetPixel(0, 3, Rgb(9, 8, 7));
    const std::string path = fixture::ScratchFile("dib", "round-trip.bmp");
    ASSERT_TRUE(CDibImage::FromSurface(s).Write(path));
    CDibImage back(path);
    EXPECT_EQ(back.GetBitsPerPixel(), 24);
    EXPECT_TRUE(back.ToSurface().SamePixels(s));
    // A successful write must leave no temporary file beside its target.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    std::filesystem::remove(path);
}

TEST(DibImage, FailedWritesAnswerFalseAndKeepTheOldTarget) {
    CDibImage image(2, 2, 0);
    EXPECT_FALSE(image.Write("/dev/full"));
    EXPECT_FALSE(image.Write(fixture::ScratchFile("dib", "no such folder/x.bmp")));
    EXPECT_FALSE(CDibImage().Write(fixture::ScratchFile("dib", "empty.bmp")));

    // A temporary file that cannot be made leaves the old target as it was.
    const std::string path = fixture::ScratchFile("dib", "kept.bmp");
    { std::ofstream(path) << "old"; }
    // A directory already holding the temporary name stops the writer from creating its file
    // there, so Write fails before it touches the target.
    std::filesystem::create_directory(path + ".tmp");
    EXPECT_FALSE(image.Write(path));
    std::ifstream old(path);
    std::string text;
    old >> text;
    EXPECT_EQ(text, "old");
    std::filesystem::remove(path + ".tmp");
    std::filesystem::remove(path);
}

TEST(DibImage, MissingFileAndRefusedSizeAreEmpty) {
    EXPECT_TRUE(CDibImage("/nonexistent/picture.bmp").IsEmpty());
    EXPECT_TRUE(CDibImage(0, 5, 0).IsEmpty());
    EXPECT_TRUE(CDibImage(20000, 1, 0).IsEmpty());
    EXPECT_EQ(DibColorCount(8), 256);
    EXPECT_EQ(DibColorCount(24), 0);
    // The depth is the smallest of 1, 4 and 8 bits that can hold the colours: 17 no longer fit in
    // 4 bits, so they get 8. 0 and 257 have no table and get 24.
    EXPECT_EQ(DibBitsPerPixel(0), 24);
    EXPECT_EQ(DibBitsPerPixel(2), 1);
    EXPECT_EQ(DibBitsPerPixel(17), 8);
    EXPECT_EQ(DibBitsPerPixel(257), 24);
}

TEST(DibImage, PicturesOpenThroughThePictureFolder) {
    // Expects the default folder ".", so every test that changes the folder has to put it back.
    EXPECT_EQ(PicturePath("Map/2DGround100.bmp"), "./Map/2DGround100.bmp");
    const std::string folder = fixture::ScratchFile("dib", "pictures");
    // The Map folder must exist first, since Write answers false for a path in a missing folder.
    std::filesystem::create_directories(folder + "/Map");
    SetPictureFolder(folder);
    EXPECT_EQ(PicturePath("Map/a.bmp"), folder + "/Map/a.bmp");
    ASSERT_TRUE(CDibImage(3, 3, 0).Write(PicturePath("Map/a.bmp")));
    EXPECT_EQ(CDibImage(PicturePath("Map/a.bmp")).GetWidth(), 3);
    // The picture folder is shared by the whole process. It is reset before the scratch folder
    // goes, so later tests do not look for pictures in a deleted place.
    SetPictureFolder(".");
    std::filesystem::remove_all(folder);
}

}  // namespace
