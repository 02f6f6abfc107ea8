/*
 * Keeps a map as one vector of records, column after column, and loads it from text with a
 * checksum. Read and ReadFile enter ReadBody, which parses a full map or passes to ReadReference,
 * which calls ReadBody for another file and cuts a window out of it with Shift and Resize. Fields
 * are overwritten while reading goes on, so the two entry points reset the map after a failure.
 * m_width, m_height and m_hexes must change together, because IndexOf multiplies by the current
 * height.
 */
#include "engine/HexMap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>
#include <utility>

#include "engine/DataFileName.h"
#include "engine/GameInfo.h"

namespace {

// Letters go on where the digits end: "a" is 97, so 97 - 87 = 10, and "z" gives 35.
int ElevationOfChar(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return static_cast<unsigned char>(c) - 87;
}

// How many rows of a map layer are read before they are spread over the columns.
constexpr int kRowsPerBlock = 32;

// The features that edge clearing removes: roads and trails may lead off the map.
bool IsClearedAtEdge(int feature) {
    return feature >= kStream;
}

// Null tells ReadLabels that the list has ended; a number that cannot be read ends it in the same
// way, without failing the map.
std::unique_ptr<CMapLabel> ReadLabel(std::istream& in) {
    auto label = std::make_unique<CMapLabel>();
    if (!(in >> label->m_x >> label->m_y >> label->m_size >> label->m_alignment >>
          label->m_colour)) {
        return nullptr;
    }
    in.get();
    label->m_text.ReadLine(in);
    return label;
}

// Byte-wise comparison of label texts, bytes as unsigned values.
bool ComparesGreater(const CText& a, const CText& b) {
    // b stands first: a is greater exactly when b sorts before a, so equal texts give false.
    return std::lexicographical_compare(
        b.str().begin(), b.str().end(), a.str().begin(), a.str().end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
}

}  // namespace

CHexMap::CHexMap() : m_hexes(1) {}

void CHexMap::Reset() {
    m_version = 2;
    m_width = 1;
    m_height = 1;
    m_hexes.assign(1, CHexRecord());
    m_baseHeight = 0;
    m_contourInterval = 30;
    m_compass = 0;
    m_halfStep = false;
    m_labels.RemoveAll();
}

// The sides are bounded before the product counts, and long long holds it: 1000 x 250 is just
// allowed, 1000 x 251 is not.
bool CHexMap::IsValidSize(long long width, long long height) {
    return width >= 1 && width <= kMaxSide && height >= 1 && height <= kMaxSide &&
           width * height <= kMaxHexes;
}

CHexRecord* CHexMap::GetHexForEdit(int column, int row) {
    return IsOnMap(column, row) ? &m_hexes[IndexOf(column, row)] : nullptr;
}

int CHexMap::GetHeightFeet(int column, int row) const {
    // The file's values are unchecked: wrap as 32-bit arithmetic does rather than overflow.
    const std::uint32_t feet = static_cast<std::uint32_t>(m_baseHeight) +
                               static_cast<std::uint32_t>(GetElevation(column, row)) *
                                   static_cast<std::uint32_t>(m_contourInterval);
    return static_cast<std::int32_t>(feet);
}

bool CHexMap::GetNeighbour(CHexDirection d, int column, int row, CHexLocation& out) const {
    if (!IsOnMap(column, row) || !d.IsSingle()) {
        return false;
    }
    const CHexLocation next = NeighbourOf(column, row, d);
    if (!IsOnMap(next)) {
        return false;
    }
    out = next;
    return true;
}

// The sums are made in long long so that a large radius cannot overflow before the clamp. On a map
// 10 columns wide, column 8 with radius 3 gives columns 5 to 9.
CHexBox CHexMap::GetBoxAround(int column, int row, int radius) const {
    auto clamp = [](long long value, int last) {
        return static_cast<int>(std::clamp<long long>(value, 0, last));
    };
    return CHexBox{clamp(static_cast<long long>(column) - radius, m_width - 1),
                   clamp(static_cast<long long>(column) + radius, m_width - 1),
                   clamp(static_cast<long long>(row) - radius, m_height - 1),
                   clamp(static_cast<long long>(row) + radius, m_height - 1)};
}

bool CHexMap::HasCreek(int column, int row, CHexDirection d) const {
    return d.IsIn(GetHexsides(column, row, kCreek));
}

bool CHexMap::IsCreekCrossing(int column, int row, CHexDirection d) const {
    const CHexRecord& hex = GetHex(column, row);
    return !d.IsIn(hex.m_features[kRoad]) && !d.IsIn(hex.m_features[kTrail]) &&
           HasCreek(column, row, d);
}

bool CHexMap::Read(std::istream& in, std::string_view folder) {
    std::vector<std::string> chain;
    if (!ReadBody(in, folder, chain, 0)) {
        Reset();
        return false;
    }
    return true;
}

bool CHexMap::ReadFile(std::string_view folder, std::string_view name) {
    std::ifstream file;
    const std::string path = OpenDataFile(folder, name, file);
    // Putting the opened file on the chain lets ReadReference refuse a later reference back to it;
    // Read has no name to put there and starts with an empty chain.
    std::vector<std::string> chain{std::filesystem::path(path).filename().string()};
    if (path.empty() || !ReadBody(file, folder, chain, 0)) {
        Reset();
        return false;
    }
    return true;
}

// After false the map may hold new header values over old hexes, so the outermost caller has to
// reset it.
bool CHexMap::ReadBody(std::istream& in, std::string_view folder, std::vector<std::string>& chain,
                       int references) {
    int version = 0;
    if (!(in >> version)) {
        return false;
    }
    if (version == 0) {
        return ReadReference(in, folder, chain, references);
    }
    if (version < 0 || version > 2) {
        return false;
    }
    int width = 0;
    int height = 0;
    if (!(in >> width >> height) || !IsValidSize(width, height)) {
        return false;
    }
    int baseHeight = 0;
    int contourInterval = 0;
    int compass = 0;
    int storedChecksum = 0;
    int halfStep = 0;
    if (!(in >> baseHeight >> contourInterval >> compass >> storedChecksum) ||
        (version == 2 && !(in >> halfStep))) {
        return false;
    }
    // Blanks count as map characters (Clear terrain), so the rest of the number line has to go
    // before the rows are read raw.
    SkipLine(in);

    m_version = version;
    m_width = width;
    m_height = height;
    m_baseHeight = baseHeight;
    m_contourInterval = contourInterval;
    m_compass = compass;
    m_halfStep = halfStep != 0;

    // The layers are stored row by row, one character a hex: each is read whole, a row at a
    // time, and the hexes are then made from all of them in one pass.
    const auto w = static_cast<std::size_t>(width);
    const std::size_t cells = w * static_cast<std::size_t>(height);
    // Terrain, elevation, then each feature (left empty when the file has none of it).
    std::array<std::string, 2 + kFeatureCount> layers;
    const auto readLayer = [&](std::string& layer) {
        layer.resize(cells);
        for (int row = 0; row < height; ++row) {
            in.read(layer.data() + w * static_cast<std::size_t>(row),
                    static_cast<std::streamsize>(w));
            if (in.fail()) {
                return false;
            }
            SkipLine(in);
        }
        return true;
    };
    if (!readLayer(layers[0]) || !readLayer(layers[1])) {
        return false;
    }
    // Each feature has its own flag, 0 meaning that no layer follows; the string left empty then
    // tells MakeHexes to leave that feature's sets empty.
    for (int feature = 0; feature < kFeatureCount; ++feature) {
        int present = 0;
        if (!(in >> present)) {
            return false;
        }
        SkipLine(in);
        if (present != 0 && !readLayer(layers[2 + static_cast<std::size_t>(feature)])) {
            return false;
        }
    }
    m_hexes.resize(cells);
    MakeHexes(layers);
    ReadLabels(in, false);
    // Has to come after MakeHexes, which fills the summed records. A referred map is checked here
    // at its full size, before ReadReference cuts the window.
    return ComputeChecksum() == storedChecksum;
}

void CHexMap::MakeHexes(const std::array<std::string, 2 + kFeatureCount>& layers) {
    const char* const terrain = layers[0].data();
    const char* const elevation = layers[1].data();
    std::array<int, kFeatureCount> present{};
    std::array<const char*, kFeatureCount> features{};
    std::size_t count = 0;
    for (int feature = 0; feature < kFeatureCount; ++feature) {
        const std::string& layer = layers[2 + static_cast<std::size_t>(feature)];
        if (!layer.empty()) {
            present[count] = feature;
            features[count++] = layer.data();
        }
    }
    // The layers run along the rows and the hexes along the columns: a block of rows at a time
    // is spread over the columns, so that the hexes are written in column order while the
    // block's characters stay at hand.
    const auto w = static_cast<std::size_t>(m_width);
    for (int first = 0; first < m_height; first += kRowsPerBlock) {
        const int rows = std::min(kRowsPerBlock, m_height - first);
        for (int column = 0; column < m_width; ++column) {
            // Two strides run side by side: the next row of a column is the next record in m_hexes
            // but w characters further on in a layer. With w = 40, column 5 of row 2 is character
            // 85 and row 3 is character 125.
            CHexRecord* hex = &m_hexes[IndexOf(column, first)];
            std::size_t at = static_cast<std::size_t>(first) * w + static_cast<std::size_t>(column);
            // Each field is written in place: a record made aside in single bytes and then
            // copied whole is read back before its bytes have reached memory, a stall per hex.
            for (int r = 0; r < rows; ++r, ++hex, at += w) {
                hex->m_terrain = TerrainOfMapChar(terrain[at]);
                hex->m_elevation = ElevationOfChar(elevation[at]);
                // 0 is the empty set, which a feature without a layer keeps; a default
                // CHexDirection would be 64, none.
                hex->m_features.fill(CHexDirection(0));
                for (std::size_t i = 0; i < count; ++i) {
                    hex->m_features[static_cast<std::size_t>(present[i])] =
                        HexsidesOfChar(features[i][at]);
                }
            }
        }
    }
}

// The version, base height and other header values come from the file at the end of the chain; the
// referring file gives only a name, a window and further labels.
bool CHexMap::ReadReference(std::istream& in, std::string_view folder,
                            std::vector<std::string>& chain, int references) {
    SkipLine(in);
    CText name;
    name.ReadLine(in);
    int columnOffset = 0;
    int rowOffset = 0;
    int width = 0;
    int height = 0;
    auto isValidOffset = [](int offset) { return offset >= -kMaxSide && offset <= kMaxSide; };
    if (!(in >> columnOffset >> rowOffset >> width >> height) || !IsValidSize(width, height) ||
        !isValidOffset(columnOffset) || !isValidOffset(rowOffset)) {
        return false;
    }
    // A chain that refers on too often, or back to a file already on it, would never end.
    if (references >= kMaxReferenceDepth) {
        return false;
    }
    std::ifstream file;
    const std::string path = OpenDataFile(folder, name.str(), file);
    if (path.empty()) {
        return false;
    }
    const std::string resolved = std::filesystem::path(path).filename().string();
    if (std::find(chain.begin(), chain.end(), resolved) != chain.end()) {
        return false;
    }
    chain.push_back(resolved);
    if (!ReadBody(file, folder, chain, references + 1)) {
        return false;
    }
    chain.pop_back();
    // Shifting comes first, since Resize could cut off hexes that the window still needs. With
    // offsets 4 and 3 and a 10 x 8 window, hex (4, 3) becomes (0, 0) and (13, 10) becomes (9, 7),
    // the window's last hex. A column offset of 3 also shifts by 4.
    Shift(-columnOffset, -rowOffset);
    Resize(width, height);
    ReadLabels(in, true);
    return true;
}

// Without merging, the file's labels replace the old list in their own order. With merging, a
// label goes before the first one whose text is greater: "B" lands between "A" and "C", a second
// "A" after the first.
void CHexMap::ReadLabels(std::istream& in, bool merge) {
    if (!merge) {
        m_labels.RemoveAll();
    }
    while (std::unique_ptr<CMapLabel> label = ReadLabel(in)) {
        if (!merge) {
            AppendLabel(std::move(label));
            continue;
        }
        CMapLabel* before = m_labels.GetFirst();
        while (before && !ComparesGreater(before->m_text, label->m_text)) {
            before = before->m_next;
        }
        InsertLabel(before, std::move(label));
    }
}

CMapLabel* CHexMap::InsertLabel(CMapLabel* before, std::unique_ptr<CMapLabel> label) {
    if (!before) {
        return m_labels.Append(std::move(label));
    }
    return m_labels.InsertAfter(m_labels.GetPrevious(before), std::move(label));
}

CMapLabel* CHexMap::AppendLabel(std::unique_ptr<CMapLabel> label) {
    return m_labels.Append(std::move(label));
}

// Elevations, labels and header values such as the base height are left out, so they can change
// without upsetting a stored checksum. The game's title counts, so it must be set before a map is
// read.
int CHexMap::ComputeChecksum() const {
    std::uint32_t sum = 0;
    for (char c : CurrentGame().m_title) {
        // Going through signed char gives the same sum whether or not plain char is signed: byte
        // 233 adds -23.
        sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    }
    sum += static_cast<std::uint32_t>(m_width) + static_cast<std::uint32_t>(m_height);
    for (const CHexRecord& hex : m_hexes) {
        sum += static_cast<std::uint32_t>(hex.m_terrain);
        for (CHexDirection sides : hex.m_features) {
            sum += static_cast<std::uint32_t>(sides.Get());
        }
    }
    return static_cast<std::int32_t>(sum);
}

void CHexMap::ClearColumnEdge(bool last) {
    // Named by the cut edge, not by the column: on a map one column wide both edges are column 0.
    const int column = last ? m_width - 1 : 0;
    // In odd and even columns alike, both right sides lead to the next column and both left sides
    // to the previous one, while top and bottom stay in the column.
    const int off = last ? CHexDirection::kUpperRight | CHexDirection::kLowerRight
                         : CHexDirection::kUpperLeft | CHexDirection::kLowerLeft;
    for (int row = 0; row < m_height; ++row) {
        CHexRecord& hex = m_hexes[IndexOf(column, row)];
        for (int feature = 0; feature < kFeatureCount; ++feature) {
            if (IsClearedAtEdge(feature)) {
                hex.ClearFeature(off, feature);
            }
        }
    }
}

void CHexMap::ClearRowEdge(bool last) {
    const int row = last ? m_height - 1 : 0;
    for (int column = 0; column < m_width; ++column) {
        // Odd columns sit half a hex higher. In row 0 the upper sides of an odd column lead off
        // the map, while the slanted ones of an even column lead to row 0 of its neighbours; in
        // the last row the even column's lower sides lead off instead. The masks for odd and even
        // columns are 35 and 1 in row 0, 8 and 28 in the last.
        int off = 0;
        if (!last) {
            off = CHexDirection::kTop;
            if (column & 1) {
                off |= CHexDirection::kUpperLeft | CHexDirection::kUpperRight;
            }
        } else {
            off = CHexDirection::kBottom;
            if (!(column & 1)) {
                off |= CHexDirection::kLowerLeft | CHexDirection::kLowerRight;
            }
        }
        CHexRecord& hex = m_hexes[IndexOf(column, row)];
        for (int feature = 0; feature < kFeatureCount; ++feature) {
            if (IsClearedAtEdge(feature)) {
                hex.ClearFeature(off, feature);
            }
        }
    }
}

bool CHexMap::Resize(int width, int height) {
    if (!IsValidSize(width, height)) {
        return false;
    }
    std::vector<CHexRecord> hexes(static_cast<std::size_t>(width) * height);
    // Two layouts meet here: the target index multiplies by the new height, IndexOf by the old
    // one, so m_height must not change before the loop ends.
    for (int column = 0; column < std::min(width, m_width); ++column) {
        for (int row = 0; row < std::min(height, m_height); ++row) {
            hexes[static_cast<std::size_t>(column) * height + row] = m_hexes[IndexOf(column, row)];
        }
    }
    const bool lostColumns = width < m_width;
    const bool lostRows = height < m_height;
    m_hexes = std::move(hexes);
    m_width = width;
    m_height = height;
    if (lostColumns) {
        ClearColumnEdge(true);
    }
    if (lostRows) {
        ClearRowEdge(true);
    }
    for (CMapLabel* label = m_labels.GetFirst(); label;) {
        CMapLabel* next = label->m_next;
        if (!(label->m_x < width) || !(label->m_y < height)) {
            m_labels.Remove(label);
        }
        label = next;
    }
    // Matters when the map grows too: a mirrored feature that pointed off the old edge now has a
    // neighbour on which it must be recorded.
    MirrorHexsides();
    return true;
}

void CHexMap::Shift(int columns, int rows) {
    // Odd and even columns sit half a row apart, so only an even column shift keeps the shape.
    long long dc = columns;
    const long long dr = rows;
    // 3 becomes 4 and -3 becomes -4; a negative odd number leaves the remainder -1, hence the test
    // against 0.
    if (dc % 2 != 0) {
        dc += dc > 0 ? 1 : -1;
    }
    // A fresh vector keeps records from being overwritten before they are read, and leaves default
    // records in the vacated hexes.
    std::vector<CHexRecord> hexes(m_hexes.size());
    for (int column = 0; column < m_width; ++column) {
        for (int row = 0; row < m_height; ++row) {
            const long long c = column + dc;
            const long long r = row + dr;
            if (c >= 0 && c < m_width && r >= 0 && r < m_height) {
                hexes[IndexOf(static_cast<int>(c), static_cast<int>(r))] =
                    m_hexes[IndexOf(column, row)];
            }
        }
    }
    m_hexes = std::move(hexes);
    // A move to the left pushes hexes out over column 0, so the hexes now there have lost their
    // left neighbours; a move to the right does the same at the last column.
    if (dc < 0) {
        ClearColumnEdge(false);
    }
    if (dc > 0) {
        ClearColumnEdge(true);
    }
    if (dr < 0) {
        ClearRowEdge(false);
    }
    if (dr > 0) {
        ClearRowEdge(true);
    }
    for (CMapLabel* label = m_labels.GetFirst(); label;) {
        CMapLabel* next = label->m_next;
        label->m_x += static_cast<double>(dc);
        label->m_y += static_cast<double>(dr);
        if (!(label->m_x >= 0 && label->m_x < m_width && label->m_y >= 0 &&
              label->m_y < m_height)) {
            m_labels.Remove(label);
        }
        label = next;
    }
}

// A mirrored feature on side 2 of hex (1, 1) is also recorded on side 16 of (2, 0). A side set on
// just one of two neighbours counts as present on both; it is not taken away.
void CHexMap::MirrorHexsides() {
    for (int column = 0; column < m_width; ++column) {
        for (int row = 0; row < m_height; ++row) {
            for (int d : kDirections) {
                CHexLocation next;
                if (!GetNeighbour(d, column, row, next)) {
                    continue;
                }
                const CHexDirection back = CHexDirection(d).Opposite();
                for (int feature = 0; feature < kFeatureCount; ++feature) {
                    if (IsUnmirroredFeature(feature) ||
                        !CHexDirection(d).IsIn(m_hexes[IndexOf(column, row)].m_features[feature])) {
                        continue;
                    }
                    CHexRecord& other = m_hexes[IndexOf(next.m_column, next.m_row)];
                    if (!back.IsIn(other.m_features[feature])) {
                        other.SetFeature(back, feature);
                    }
                }
            }
        }
    }
}

int TerrainOfMapChar(char c) {
    // By table: a map's characters come in no order a branch could foresee.
    static constexpr std::array<std::int8_t, 256> kTerrains = [] {
        std::array<std::int8_t, 256> terrains{};
        terrains.fill(kBlocked);
        const std::pair<char, int> known[] = {{' ', kClear},   {'w', kWater}, {'f', kForest},
                                              {'o', kOrchard}, {'s', kMarsh}, {'t', kTown},
                                              {'d', kField},   {'r', kRough}, {'b', kBuilding}};
        for (const auto& [mapChar, terrain] : known) {
            terrains[static_cast<unsigned char>(mapChar)] = static_cast<std::int8_t>(terrain);
        }
        return terrains;
    }();
    // Without the cast, a character above 127 could be negative and index before the table.
    return kTerrains[static_cast<unsigned char>(c)];
}

char MapCharOfTerrain(int terrain) {
    // Each letter's position is its terrain's number, so the order must follow the terrain
    // constants and agree with the table in TerrainOfMapChar.
    static constexpr char kChars[kTerrainCount] = {'x', ' ', 'w', 'f', 'o',
                                                   's', 't', 'd', 'r', 'b'};
    return (terrain >= 0 && terrain < kTerrainCount) ? kChars[terrain] : 'x';
}

CText FormatHexPosition(int column, int row) {
    std::ostringstream text;
    text << " at (" << column << ", " << row << ")";
    return CText(text);
}
