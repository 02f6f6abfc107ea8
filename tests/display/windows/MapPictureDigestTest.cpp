// The map's pictures over a generated battle, held to digests taken from the plain drawing
// code: every view, at the map's top-left and bottom-right corners and in its middle at an even
// and an odd scroll, with each setting that changes how the terrain or the counters are drawn.
// A faster way of drawing must give the same bytes; a digest that changes is a picture that
// changed.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "bench/GeneratedBattle.h"
#include "display/windows/MapWindow.h"
#include "engine/HexDirection.h"
#include "engine/Organisation.h"
#include "tests/display/BattleDisplayFixture.h"

using platform::Surface;

namespace {

// Map size in hexes. The loops, the river's middle column and the size of the armies are all
// worked out from these two, so changing either changes the pictures and with them the whole
// digest table.
constexpr int kMapWidth = 96;
constexpr int kMapHeight = 64;

// FNV-1a over the RGB bits of every pixel, row by row.
std::uint64_t Digest(const Surface& picture) {
    // The product wraps modulo 2^64, which is well defined for an unsigned type. Each step takes
    // in a whole pixel rather than a byte, so the result differs from a byte-wise FNV-1a of the
    // same picture. Width and height are not hashed: a 2x3 and a 3x2 picture with the same run of
    // pixels would give the same digest.
    std::uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < picture.Height(); ++y) {
        const platform::Color* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            // The mask keeps bits outside the RGB part from changing the digest.
            hash = (hash ^ (row[x] & platform::kRgbMask)) * 1099511628211ull;
        }
    }
    return hash;
}

// A river with fords, a road across and trails along, streams, creeks, walls and an
// embankment: every picture the terrain layers draw.
void AddFeatures(CHexMap& map, CRandom& random) {
    for (int row = 0; row < kMapHeight; ++row) {
        // The river winds around column 48 by at most three hexes either way: row 0 gives 48, row
        // 11 gives sin(1.57), about 1, and so column 51.
        const int column = kMapWidth / 2 + static_cast<int>(std::lround(3 * std::sin(row / 7.0)));
        map.GetHexForEdit(column, row)->m_terrain = kWater;
        // Every third row the river is two hexes wide. In the other rows the second hex is set to
        // clear, whatever the generator put there.
        map.GetHexForEdit(column + 1, row)->m_terrain = row % 3 == 0 ? kWater : kClear;
        // Rows 4, 13, 22 and so on up to 58. Each leaves 1 when divided by three, so the hex to
        // the right of the river is clear there and the trail crosses one water hex.
        if (row % 9 == 4) {
            bench::LinkSides(map, {column - 1, row}, {column, row}, kTrail);
            bench::LinkSides(map, {column, row}, {column + 1, row}, kTrail);
        }
    }
    // Each link joins a column to the next, so the loop stops at the pair 94 and 95.
    for (int column = 0; column + 1 < kMapWidth; ++column) {
        bench::LinkSides(map, {column, kMapHeight / 2}, {column + 1, kMapHeight / 2}, kRoad);
    }
    for (int row = 0; row + 1 < kMapHeight; ++row) {
        bench::LinkSides(map, {9, row}, {9, row + 1}, kTrail);
    }
    // The draws come from the caller's generator, which later places the brigades too. An added,
    // dropped or reordered draw here would therefore also shift the armies.
    for (int i = 0; i < 16; ++i) {
        const int column = static_cast<int>(random.Next() * kMapWidth);
        // Leaves room for six rows: the start is at most 57 while Next() stays below one, and the
        // run then ends at row 62.
        const int row = static_cast<int>(random.Next() * (kMapHeight - 6));
        for (int r = row; r < row + 6; ++r) {
            // The two directions are joined as bits, so one call marks both right-hand sides of
            // the hex. Even runs are streams and odd ones creeks, eight of each.
            map.GetHexForEdit(column, r)->SetFeature(
                CHexDirection(CHexDirection::kUpperRight | CHexDirection::kLowerRight),
                i % 2 == 0 ? kStream : kCreek);
        }
    }
    for (int i = 0; i < 30; ++i) {
        const int column = static_cast<int>(random.Next() * (kMapWidth - 4));
        const int row = static_cast<int>(random.Next() * kMapHeight);
        // A run of four hexes along one row, which is why the start column is drawn from a range
        // four short of the width. The thirty runs share out as ten of each kind.
        for (int c = column; c < column + 4; ++c) {
            map.GetHexForEdit(c, row)->SetFeature(CHexDirection(CHexDirection::kBottom),
                                                  i % 3 == 0   ? kEmbank
                                                  : i % 3 == 1 ? kFence
                                                               : kStone);
        }
    }
    // Comes last, once every feature is in, because the loops above name a side from only one of
    // the two hexes that share it.
    map.MirrorHexsides();
}

