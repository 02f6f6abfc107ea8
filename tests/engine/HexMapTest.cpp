/*
 * Checks the text format of hex maps and the rules for hexsides, neighbours and resizing. The read
 * tests take a fixture file or a map built in memory, change or rewrite its text, and compare the
 * outcome layer by layer. Reference maps, which show a window of another map file, need that file
 * on disk, so it is written to a scratch folder first. Hexsides are bits that run clockwise from
 * the top: 1, 2, 4, 8, 16 and 32. Columns of odd and even number have different neighbour rules,
 * which many expected values depend on.
 */
#include "engine/HexMap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/MapFixture.h"

namespace {

const std::string kFixtures = std::string(SUITE_TEST_DIR) + "/fixtures";

std::string FixtureText(const char* name) {
    // Binary mode keeps the file's line ends as they are, since one test adds the carriage returns
    // itself.
    std::ifstream file(kFixtures + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The folder is where a reference map looks for its base; plain map texts do not need it.
bool ReadText(CHexMap& map, const std::string& text, const std::string& folder = ".") {
    std::istringstream in(text);
    return map.Read(in, folder);
}

std::vector<std::string> LabelTexts(const CHexMap& map) {
    std::vector<std::string> texts;
    for (const CMapLabel& label : map.GetLabels()) {
        texts.push_back(label.m_text.str());
    }
    return texts;
}

// A refused read leaves a valid 1 x 1 map without labels.
void ExpectResetMap(const CHexMap& map, const std::string& what) {
    EXPECT_EQ(map.GetWidth(), 1) << what;
    EXPECT_EQ(map.GetHeight(), 1) << what;
    EXPECT_EQ(map.GetTerrain(0, 0), kClear) << what;
    // The fixture has an interval of 20 and half steps switched on, so these checks show that a
    // refused read resets the header values too, not only the grid.
    EXPECT_EQ(map.m_contourInterval, 30) << what;
    EXPECT_FALSE(map.m_halfStep) << what;
    EXPECT_TRUE(map.GetLabels().IsEmpty()) << what;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    // A search text that is not found would leave the map text unspoilt, and the case would no
    // longer test what it names.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

}  // namespace

TEST(HexMapReadTest, ReadsEveryLayerOfTheFixture) {
    CHexMap map;
    ASSERT_TRUE(map.ReadFile(kFixtures, "every.map"));
    EXPECT_EQ(map.m_version, 2);
    EXPECT_EQ(map.GetWidth(), 5);
    EXPECT_EQ(map.GetHeight(), 4);
    EXPECT_EQ(map.m_baseHeight, 100);
    EXPECT_EQ(map.m_contourInterval, 20);
    EXPECT_EQ(map.m_compass, 3);
    EXPECT_TRUE(map.m_halfStep);

    // The tables are laid out as in the file, row first, while the map's methods take the column
    // first.
    const int terrain[4][5] = {{kClear, kWater, kForest, kOrchard, kMarsh},
                               {kTown, kField, kRough, kBuilding, kBlocked},
                               {kWater, kClear, kClear, kClear, kClear},
                               {kClear, kClear, kClear, kClear, kClear}};
    const int elevation[4][5] = {
        {0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {10, 11, 35, 0, 0}, {0, 0, 0, 0, 0}};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            EXPECT_EQ(map.GetTerrain(column, row), terrain[row][column]) << column << "," << row;
            EXPECT_EQ(map.GetElevation(column, row), elevation[row][column]);
        }
    }
    // Both hexes are water. The one with a trail is named Ford, and the one with only a road keeps
    // the name Water.
    EXPECT_STREQ(map.GetTerrainName(0, 2), "Ford");
    EXPECT_STREQ(map.GetTerrainName(1, 0), "Water");
    EXPECT_STREQ(map.GetTerrainName(3, 1), "Building");
    EXPECT_TRUE(map.IsNotClear(4, 1));
    // Hex (1,2) has height 11 and a stream side but clear terrain, so neither of the two makes a
    // hex count as not clear.
    EXPECT_FALSE(map.IsNotClear(1, 2));
    // Feet are the base height plus the elevation times the contour interval, here 280.
    EXPECT_EQ(map.GetHeightFeet(4, 1), 100 + 9 * 20);

    // Each layer as the file gives it: no mirroring on a plain read.
    const struct {
        int feature;
        int column;
        int row;
        int sides;
    } sides[] = {
        {kTrail, 0, 2, 8},  {kTrail, 0, 3, 1},   {kRoad, 1, 0, 4},    {kRoad, 2, 1, 32},
        {kStream, 1, 2, 2}, {kStream, 2, 3, 16}, {kCreek, 3, 2, 8},   {kCreek, 3, 3, 1},
        {kFence, 4, 0, 63}, {kStone, 0, 1, 1},   {kEmbank, 4, 3, 32},
    };
    int total = 0;
    for (const auto& s : sides) {
        EXPECT_EQ(map.GetHexsides(s.column, s.row, s.feature).Get(), s.sides)
            << GetFeatureName(s.feature) << " at " << s.column << "," << s.row;
        total += s.sides;
    }
    // The listed sides have matched exactly, so any further side on the map would push this total
    // above the expected one.
    int found = 0;
    for (int column = 0; column < 5; ++column) {
        for (int row = 0; row < 4; ++row) {
            for (int feature = 0; feature < kFeatureCount; ++feature) {
                found += map.GetHexsides(column, row, feature).Get();
            }
        }
    }
    EXPECT_EQ(found, total) << "no other hexside is set";

    // The creek on (3,2) is stored as 8, the bottom side, and no road or trail runs over it, so it
    // has to be crossed.
    EXPECT_TRUE(map.HasCreek(3, 2, CHexDirection::kBottom));
    EXPECT_TRUE(map.IsCreekCrossing(3, 2, CHexDirection::kBottom));
    EXPECT_FALSE(map.HasCreek(3, 2, CHexDirection::kTop));

    // The ASSERT guarantees two labels, which the walk from GetFirst to m_next below relies on.
    ASSERT_EQ(LabelTexts(map), (std::vector<std::string>{"Mill Creek", "North Road"}));
    const CMapLabel* label = map.GetLabels().GetFirst();
    EXPECT_DOUBLE_EQ(label->m_x, 1.5);
    EXPECT_DOUBLE_EQ(label->m_y, 2.5);
    EXPECT_EQ(label->m_size, 1);
    EXPECT_EQ(label->m_alignment, 0);
    EXPECT_EQ(label->m_colour, 1);
    label = label->m_next;
    EXPECT_EQ(label->m_size, 2);
    EXPECT_EQ(label->m_alignment, 2);
    EXPECT_EQ(label->m_colour, 2);
}

TEST(HexMapReadTest, CarriageReturnLineEndsReadTheSame) {
    std::string crlf;
    for (char c : FixtureText("every.map")) {
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    CHexMap map;
    ASSERT_TRUE(ReadText(map, crlf));
    // Column 4 is the last of its row, right beside the added carriage return, so a return taken
    // as map data would show up here. One kept at the end of a line would show in the label texts.
    EXPECT_EQ(map.GetTerrain(4, 0), kMarsh);
    EXPECT_EQ(map.GetHexsides(4, 0, kFence).Get(), 63);
    EXPECT_EQ(LabelTexts(map), (std::vector<std::string>{"Mill Creek", "North Road"}));
}

TEST(HexMapReadTest, RefusedReadsLeaveAOneByOneMapWithoutLabels) {
    const std::string good = FixtureText("every.map");
    // In order: width, height, base height, contour interval, compass, checksum and half-step
    // flag.
    const std::string header = "5 4 100 20 3 1285 1";
    // The changed letter and hexside are still valid characters, so only the checksum can give
    // them away. 600 x 600 has both sides below 1001 and is refused for its number of hexes. The
    // huge width does not fit a 32-bit int.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a changed terrain letter", Replace(good, "tdrbx", "tdrbf")},
        {"a changed hexside", Replace(good, "    _", "    ^")},
        {"version 3", Replace(good, "2\n5 4", "3\n5 4")},
        {"version -1", Replace(good, "2\n5 4", "-1\n5 4")},
        {"width 0", Replace(good, header, "0 4 100 20 3 1285 1")},
        {"negative height", Replace(good, header, "5 -4 100 20 3 1285 1")},
        {"width 1001", Replace(good, header, "1001 4 100 20 3 1285 1")},
        {"too many hexes", Replace(good, header, "600 600 100 20 3 1285 1")},
        {"huge size", Replace(good, header, "99999999999 4 100 20 3 1285 1")},
        {"no half-step flag", Replace(good, header, "5 4 100 20 3 1285\n")},
        {"a broken present value", Replace(good, "1\n    _", "x\n    _")},
        {"cut inside the elevation grid", good.substr(0, good.find("56789"))},
        {"cut inside a feature layer", good.substr(0, good.find("    _") + 2)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        CHexMap map;
        // The map is filled with the good text first, so that a refused read has something to
        // clear.
        ASSERT_TRUE(ReadText(map, good));
        ASSERT_FALSE(map.GetLabels().IsEmpty());
        EXPECT_FALSE(ReadText(map, c.text)) << c.what;
        ExpectResetMap(map, c.what);
    }
}

TEST(HexMapReadTest, HexsideCharactersAreMaskedToTheSixSides) {
    // "`" is 64 (none), "~" 94 and the byte 0xE1 193: only the six side bits count, and a
    // character below the blank (a tab) gives no negative set.
    CHexMap expected;
    // This map is built only to compute the checksum that the header below needs; with a wrong sum
    // the read would fail before any masking could be checked.
    expected.Resize(4, 1);
    // The values are 0, 30, 1 and 41. The tab gives 9 - 32 = -23, and the mask turns that into 41.
    const int masked[4] = {0, 94 & 63, 193 & 63, (9 - 32) & 63};
    for (int column = 0; column < 4; ++column) {
        expected.GetHexForEdit(column, 0)->m_features[kStone] = masked[column];
    }
    std::ostringstream text;
    // A version 1 header ends with the checksum and has no half-step flag. Five absent layers come
    // before the stone layer and one after it.
    text << "1\n4 1 0 30 0 " << expected.ComputeChecksum() << "\n    \n0000\n0\n0\n0\n0\n0\n1\n"
         << "`~\xE1\t\n0\n";
    CHexMap map;
    ASSERT_TRUE(ReadText(map, text.str()));
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(map.GetHexsides(column, 0, kStone).Get(), masked[column]) << column;
    }
    EXPECT_EQ(map.m_version, 1);
    EXPECT_FALSE(map.m_halfStep);
}

TEST(HexMapReadTest, WrittenMapsReadBackWithTheirChecksum) {
    CHexMap map;
    ASSERT_TRUE(map.ReadFile(kFixtures, "every.map"));
    std::ostringstream written;
    ASSERT_TRUE(WriteMapFile(written, map));
    CHexMap again;
    ASSERT_TRUE(ReadText(again, written.str()));
    std::ostringstream rewritten;
    WriteMapFile(rewritten, again);
    // Comparing two writings finds a value that is written but read back differently, even if the
    // map still loads.
    EXPECT_EQ(written.str(), rewritten.str());
    EXPECT_EQ(again.ComputeChecksum(), map.ComputeChecksum());

    // The format has no character for a negative height, so the writer has to refuse the map.
    map.GetHexForEdit(0, 0)->m_elevation = -1;
    std::ostringstream refused;
    EXPECT_FALSE(WriteMapFile(refused, map));
}

TEST(HexMapReadTest, EveryHexOfATallMapReadsBackInItsPlace) {
    // Rows are read in blocks and spread over the columns: 70 rows give whole blocks and a
    // part of one, and every hex carries values of its own in every layer.
    CHexMap map;
    map.Resize(5, 70);
    for (int column = 0; column < 5; ++column) {
        for (int row = 0; row < 70; ++row) {
            CHexRecord& hex = *map.GetHexForEdit(column, row);
            // The multipliers differ for column and row, so hexes that change places are noticed:
            // for feature 0, (1,2) gets 11 + 10 = 21 and (2,1) gets 22 + 5 = 27. The remainders
            // keep each value within what one character of the file can hold.
            hex.m_terrain = (column * 7 + row) % kTerrainCount;
            hex.m_elevation = (column + row * 3) % 36;
            for (int feature = 0; feature < kFeatureCount; ++feature) {
                hex.m_features[feature] = (column * 11 + row * 5 + feature) % 64;
            }
        }
    }
    std::ostringstream written;
    ASSERT_TRUE(WriteMapFile(written, map));
    CHexMap again;
    ASSERT_TRUE(ReadText(again, written.str()));
    ASSERT_EQ(again.GetWidth(), 5);
    ASSERT_EQ(again.GetHeight(), 70);
    for (int column = 0; column < 5; ++column) {
        for (int row = 0; row < 70; ++row) {
            const CHexRecord& expected = map.GetHex(column, row);
            const CHexRecord& read = again.GetHex(column, row);
            // ASSERT stops at the first wrong hex; a shifted row would otherwise report hundreds
            // of them.
            ASSERT_EQ(read.m_terrain, expected.m_terrain) << column << ", " << row;
            ASSERT_EQ(read.m_elevation, expected.m_elevation) << column << ", " << row;
            for (int feature = 0; feature < kFeatureCount; ++feature) {
                ASSERT_EQ(read.m_features[feature].Get(), expected.m_features[feature].Get())
                    << column << ", " << row << " feature " << feature;
            }
        }
    }
}

namespace {

// An 8 x 6 map whose window (3, 1, 4, 4) shows columns 4 to 7 and rows 1 to 4.
void MakeBaseMap(CHexMap& map) {
    fixture::SetTerrainRows(
        map, {"        ", "    wfos", "    tdrb", "    ffff", "    oooo", "xxxxxxxx"});
    auto at = [&](int column, int row) { return map.GetHexForEdit(column, row); };
    at(4, 2)->m_features[kFence] = 32 | 16;  // points into the column cut off on the left
    at(4, 2)->m_features[kRoad] = 32;
    at(5, 1)->m_features[kStream] = 1 | 2 | 4;  // points into the row cut off at the top
    at(5, 1)->m_features[kTrail] = 1;
    at(7, 3)->m_features[kCreek] = 2 | 4 | 8;       // on the window's last column
    at(6, 4)->m_features[kStone] = 1 | 4 | 8 | 16;  // on the window's last row
    at(5, 2)->m_features[kEmbank] = 4;
    at(4, 3)->m_features[kFence] = 4;
    at(5, 4)->m_features[kStone] = 32;  // the same side as the fence above, seen from below
    const struct {
        double x, y;
        const char* text;
    } labels[] = {{5.5, 1.5, "Mill"}, {1.0, 1.0, "Gone"}, {6.0, 2.0, "Ridge"}, {7.5, 5.5, "Low"}};
    for (const auto& l : labels) {
        // AppendLabel takes ownership, so each label is a separate heap object that is moved into
        // the map.
        auto label = std::make_unique<CMapLabel>();
        label->m_x = l.x;
        label->m_y = l.y;
        label->m_text = l.text;
        map.AppendLabel(std::move(label));
    }
}

}  // namespace

TEST(HexMapReferenceTest, WindowShiftsClearsEdgesMirrorsAndMergesLabels) {
    const std::string folder = fixture::ScratchFolder("map-window");
    CHexMap base;
    MakeBaseMap(base);
    // The base has to be on disk before window.map is read, since that file holds only its name.
    ASSERT_TRUE(fixture::WriteMap(folder, "base.map", base));
    // Version 0 marks a reference map. The base's file name comes next, then column, row, width
    // and height of the window, then labels placed in the window's own coordinates.
    fixture::WriteText(folder, "window.map",
                       "0 a window of the base\nbase.map\n3 1 4 4\n0.5 0.5 1 1 0 Alder\n"
                       "2.5 2.5 0 0 0 Ridge\n3.5 3.5 0 0 0 Zed\n1 3 0 0 0 Nook\n");

    CHexMap map;
    ASSERT_TRUE(map.ReadFile(folder, "window.map"));
    ASSERT_EQ(map.GetWidth(), 4);
    ASSERT_EQ(map.GetHeight(), 4);
    // The odd column offset 3 becomes 4, so window (0, 0) is base (4, 1).
    const char* rows[4] = {"wfos", "tdrb", "ffff", "oooo"};
    // Moving by an even number of columns keeps odd columns odd. An odd shift would change which
    // hexes are neighbours, and slanting sides would point at the wrong hex.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(map.GetTerrain(column, row), TerrainOfMapChar(rows[row][column]))
                << column << "," << row;
        }
    }
    // Base (5,1) becomes window (1,0). Its stream sides 1, 2 and 4 lose 1 and 2, which leave the
    // map at the top of an odd column. Side 4 stays and appears on (2,0) as its opposite, 32.
    // Roads and trails are spared this clearing. Fence and stone share a group, so the mirrored
    // fence on (1,3) removes the stone on that side.
    const struct {
        int feature, column, row, sides;
        const char* why;
    } sides[] = {
        {kFence, 0, 1, 0, "cleared on the left edge"},
        {kRoad, 0, 1, 32, "roads lead off the map"},
        {kStream, 1, 0, 4, "cleared on the top edge of an odd column"},
        {kTrail, 1, 0, 1, "trails lead off the map"},
        {kStream, 2, 0, 32, "mirrored from (1, 0)"},
        {kCreek, 3, 2, 8, "cleared on the new last column"},
        {kCreek, 3, 3, 1, "mirrored from (3, 2)"},
        {kStone, 2, 3, 1, "cleared on the new last row of an even column"},
        {kStone, 2, 2, 8, "mirrored from (2, 3)"},
        {kEmbank, 1, 1, 4, "kept where it is"},
        {kEmbank, 2, 1, 0, "an embankment is not mirrored"},
        {kFence, 0, 2, 4, "kept"},
        {kFence, 1, 3, 32, "mirrored from (0, 2)"},
        {kStone, 1, 3, 0, "replaced by the mirrored fence"},
    };
    for (const auto& s : sides) {
        EXPECT_EQ(map.GetHexsides(s.column, s.row, s.feature).Get(), s.sides) << s.why;
    }
    // The offset is taken from the base's labels: Mill moves from (5.5, 1.5) to (1.5, 0.5). Gone
    // would land at column -3 and Low at row 4.5, so both are dropped. The rest are merged in the
    // order of their texts, whatever their order in the files.
    EXPECT_EQ(LabelTexts(map),
              (std::vector<std::string>{"Alder", "Mill", "Nook", "Ridge", "Ridge", "Zed"}));
    const CMapLabel* mill = map.GetLabels().GetFirst()->m_next;
    EXPECT_DOUBLE_EQ(mill->m_x, 1.5);
    EXPECT_DOUBLE_EQ(mill->m_y, 0.5);
    const CMapLabel* baseRidge = mill->m_next->m_next;
    EXPECT_DOUBLE_EQ(baseRidge->m_x, 2.0) << "the base's label keeps its place before the window's";
    EXPECT_DOUBLE_EQ(baseRidge->m_next->m_x, 2.5);
}

