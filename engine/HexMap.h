// CHexMap: the battlefield grid, its labels and the reader of the map file.
#pragma once

#include <array>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/HexDirection.h"
#include "engine/HexRecord.h"
#include "engine/LinkedList.h"
#include "engine/MapLabel.h"
#include "engine/Text.h"

// Column and row bounds, both inclusive.
struct CHexBox {
    int m_minColumn;
    int m_maxColumn;
    int m_minRow;
    int m_maxRow;
};

class CHexMap {
public:
    // A map is at most this many hexes a side and kMaxHexes in all.
    static constexpr int kMaxSide = 1000;
    static constexpr int kMaxHexes = 250000;
    // A map file refers on at most this many times.
    static constexpr int kMaxReferenceDepth = 8;

    // A 1 x 1 map of one Clear hex.
    CHexMap();
    CHexMap(const CHexMap&) = delete;
    CHexMap& operator=(const CHexMap&) = delete;

    // Reads a map file of version 0 (a window of another map file, looked up in `folder`), 1 or
    // 2. On failure (a refused value, a broken stream, a wrong checksum) the map is reset and the
    // answer is false.
    [[nodiscard]] bool Read(std::istream& in, std::string_view folder = ".");
    // Looks up the bare file name `name` in `folder` and reads it as Read does.
    [[nodiscard]] bool ReadFile(std::string_view folder, std::string_view name);
    // A 1 x 1 map of one default hex, base height 0, contour interval 30, compass 0, whole
    // elevation steps, no labels.
    void Reset();

    // True for sizes within the limits of a map.
    static bool IsValidSize(long long width, long long height);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // 0 <= column < width and 0 <= row < height.
    bool IsOnMap(int column, int row) const {
        return column >= 0 && column < m_width && row >= 0 && row < m_height;
    }
    bool IsOnMap(CHexLocation hex) const { return IsOnMap(hex.m_column, hex.m_row); }

    // The hex's record; off the map a Blocked hex without features.
    const CHexRecord& GetHex(int column, int row) const {
        return IsOnMap(column, row) ? m_hexes[IndexOf(column, row)] : kOffMap;
    }
    // The hex's record for changing; null off the map.
    CHexRecord* GetHexForEdit(int column, int row);
    int GetTerrain(int column, int row) const { return GetHex(column, row).m_terrain; }
    int GetElevation(int column, int row) const { return GetHex(column, row).m_elevation; }
    CHexDirection GetHexsides(int column, int row, int feature) const {
        return GetHex(column, row).GetFeature(feature);
    }
    // "Ford" for a Water hex with a trail, else the terrain's name.
    const char* GetTerrainName(int column, int row) const {
        return GetHex(column, row).GetTerrainName();
    }
    // Terrain other than Clear.
    bool IsNotClear(int column, int row) const { return GetTerrain(column, row) != kClear; }
    // Base height plus elevation times the contour interval, in feet.
    int GetHeightFeet(int column, int row) const;

    // The hex across side `d` of an on-map hex; false (and `out` untouched) when the origin or
    // the neighbour lies off the map or `d` is not a single direction.
    bool GetNeighbour(CHexDirection d, int column, int row, CHexLocation& out) const;
    // The box of hexes within `radius` columns and rows, clamped to the map.
    CHexBox GetBoxAround(int column, int row, int radius) const;
    // The hex's Creek set contains `d`.
    bool HasCreek(int column, int row, CHexDirection d) const;
    // A creek toward `d` that no Road or Trail crosses.
    bool IsCreekCrossing(int column, int row, CHexDirection d) const;

    // Makes the map width x height, keeping what fits, clearing the cut edges' hexsides,
    // dropping labels that no longer fit, then mirroring. False (nothing changed) for a size
    // outside the limits.
    bool Resize(int width, int height);
    // Moves every hex by (columns, rows), an odd column count first made even away from zero;
    // hexsides pointing off a cut edge are cleared, labels move and leave with the map.
    void Shift(int columns, int rows);
    // Records every mirrored feature also on the neighbour's opposite side.
    void MirrorHexsides();

    // Links a label in front of `before` (at the end when `before` is null).
    CMapLabel* InsertLabel(CMapLabel* before, std::unique_ptr<CMapLabel> label);
    CMapLabel* AppendLabel(std::unique_ptr<CMapLabel> label);
    const CLinkedList<CMapLabel>& GetLabels() const { return m_labels; }

    // The sum of the checksum text's characters (the game's title), the size, and every hex's
    // terrain and hexside sets, in 32-bit arithmetic with wrap-around.
    int ComputeChecksum() const;

    int m_version = 2;
    int m_baseHeight = 0;
    int m_contourInterval = 30;
    int m_compass = 0;
    bool m_halfStep = false;

private:
    // `chain` holds the files being read, outermost first; `references` counts those reached
    // through a reference.
    [[nodiscard]] bool ReadBody(std::istream& in, std::string_view folder,
                                std::vector<std::string>& chain, int references);
    [[nodiscard]] bool ReadReference(std::istream& in, std::string_view folder,
                                     std::vector<std::string>& chain, int references);
    void ReadLabels(std::istream& in, bool merge);
    // Makes every hex from the characters of its layers (terrain, elevation, then each
    // feature, empty when the file has none), row by row; the hexes are already sized.
    void MakeHexes(const std::array<std::string, 2 + kFeatureCount>& layers);
    // Clears the hexsides pointing off the first or the last column (row) of the map.
    void ClearColumnEdge(bool last);
    void ClearRowEdge(bool last);
    std::size_t IndexOf(int column, int row) const {
        return static_cast<std::size_t>(column) * static_cast<std::size_t>(m_height) +
               static_cast<std::size_t>(row);
    }

    int m_width = 1;
    int m_height = 1;
    std::vector<CHexRecord> m_hexes;  // [column][row]
    static constexpr CHexRecord kOffMap{kBlocked, 0, {0, 0, 0, 0, 0, 0, 0}};
    CLinkedList<CMapLabel> m_labels;
};

// The terrain of a map file's terrain letter: blank Clear, "w" Water, "f" Forest, "o" Orchard,
// "s" Marsh, "t" Town, "d" Field, "r" Rough, "b" Building, any other character Blocked.
int TerrainOfMapChar(char c);
// The letter that TerrainOfMapChar reads as `terrain` ("x" for Blocked).
char MapCharOfTerrain(int terrain);

// " at (column, row)".
CText FormatHexPosition(int column, int row);