// What a case shows besides the plain map.
enum Setting : int {
    // The values index the last dimension of kExpected and are the test's parameters, so a new
    // setting goes before kSettingCount and needs its own digests in the same position.
    kPlain,
    kFog,        // side 0's units hidden from side 1, some hexes concealed
    kHighlight,  // a brigade highlighted and units of the hot spot selected
    kLinesOff,   // outlines off, contours and labels on
    kSettingCount,
};

// Where the view is scrolled.
enum Place : int { kTopLeft, kMiddleEven, kMiddleOdd, kBottomRight, kPlaceCount };

// The digests of the plain drawing code, by view, place and setting: the redraw with the
// terrain rebuilt, then one from the kept terrain after the hot spot moved.
struct Expected {
    std::uint64_t rebuilt;
    std::uint64_t kept;
};

// Missing entries would compile and be filled with zeros, so a new view, place or setting shows up
// as a failing case rather than a build error. Equal digests mark a setting that does not show
// there: in the first view at the bottom right, plain, fog and highlight share one pair.
constexpr Expected kExpected[kViewModeCount][kPlaceCount][kSettingCount] = {
    {
        {
            {0x7a8ff3f987d6d6c2ull, 0x2a971a0c5bbdc492ull},
            {0x7a8ff3f987d6d6c2ull, 0x2a971a0c5bbdc492ull},
            {0x2a971a0c5bbdc492ull, 0x2a971a0c5bbdc492ull},
            {0xb368436bcac744deull, 0xdde79f96bed6bdfaull},
        },
        {
            {0x6d44243bf7de55aeull, 0x9b93aaa85590eba8ull},
            {0xdd0b566eb6f08586ull, 0x5c6207b6b51b5d9aull},
            {0x0cd610c560bc18b2ull, 0xe9b2eb74dc917f18ull},
            {0xe0a340b941c600eaull, 0x3dff8813f906f088ull},
        },
        {
            {0x4b6dfac8872ce5ceull, 0xede5f67f093ebdbaull},
            {0x2617f92aec41d30aull, 0x59f32c08c4ea3e7eull},
            {0x31aefab070399e22ull, 0xa729ff611e4254eaull},
            {0xc70ca9dbbb7ee23eull, 0xb21b0a45b103e9eeull},
        },
        {
            {0xba0cb69a81df6612ull, 0x4c50fc78bc5f5d5eull},
            {0xba0cb69a81df6612ull, 0x4c50fc78bc5f5d5eull},
            {0xba0cb69a81df6612ull, 0x4c50fc78bc5f5d5eull},
            {0x78bb5f895fee867aull, 0x94ddd0f755a2516eull},
        },
    },
    {
        {
            {0xeeae360d9cf1fb5eull, 0x77bc222e8c3fcb1eull},
            {0xc5f44d8ddbf6ee4eull, 0xda47d718aa0ef58aull},
            {0xc83800efa1c6a0beull, 0xc83800efa1c6a0beull},
            {0xf6911c517a9a3142ull, 0x68761a486bdf3022ull},
        },
        {
            {0xaf33ec59ceb42ae2ull, 0xcdb67918c6819a9aull},
            {0x45d5718951e09156ull, 0x151b177ee40f149eull},
            {0x821706ace20ae80aull, 0x821706ace20ae80aull},
            {0xe6410df42f027332ull, 0x14240bf5431fce7aull},
        },
        {
            {0xb3395cb677f682feull, 0x31a4e9e45902a6eaull},
            {0xc2be448a1356248aull, 0x73653e27e90dd7eaull},
            {0x16d4778b5d1d112aull, 0x16d4778b5d1d112aull},
            {0x3c0b60584bbdff36ull, 0x3e916a5a61ad165aull},
        },
        {
            {0x7629d965cd277116ull, 0xe6508215caa35ca2ull},
            {0x089dce4a7fff737eull, 0xf9fe3c9290dc8bcaull},
            {0x7629d965cd277116ull, 0xe6508215caa35ca2ull},
            {0xda5597d5117bcddeull, 0xd72e4012e5870d1eull},
        },
    },
    {
        {
            {0x51018872cc1a26c6ull, 0xc59285bb33a0eb92ull},
            {0x0d8de01e73e9683aull, 0x1d06cd17fc4e32baull},
            {0x419207d6f3f978a2ull, 0x419207d6f3f978a2ull},
            {0x31c4af835d921422ull, 0xa053a9db860e7a7eull},
        },
        {
            {0xad700e412e45132eull, 0x5cc174016fc5bb42ull},
            {0x0e92690ded6795aeull, 0x5a0447c2347fc916ull},
            {0x972e5bd7728fce42ull, 0x972e5bd7728fce42ull},
            {0x6723c0b715df7db6ull, 0x2f413c4aa30c016aull},
        },
        {
            {0x577b64827ed5ab76ull, 0x22e63f1755c59e9eull},
            {0x91aeb3a64e1fc50eull, 0xcef9eabe4b8760caull},
            {0xa7c63840ee910cbeull, 0xa7c63840ee910cbeull},
            {0x783677fc31e65a52ull, 0xdc90f47113ab6f72ull},
        },
        {
            {0x8eeb755c1f4b7ebaull, 0xb621239359f0235eull},
            {0x44c060c7f2565f32ull, 0xd94c5b3c3f9df62aull},
            {0xb621239359f0235eull, 0xb621239359f0235eull},
            {0x8f3752a7d8b3ae92ull, 0x438b5eeb05882aeeull},
        },
    },
    {
        {
            {0xdbf6ad33152f49b2ull, 0x829c49fb793f9582ull},
            {0xdbf6ad33152f49b2ull, 0x829c49fb793f9582ull},
            {0x829c49fb793f9582ull, 0x829c49fb793f9582ull},
            {0x741e5c995ebd2bceull, 0xa2b254440d60da3eull},
        },
        {
            {0x2280ce351b5ca3f2ull, 0x7f937c0d7796fceeull},
            {0x581f3fa2df29dff6ull, 0xbed0260aec491682ull},
            {0x2f1b149f5017434aull, 0xad5bc9661437a5aaull},
            {0x150109f9093c78a6ull, 0x508bced3aefdddaeull},
        },
        {
            {0x3e68e1acfbee17eaull, 0x76e0710d93bab116ull},
            {0x755150ccda293adeull, 0x956fc4bcd3e6a4f2ull},
            {0x02d0b01a46f61816ull, 0x2ca79bfec2318da2ull},
            {0x65108cecd4d4a386ull, 0xd0e400931bab872eull},
        },
        {
            {0x4e9997592346f1daull, 0xf123a4adc51c76b2ull},
            {0x4e9997592346f1daull, 0xf123a4adc51c76b2ull},
            {0x4e9997592346f1daull, 0xf123a4adc51c76b2ull},
            {0x3f91356780718862ull, 0xb86d552a1442eb3eull},
        },
    },
};

}  // namespace