TEST(HexMapReferenceTest, ChainsAreBoundedAndNamesAreBareFileNames) {
    const std::string folder = fixture::ScratchFolder("map-chain");
    CHexMap base;
    fixture::SetTerrainRows(base, {"ww", "ff"});
    ASSERT_TRUE(fixture::WriteMap(folder, "base.map", base));
    auto reference = [&](const std::string& name, const std::string& target, int width = 2) {
        fixture::WriteText(folder, name,
                           "0\n" + target + "\n0 0 " + std::to_string(width) + " 2\n");
    };
    const int limit = CHexMap::kMaxReferenceDepth;
    // Each file names the next, and the last one names the base. With the limit at 8 the files are
    // r1 to r9, so r2 needs eight references and r1 nine.
    for (int i = 1; i <= limit + 1; ++i) {
        reference("r" + std::to_string(i) + ".map",
                  i == limit + 1 ? "base.map" : "r" + std::to_string(i + 1) + ".map");
    }
    reference("self.map", "self.map");
    // These two name each other and never reach a base, so reading has to end by a refusal and not
    // by finding a map.
    reference("a.map", "b.map");
    reference("b.map", "a.map");
    // The case of the name differs from the file on disk, and the read must still find it.
    reference("upper.map", "BASE.MAP");
    reference("parent.map", "../base.map");
    // This target does exist, so the refusal comes from the path in the name and not from a
    // missing file.
    reference("absolute.map", folder + "/base.map");
    reference("folder.map", "sub/base.map");
    reference("missing.map", "nowhere.map");
    reference("wide.map", "base.map", 1001);
    fixture::WriteText(folder, "offset.map", "0\nbase.map\n5000 0 2 2\n");
    // The lowest 32-bit int cannot be negated without overflow, yet it must be refused like any
    // other offset off the base.
    fixture::WriteText(folder, "lowest.map", "0\nbase.map\n-2147483648 0 2 2\n");

    const struct {
        const char* name;
        bool reads;
    } cases[] = {
        {"r2.map", true},   // eight references down to the base
        {"r1.map", false},  // nine
        {"self.map", false},    {"a.map", false},        {"upper.map", true},
        {"parent.map", false},  {"absolute.map", false}, {"folder.map", false},
        {"missing.map", false}, {"wide.map", false},     {"offset.map", false},
        {"lowest.map", false},
    };
    for (const auto& c : cases) {
        CHexMap map;
        EXPECT_EQ(map.ReadFile(folder, c.name), c.reads) << c.name;
        if (c.reads) {
            // Forest at (1,1) comes from the base's second row, which proves that the ground was
            // carried through the chain.
            EXPECT_EQ(map.GetTerrain(1, 1), kForest) << c.name;
        } else {
            ExpectResetMap(map, c.name);
        }
    }
    // A stream read knows no file of its own: the self-reference is caught one step later.
    CHexMap map;
    EXPECT_FALSE(ReadText(map, "0\nself.map\n0 0 2 2\n", folder));
}

