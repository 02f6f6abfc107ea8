// Feeds arbitrary bytes to the map reader. References are looked up in a folder that holds no
// files, so every input is judged on its own bytes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/HexMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CHexMap map;
    if (!map.Read(in, "/nonexistent-map-folder")) {
        // A refused read leaves the valid 1 x 1 map.
        if (map.GetWidth() != 1 || map.GetHeight() != 1 || !map.GetLabels().IsEmpty()) {
            __builtin_trap();
        }
        return 0;
    }
    // Walk what was read the way the rules and the display do.
    // Summed in 64 bits: a height may be anything in the range of int.
    volatile long long sum = 0;
    for (int column = 0; column < map.GetWidth(); ++column) {
        for (int row = 0; row < map.GetHeight(); ++row) {
            sum = sum + map.GetHeightFeet(column, row);
            for (int d : kDirections) {
                CHexLocation next;
                if (map.GetNeighbour(d, column, row, next) && !map.IsOnMap(next)) {
                    __builtin_trap();
                }
            }
        }
    }
    map.MirrorHexsides();
    return 0;
}