// The tuple holds view mode, place and setting, in the order of the table's indices.
class MapPictureDigestTest : public BattleDisplayTest,
                             public testing::WithParamInterface<std::tuple<int, int, int>> {
protected:
    platform::Size ScreenSize() const override { return {1024, 768}; }

    void SetUp() override {
        BattleDisplayTest::SetUp();
        m_frame.Move({0, 0, 1024, 768});
        // A fixed seed, with one generator used in turn for the map, its features and the
        // brigades, makes each case start from the same battle.
        CRandom random(11);
        CHexMap map;
        bench::GenerateMap(map, kMapWidth, kMapHeight, random);
        AddFeatures(map, random);
        // The battle is filled from written files, not from the local map, so features must be
        // added before this call. The order of battle is sized by one sixteenth of the hexes, here
        // 384.
        const std::string folder = bench::WriteDataFiles(
            "map-picture-digest", map, bench::BrigadeOrderOfBattle(kMapWidth * kMapHeight / 16));
        bench::LoadFrom(m_battle, folder);
        m_battle.m_clock.m_time.m_hour = 12;
        // Both armies near the middle, so that every view there shows them.
        bench::PlaceBrigades(m_battle, kMapWidth, kMapHeight, random, 12);
        CHexBridge bridge;
        // The bridge lies on the side between columns 48 and 49 in row 32, the row of the road.
        bridge.m_direction = CHexDirection::Between({kMapWidth / 2, kMapHeight / 2},
                                                    {kMapWidth / 2 + 1, kMapHeight / 2});
        bridge.m_strength = 10;
        m_battle.m_bridges.Set(kMapWidth / 2, kMapHeight / 2, bridge);
        m_window = std::make_unique<CMapWindow>(&m_battle);
        // A fatal failure in SetUp keeps the test body from running, so the body can use the
        // window unchecked.
        ASSERT_TRUE(m_window->Create({"", {0, 0, 1000, 740}, 0, &m_frame}));
        m_window->ResetForScenario();
        // With the hot spot steady, the digest does not depend on the moment of capture.
        m_window->ToggleBlinkHotSpot();
        Pump();
    }

    // Needs m_occupied to be set and the view already scrolled. The plain setting matches no
    // branch and changes nothing.
    void Apply(Setting setting) {
        CMapWindow& w = *m_window;
        if (setting == kFog) {
            m_battle.m_fog = {true, true};
            for (int c = 0; c < kMapWidth; c += 5) {
                // Odd columns start one row lower: column 0 conceals rows 0, 7, 14 and column 5
                // rows 1, 8, 15.
                for (int r = c % 2; r < kMapHeight; r += 7) {
                    m_battle.m_hidden.Append({c, r});
                }
            }
        } else if (setting == kHighlight) {
            const CStackEntry* top = m_battle.GetStack(m_occupied.m_column, m_occupied.m_row);
            // The corners lie far from both armies: nothing there to highlight.
            if (top == nullptr) {
                return;
            }
            // An entry may have no unit; null then means no highlight.
            w.HighlightUnit(top->m_unit != nullptr ? top->m_unit->m_parent : nullptr);
            const int positions[] = {0, 1};
            w.SetHotSpotSelectingQuiet(m_occupied.m_column, m_occupied.m_row, positions);
        } else if (setting == kLinesOff) {
            // These flip the current state, which is predictable because every case gets a new
            // fixture and window.
            w.ToggleHexOutlines();
            w.ToggleContours();
            w.ShowLocations(true);
        }
    }

    // The first hex of units at or after the middle of the view.
    CHexLocation OccupiedNear(int column, int row) const {
        // Goes column by column, each from the given row down: from (40, 20) it tries (40, 20) to
        // (40, 63), then (41, 20). The result is the first in that order, not the nearest, and may
        // lie outside the view.
        for (int c = column; c < kMapWidth; ++c) {
            for (int r = row; r < kMapHeight; ++r) {
                if (m_battle.GetStack(c, r) != nullptr) {
                    return {c, r};
                }
            }
        }
        // With no units found the starting hex comes back, so callers must still check the stack.
        return {column, row};
    }

    // Covers both the window's own source surface and the captured window. The factor 31 makes the
    // two digests count differently, so swapping them would change the result.
    std::uint64_t Picture() {
        Pump();
        const Surface* source = std::as_const(*m_window).GetScreenSource();
        const Surface shown = App().CaptureWindow(*m_window);
        return Digest(*source) * 31 + Digest(shown);
    }

    // Holds the address of the inherited m_battle. As a member of the derived class it is
    // destroyed before the battle.
    std::unique_ptr<CMapWindow> m_window;
    CHexLocation m_occupied;
};

