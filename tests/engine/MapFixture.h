// Helpers for tests that need files: scratch folders (tests/engine/ScratchFolder.h), whole files
// read back and maps drawn as terrain rows.
#pragma once

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/HexMap.h"
#include "engine/MapFileWriter.h"
#include "tests/engine/ScratchFolder.h"

namespace fixture {

// Writes `text` to `folder`/`name`.
inline void WriteText(const std::string& folder, const std::string& name, std::string_view text) {
    std::ofstream(folder + "/" + name, std::ios::binary) << text;
}

// The whole file, byte for byte; empty when it cannot be read.
inline std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Makes the map as wide as the first row and as high as the rows' count, each hex with the
// terrain of its map-file letter (see TerrainOfMapChar); missing letters are Blocked.
inline void SetTerrainRows(CHexMap& map, std::initializer_list<std::string_view> rows) {
    map.Reset();
    map.Resize(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
    int row = 0;
    for (std::string_view line : rows) {
        for (int column = 0; column < map.GetWidth(); ++column) {
            const char c = column < static_cast<int>(line.size()) ? line[column] : 'x';
            const int terrain = TerrainOfMapChar(c);
            map.GetHexForEdit(column, row)->m_terrain = terrain;
        }
        ++row;
    }
}

// Writes `map` as `folder`/`name` with the checksum the reader expects.
inline bool WriteMap(const std::string& folder, const std::string& name, const CHexMap& map) {
    return WriteMapFile(folder + "/" + name, map);
}

}  // namespace fixture