namespace {

// The edges a direction crosses, as the map's neighbour rule states them.
bool CrossesNoEdge(int d, int column, int row, int width, int height) {
    // Odd columns stand half a hex higher than even ones. In the top row their slanting sides 2
    // and 32 therefore leave the map, and in the bottom row sides 4 and 16 of the even columns do.
    const bool odd = column & 1;
    const bool top = row == 0;
    const bool bottom = row == height - 1;
    switch (d) {
        case 1:
            return !top;
        case 8:
            return !bottom;
        case 2:
            return column != width - 1 && !(top && odd);
        case 4:
            return column != width - 1 && !(bottom && !odd);
        case 16:
            return column != 0 && !(bottom && !odd);
        case 32:
            return column != 0 && !(top && odd);
        default:
            return false;
    }
}

}  // namespace

TEST(HexMapTest, NeighboursAtTheCornersOfBothColumnParities) {
    for (int width : {5, 6}) {  // the last column even, then odd
        CHexMap map;
        map.Resize(width, 4);
        const CHexLocation corners[] = {{0, 0}, {width - 1, 0}, {0, 3}, {width - 1, 3}};
        for (CHexLocation corner : corners) {
            for (int d : kDirections) {
                // No hex has this location, so the comparison below shows whether a refused call
                // wrote to its output.
                CHexLocation out(-7, -7);
                const bool found = map.GetNeighbour(d, corner.m_column, corner.m_row, out);
                EXPECT_EQ(found, CrossesNoEdge(d, corner.m_column, corner.m_row, width, 4))
                    << "width " << width << " at " << corner.m_column << "," << corner.m_row
                    << " toward " << d;
                EXPECT_EQ(out, found ? NeighbourOf(corner, d) : CHexLocation(-7, -7));
            }
        }
        CHexLocation out;
        // A direction must be exactly one of the six bits: 64 lies beyond them, and 3 is two sides
        // at once.
        EXPECT_FALSE(map.GetNeighbour(64, 1, 1, out));
        EXPECT_FALSE(map.GetNeighbour(3, 1, 1, out));
        for (int d : kDirections) {
            EXPECT_FALSE(map.GetNeighbour(d, -1, -1, out)) << "no hex has no neighbours";
            EXPECT_FALSE(map.GetNeighbour(d, width, 1, out));
        }
    }
    CHexMap map;
    map.Resize(3, 3);
    CHexLocation out;
    // Side 2 of (1,0) leaves the map because the column is odd, while from (0,0) the same side
    // leads to (1,0) in the same row.
    EXPECT_FALSE(map.GetNeighbour(2, 1, 0, out));
    ASSERT_TRUE(map.GetNeighbour(2, 0, 0, out));
    EXPECT_EQ(out, CHexLocation(1, 0));
}