TEST_P(MapPictureDigestTest, DrawsAsBefore) {
    const auto [mode, place, setting] = GetParam();
    CMapWindow& w = *m_window;
    w.ChangeViewMode(mode, false);
    // Dividing by four and doubling always gives an even number near the middle: a maximum of 75
    // gives 36, and the odd place then uses 37. The maximum is read after the view mode is set.
    const int middleX = w.GetHorzMax() / 4 * 2;
    const int middleY = w.GetVertMax() / 4 * 2;
    const int x = place == kTopLeft ? 0 : place == kBottomRight ? w.GetHorzMax() : middleX;
    const int y = place == kTopLeft ? 0 : place == kBottomRight ? w.GetVertMax() : middleY;
    const int odd = place == kMiddleOdd ? 1 : 0;
    w.ScrollTo(x + odd, y + odd);
    const platform::Size visible = w.GetVisibleCount();
    // Starts at the middle column but near the top row, since the search only goes right and down.
    m_occupied = OccupiedNear(w.GetScrollX() + visible.width / 2, w.GetScrollY() + 1);
    Apply(static_cast<Setting>(setting));
    w.Redraw();
    // Must be taken before the hot spot moves, as the later redraw replaces this picture.
    const std::uint64_t rebuilt = Picture();
    // The hot spot moves off and back; then the whole view from the kept terrain.
    w.MoveHotSpot(m_occupied.m_column, std::max(0, m_occupied.m_row - 1));
    // From row 20 the hot spot goes to 19 and back; at row 0 the first move is held at 0. It ends
    // on m_occupied, so the second picture can differ from the first even in a plain case.
    w.MoveHotSpot(m_occupied.m_column, m_occupied.m_row);
    w.RedrawMap(false);
    const std::uint64_t kept = Picture();
    const Expected& expected = kExpected[mode][place][setting];
    // Non-fatal checks, so that both digests are compared and the line below still prints.
    EXPECT_EQ(rebuilt, expected.rebuilt);
    EXPECT_EQ(kept, expected.kept);
    if (HasFailure()) {
        // Printed in the form of a table entry, with its indices. The casts fit the format on
        // platforms where the 64-bit type is not unsigned long long.
        std::printf("digests [%d][%d][%d]: {0x%016llxull, 0x%016llxull}\n", mode, place, setting,
                    static_cast<unsigned long long>(rebuilt),
                    static_cast<unsigned long long>(kept));
    }
}

// Runs every combination, sixteen per view. Range leaves out its end value, so the counts serve as
// limits, and the casts give both ends the same type.
INSTANTIATE_TEST_SUITE_P(Views, MapPictureDigestTest,
                         testing::Combine(testing::Range(0, kViewModeCount),
                                          testing::Range(0, static_cast<int>(kPlaceCount)),
                                          testing::Range(0, static_cast<int>(kSettingCount))));
