// Feeds the map reader a map that may refer to others. The input is cut at each "\n@@@\n": the
// first piece is the map read, the next ones are written to a private folder as "m1.map" to
// "m9.map", where references are looked up, so that offsets, the cycle check, the depth limit
// and the label merge all run on fuzzed bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/HexMap.h"
#include "fuzz/FuzzInput.h"

namespace {

constexpr std::string_view kSeparator = "\n@@@\n";
constexpr int kFiles = 9;

const std::filesystem::path& Folder() {
    return FuzzScratchFolder();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t end = input.find(kSeparator);
    const std::string_view main = input.substr(0, end);
    for (int file = 1; file <= kFiles; ++file) {
        const std::filesystem::path path = Folder() / ("m" + std::to_string(file) + ".map");
        if (end == std::string_view::npos) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
            continue;
        }
        const std::size_t begin = end + kSeparator.size();
        end = input.find(kSeparator, begin);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << input.substr(begin, end == std::string_view::npos ? end : end - begin);
    }

    std::istringstream in{std::string(main)};
    CHexMap map;
    if (!map.Read(in, Folder().string())) {
        // A refused read leaves the valid 1 x 1 map.
        if (map.GetWidth() != 1 || map.GetHeight() != 1 || !map.GetLabels().IsEmpty()) {
            __builtin_trap();
        }
        return 0;
    }
    if (!CHexMap::IsValidSize(map.GetWidth(), map.GetHeight())) {
        __builtin_trap();
    }
    // Summed in 64 bits: a height may be anything in the range of int.
    volatile long long sum = 0;
    for (int column = 0; column < map.GetWidth(); ++column) {
        for (int row = 0; row < map.GetHeight(); ++row) {
            sum = sum + map.GetHeightFeet(column, row) + map.GetTerrain(column, row);
        }
    }
    for (const CMapLabel& label : map.GetLabels()) {
        sum = sum + label.m_text.GetLength();
    }
    map.MirrorHexsides();
    return 0;
}