TEST(HexMapTest, FeaturesOfAGroupExcludeEachOtherOnASide) {
    CHexRecord hex;
    hex.SetFeature(1 | 2, kTrail);
    // Setting a feature adds its sides and takes them from the others of its group: the road gets
    // side 2, and the trail keeps only 1.
    hex.SetFeature(2, kRoad);
    EXPECT_EQ(hex.m_features[kTrail].Get(), 1);
    EXPECT_EQ(hex.m_features[kRoad].Get(), 2);
    hex.SetFeature(8, kStream);
    hex.SetFeature(8 | 16, kCreek);
    EXPECT_EQ(hex.m_features[kStream].Get(), 0);
    hex.SetFeature(4, kFence);
    hex.SetFeature(4, kEmbank);
    EXPECT_EQ(hex.m_features[kFence].Get(), 4) << "an embankment has a group of its own";
    hex.ClearFeature(16, kCreek);
    EXPECT_EQ(hex.m_features[kCreek].Get(), 8);
    EXPECT_FALSE(hex.IsFord());
    hex.m_terrain = kWater;
    EXPECT_TRUE(hex.IsFord());
    // The road on side 2 is still there, yet the name is plain Water again, so the name Ford
    // depends on the trail.
    hex.ClearFeature(1, kTrail);
    EXPECT_STREQ(hex.GetTerrainName(), "Water");
    hex.m_features[kRoad] = 0;
    EXPECT_FALSE(hex.IsFord());
}

