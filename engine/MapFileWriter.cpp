/*
 * Writes a map as text in a fixed order: header, terrain grid, elevation grid, one section per
 * feature, then the labels. Grids go out row by row with one character per hex. The path overload
 * opens the file and hands it to the stream overload.
 */
#include "engine/MapFileWriter.h"

#include <fstream>
#include <iomanip>
#include <limits>
#include <ostream>

#include "engine/HexMap.h"

namespace {

bool ElevationChar(int elevation, char& c) {
    if (elevation >= 0 && elevation <= 9) {
        c = static_cast<char>('0' + elevation);
        return true;
    }
    // Continues after '9' with letters: 10 + 87 is 97, 'a'. The limit of 168 keeps the sum within
    // one byte, 255.
    if (elevation >= 10 && elevation <= 255 - 87) {
        c = static_cast<char>(elevation + 87);
        return true;
    }
    return false;
}

}  // namespace

bool WriteMapFile(std::ostream& out, const CHexMap& map) {
    const int width = map.GetWidth();
    const int height = map.GetHeight();
    out << "2\n"
        << width << ' ' << height << ' ' << map.m_baseHeight << ' ' << map.m_contourInterval << ' '
        << map.m_compass << ' ' << map.ComputeChecksum() << ' ' << (map.m_halfStep ? 1 : 0) << '\n';
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            out << MapCharOfTerrain(map.GetTerrain(column, row));
        }
        out << '\n';
    }
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            char c = 0;
            if (!ElevationChar(map.GetElevation(column, row), c)) {
                // The header, the terrain and earlier elevations are already written by now, so a
                // false result leaves partial output behind.
                return false;
            }
            out << c;
        }
        out << '\n';
    }
    for (int feature = 0; feature < kFeatureCount; ++feature) {
        bool present = false;
        for (int column = 0; column < width && !present; ++column) {
            for (int row = 0; row < height && !present; ++row) {
                present = !map.GetHexsides(column, row, feature).IsEmpty();
            }
        }
        out << (present ? 1 : 0) << '\n';
        if (!present) {
            continue;
        }
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                out << HexsideChar(map.GetHexsides(column, row, feature));
            }
            out << '\n';
        }
    }
    // Enough digits for a double to read back as the same value. The setting stays on the caller's
    // stream afterwards.
    out << std::setprecision(std::numeric_limits<double>::max_digits10);
    for (const CMapLabel& label : map.GetLabels()) {
        out << label.m_x << ' ' << label.m_y << ' ' << label.m_size << ' ' << label.m_alignment
            << ' ' << label.m_colour << ' ' << label.m_text << '\n';
    }
    return out.good();
}

bool WriteMapFile(const std::string& path, const CHexMap& map) {
    // Binary mode keeps each line end a single newline character on Windows too.
    std::ofstream file(path, std::ios::binary);
    if (!file || !WriteMapFile(file, map)) {
        return false;
    }
    // Closing flushes the buffer, so a write that fails only then still shows in the check below.
    file.close();
    return !file.fail();
}