TEST(HexMapTest, MirroringCopiesEveryFeatureButEmbank) {
    CHexMap map;
    map.Resize(3, 3);
    CHexRecord& centre = *map.GetHexForEdit(1, 1);
    centre.m_features[kFence] = 4;   // toward (2, 1)
    centre.m_features[kEmbank] = 8;  // toward (1, 2)
    centre.m_features[kRoad] = 1;    // toward (1, 0)
    // This stone lies on the same hexside as the centre's fence, seen from the other hex.
    // Mirroring the centre puts the fence here, and the group rule removes the stone.
    map.GetHexForEdit(2, 1)->m_features[kStone] = 32;
    map.MirrorHexsides();
    EXPECT_EQ(map.GetHexsides(2, 1, kFence).Get(), 32);
    EXPECT_EQ(map.GetHexsides(2, 1, kStone).Get(), 0);
    EXPECT_EQ(map.GetHexsides(1, 2, kEmbank).Get(), 0);
    EXPECT_EQ(map.GetHexsides(1, 0, kRoad).Get(), 8);
    // The top side of the centre has a road but no creek, so there is nothing to cross.
    EXPECT_FALSE(map.IsCreekCrossing(1, 1, 1));
}

TEST(HexMapTest, ResizeClearsTheCutEdgeOfAOneHexWideOrHighMap) {
    // On a map one hex wide the only column is the first and the last: a cut on the right
    // clears the right-hand sides only, and a cut at the bottom the bottom sides only.
    const struct {
        int width, height;
        int before, after;
    } cases[] = {
        {1, 2, 2 | 4 | 16 | 32, 16 | 32},
        {2, 1, 1 | 4 | 8 | 16, 1},
    };
    for (const auto& c : cases) {
        CHexMap map;
        // Starting from 2 x 2, each case cuts in one direction only. For 1 x 2, sides 2 and 4
        // point into the lost column and go, while 16 and 32 lie on the untouched left edge and
        // stay. For 2 x 1, only side 1 of 4, 8, 16 and 1 does not point into the lost row.
        map.Resize(2, 2);
        map.GetHexForEdit(0, 0)->m_features[kFence] = c.before;
        ASSERT_TRUE(map.Resize(c.width, c.height));
        EXPECT_EQ(map.GetHexsides(0, 0, kFence).Get(), c.after) << c.width << " x " << c.height;
    }
}

TEST(HexMapTest, ResizeShiftAndBoxesStayOnTheMap) {
    CHexMap map;
    map.Resize(4, 3);
    // 501 x 500 keeps both sides in range but makes 250500 hexes, more than a map may have. A
    // refused Resize must leave the old size, as the width below shows.
    for (auto size : {std::pair{0, 3}, {4, 0}, {1001, 1}, {501, 500}}) {
        EXPECT_FALSE(map.Resize(size.first, size.second));
    }
    EXPECT_EQ(map.GetWidth(), 4);
    map.GetHexForEdit(3, 2)->m_terrain = kTown;
    auto label = std::make_unique<CMapLabel>();
    label->m_x = 3.5;
    label->m_y = 0.5;
    map.AppendLabel(std::move(label));
    map.Shift(-1, 0);  // moves two columns
    EXPECT_EQ(map.GetTerrain(1, 2), kTown);
    EXPECT_EQ(map.GetTerrain(3, 2), kClear);
    EXPECT_DOUBLE_EQ(map.GetLabels().GetFirst()->m_x, 1.5);
    // A shift by the full height moves everything off the map, so the labels are removed and the
    // hexes that come in are clear.
    map.Shift(0, 3);
    EXPECT_TRUE(map.GetLabels().IsEmpty());
    EXPECT_EQ(map.GetTerrain(1, 2), kClear);
    EXPECT_EQ(map.GetTerrain(1, 5), kBlocked) << "off the map";
    // Off the map, reading gives blocked ground but editing gives a null pointer, so callers of
    // GetHexForEdit have to check the result.
    EXPECT_EQ(map.GetHexForEdit(4, 0), nullptr);

    // A radius of 2 around (0,1) would span columns -2 to 2 and rows -1 to 3; the box is cut to
    // the 4 x 3 map.
    const CHexBox box = map.GetBoxAround(0, 1, 2);
    EXPECT_EQ(box.m_minColumn, 0);
    EXPECT_EQ(box.m_maxColumn, 2);
    EXPECT_EQ(box.m_minRow, 0);
    EXPECT_EQ(box.m_maxRow, 2);
    EXPECT_EQ(FormatHexPosition(3, 12), " at (3, 12)");
}
