#include "engine/battle/BattleLineOfSight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "bench/GeneratedBattle.h"
#include "engine/HexMath.h"
#include "engine/Random.h"
#include "tests/engine/ClearMapFogFixture.h"
#include "tests/engine/RulesFixture.h"

namespace {

using fixture::Place;
using Battle = fixture::CFogBattle<CBattleLineOfSight>;

// movement.pdt: heights Forest 60, Orchard 20, Town 30, Rough 10, Building 40 feet, a man 6;
// visibility 4 at dawn (6:00 to 7:00) and dusk (17:00 to 18:00). Contour interval 30 feet.
class BattleLineOfSightTest : public fixture::CClearMapFogTest<CBattleLineOfSight> {
protected:
    BattleLineOfSightTest() : CClearMapFogTest("sight") {}
    bool Sees(CHexLocation from, CHexLocation to) {
        return m_battle.CheckLineOfSight(from.m_column, from.m_row, to.m_column, to.m_row, true);
    }
    void Terrain(CHexLocation hex, int terrain) {
        fixture::SetTerrain(m_battle.m_map, hex, terrain);
    }
    void Elevation(CHexLocation hex, int level) {
        m_battle.m_map.GetHexForEdit(hex.m_column, hex.m_row)->m_elevation = level;
    }
    void SetTime(int hour, int minute) {
        m_battle.m_clock.m_time.m_hour = hour;
        m_battle.m_clock.m_time.m_minute = minute;
    }
};

// The hexes a line passes through, in the order the check meets them: with every other hex a
// wood, the check is blocked at the next hex of the line, which is then cleared.
std::vector<CHexLocation> HexesOnTheLine(CBattleLineOfSight& battle, CHexLocation from,
                                         CHexLocation to) {
    CHexMap& map = battle.m_map;
    for (int c = 0; c < map.GetWidth(); ++c) {
        for (int r = 0; r < map.GetHeight(); ++r) {
            map.GetHexForEdit(c, r)->m_terrain = kForest;
        }
    }
    fixture::SetTerrain(map, from, kClear);
    fixture::SetTerrain(map, to, kClear);
    std::vector<CHexLocation> hexes;
    while (!battle.CheckLineOfSight(from.m_column, from.m_row, to.m_column, to.m_row, false) &&
           hexes.size() < 100) {
        const CHexLocation blocking = battle.m_blockingHex;
        if (blocking.IsNone()) {
            break;
        }
        hexes.push_back(blocking);
        fixture::SetTerrain(map, blocking, kClear);
    }
    return hexes;
}

// The hex whose centre lies nearest to a point: the hex that holds it.
CHexLocation HexAt(double x, double y) {
    CHexLocation best;
    double nearest = 1e9;
    const int column = static_cast<int>(std::floor(x / (1.5 / std::sqrt(3.0))));
    for (int c = column - 1; c <= column + 2; ++c) {
        for (int r = static_cast<int>(std::floor(y)) - 2; r <= static_cast<int>(y) + 2; ++r) {
            const double dx = x - HexCentreX(c);
            const double dy = y - HexCentreY(c, r);
            if (dx * dx + dy * dy < nearest) {
                nearest = dx * dx + dy * dy;
                best = CHexLocation(c, r);
            }
        }
    }
    return best;
}

// True when a corner of the hex lies within `margin` of the line through the two points.
bool CornerNearLine(CHexLocation hex, double x1, double y1, double x2, double y2, double margin) {
    const double s = 1.0 / std::sqrt(3.0);
    const double h = s / 2;
    const double cx = HexCentreX(hex.m_column);
    const double cy = HexCentreY(hex.m_column, hex.m_row);
    const double corners[6][2] = {{s, 0}, {-s, 0}, {h, 0.5}, {-h, 0.5}, {h, -0.5}, {-h, -0.5}};
    const double length = std::hypot(x2 - x1, y2 - y1);
    for (const auto& corner : corners) {
        const double px = cx + corner[0] - x1;
        const double py = cy + corner[1] - y1;
        if (std::abs(px * (y2 - y1) - py * (x2 - x1)) / length < margin) {
            return true;
        }
    }
    return false;
}

// Lines from `from` to every hex of the map, as CheckLinesFrom takes them, and the same lines
// answered one by one by the plain query: the answer, the blocking hex and its partner.
struct CLinesToEveryHex {
    std::vector<CBattleLineOfSight::CSightLine> m_lines;
    std::vector<CBattleLineOfSight::CSightLine> m_expected;
};

CLinesToEveryHex LinesToEveryHex(CBattleLineOfSight& battle, CHexLocation from, int width,
                                 int height) {
    CLinesToEveryHex lines;
    for (int c = 0; c < width; ++c) {
        for (int r = 0; r < height; ++r) {
            CBattleLineOfSight::CSightLine line;
            line.m_to = CHexLocation(c, r);
            lines.m_lines.push_back(line);
            const CBattleLineOfSight::CSightAnswer answer =
                battle.AskLineOfSight(from, CHexLocation(c, r));
            line.m_visible = answer.m_visible;
            line.m_blocking = answer.m_blocking;
            line.m_partner = answer.m_partner;
            lines.m_expected.push_back(line);
        }
    }
    return lines;
}

// The lines walked together that answer otherwise than alone, each reported.
int CountDifferences(const CLinesToEveryHex& lines, CHexLocation from) {
    int differences = 0;
    for (std::size_t k = 0; k < lines.m_lines.size(); ++k) {
        const CBattleLineOfSight::CSightLine& got = lines.m_lines[k];
        const CBattleLineOfSight::CSightLine& expected = lines.m_expected[k];
        const bool same = got.m_visible == expected.m_visible &&
                          got.m_blocking == expected.m_blocking &&
                          got.m_partner == expected.m_partner;
        differences += same ? 0 : 1;
        EXPECT_TRUE(same) << "from " << from.m_column << "," << from.m_row << " to "
                          << got.m_to.m_column << "," << got.m_to.m_row;
    }
    return differences;
}

}  // namespace

TEST_F(BattleLineOfSightTest, TheLightLimitsComeFirst) {
    SetTime(23, 0);
    EXPECT_TRUE(Sees(CHexLocation(2, 2), CHexLocation(2, 1))) << "adjacent hexes at night";
    Terrain(CHexLocation(2, 3), kForest);
    EXPECT_FALSE(Sees(CHexLocation(2, 2), CHexLocation(2, 4)));
    EXPECT_EQ(m_battle.GetLosText(), "Cannot see more than one hex during night turns");
    EXPECT_TRUE(m_battle.m_blockingHex.IsNone()) << "refused before the wood was looked at";

    for (auto [hour, minute] : {std::pair{6, 30}, {17, 30}}) {
        SetTime(hour, minute);
        EXPECT_TRUE(Sees(CHexLocation(0, 0), CHexLocation(0, 4)));
        EXPECT_FALSE(Sees(CHexLocation(0, 0), CHexLocation(0, 5)));
        EXPECT_EQ(m_battle.GetLosText(), "Maximum visibility during dawn and dusk turns exceeded");
    }
    SetTime(12, 0);
    EXPECT_TRUE(Sees(CHexLocation(0, 0), CHexLocation(0, 7)));
}

TEST_F(BattleLineOfSightTest, TerrainAndUnitsInTheSameColumn) {
    const CHexLocation from(3, 0);
    const CHexLocation to(3, 4);
    Terrain(CHexLocation(3, 2), kForest);
    EXPECT_FALSE(Sees(from, to));
    EXPECT_EQ(m_battle.GetLosText(), "Line-Of-Sight is blocked by terrain at (3, 2)");
    EXPECT_EQ(m_battle.m_blockingHex, CHexLocation(3, 2));
    EXPECT_FALSE(Sees(to, from));

    Terrain(CHexLocation(3, 2), kClear);
    EXPECT_TRUE(Sees(from, to));
    EXPECT_TRUE(m_battle.m_blockingHex.IsNone());
    Place(m_battle, "1.1", CHexLocation(3, 3));
    EXPECT_TRUE(Sees(from, to)) << "leaders alone do not block";
    Place(m_battle, "2.2", CHexLocation(3, 3));
    EXPECT_FALSE(Sees(from, to));
    EXPECT_EQ(m_battle.GetLosText(), "Line-Of-Sight is blocked by units at (3, 3)");

    // Units that do not show block only while every unit counts (the spotting recompute).
    m_battle.m_hidden.Append(CHexLocation(3, 3));
    EXPECT_TRUE(Sees(from, to));
    m_battle.m_hiddenUnits = true;
    EXPECT_FALSE(Sees(from, to));
    m_battle.m_hiddenUnits = false;

    // A failure without a report keeps the old text. The query answers the blocking hex itself
    // and leaves the last check's as it was.
    Terrain(CHexLocation(3, 1), kForest);
    EXPECT_FALSE(m_battle.CheckLineOfSight(3, 0, 3, 4, false));
    EXPECT_EQ(m_battle.m_blockingHex, CHexLocation(3, 1));
    EXPECT_EQ(m_battle.GetLosText(), "Line-Of-Sight is blocked by units at (3, 3)");
    m_battle.m_blockingHex = CHexLocation::None();
    EXPECT_FALSE(m_battle.HasLineOfSight(from, to));
    const CBattleLineOfSight::CSightAnswer answer = m_battle.AskLineOfSight(from, to);
    EXPECT_FALSE(answer.m_visible);
    EXPECT_EQ(answer.m_failure, CBattleLineOfSight::SightFailure::kTerrain);
    EXPECT_EQ(answer.m_blocking, CHexLocation(3, 1));
    EXPECT_TRUE(m_battle.m_blockingHex.IsNone());
}

TEST_F(BattleLineOfSightTest, HeightsAndTheEqualityCase) {
    // Looking up two levels (60 feet over 2 hexes): the line is 30 feet up above the hex between.
    const CHexLocation from(5, 0);
    const CHexLocation between(5, 1);
    const CHexLocation to(5, 2);
    Elevation(to, 2);
    Elevation(between, 1);
    EXPECT_TRUE(Sees(from, to)) << "touching the rise is not blocking";
    Terrain(between, kRough);
    EXPECT_FALSE(Sees(from, to)) << "ten feet of rough ground above it is";
    EXPECT_FALSE(Sees(to, from)) << "and from above";

    // From a hill 90 feet up over woods (60 feet) in the valley, 4 hexes to the target: the
    // line is 67.5 feet up over the hex next to the hill and 22.5 feet three hexes out.
    const CHexLocation hill(7, 0);
    const CHexLocation target(7, 4);
    Elevation(hill, 3);
    Terrain(CHexLocation(7, 1), kForest);
    EXPECT_TRUE(Sees(hill, target)) << "over the wood next to the hill";
    EXPECT_TRUE(Sees(target, hill));
    Terrain(CHexLocation(7, 3), kForest);
    EXPECT_FALSE(Sees(hill, target)) << "not over the wood near the target";
    EXPECT_EQ(m_battle.m_blockingHex, CHexLocation(7, 3));
}

TEST_F(BattleLineOfSightTest, AlongHexsidesBothSidesMustBlock) {
    // Rightward along the horizontal: the line passes between (1,2) and (1,3), through (2,2),
    // between (3,2) and (3,3).
    const CHexLocation from(0, 2);
    const CHexLocation to(4, 2);
    Terrain(CHexLocation(1, 2), kForest);
    EXPECT_TRUE(Sees(from, to));
    EXPECT_TRUE(Sees(to, from));
    Terrain(CHexLocation(1, 3), kForest);
    EXPECT_FALSE(Sees(from, to));
    EXPECT_FALSE(Sees(to, from));
    Terrain(CHexLocation(1, 2), kClear);
    Terrain(CHexLocation(1, 3), kClear);
    Terrain(CHexLocation(2, 2), kTown);
    EXPECT_FALSE(Sees(from, to));
    EXPECT_EQ(m_battle.m_blockingHex, CHexLocation(2, 2));

    // The six boundary cases, with the paired hexes each passes between.
    struct Case {
        CHexLocation from, to, partnerA, partnerB, through;
    };
    const Case cases[] = {
        {{0, 4}, {4, 4}, {1, 4}, {1, 5}, {2, 4}},  // right
        {{6, 4}, {2, 4}, {5, 5}, {5, 4}, {4, 4}},  // left
        {{0, 4}, {2, 1}, {0, 3}, {1, 4}, {1, 3}},  // up-right
        {{2, 1}, {0, 4}, {2, 2}, {1, 2}, {1, 3}},  // down-left
        {{6, 4}, {4, 1}, {5, 4}, {6, 3}, {5, 3}},  // up-left
        {{4, 1}, {6, 4}, {4, 2}, {5, 2}, {5, 3}},  // down-right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        ASSERT_TRUE(Reset());
        const CDirectionPair toward = DirectionsToward(c.from, c.to);
        ASSERT_NE(toward.m_first, toward.m_second) << "a boundary";
        Terrain(c.partnerA, kForest);
        EXPECT_TRUE(Sees(c.from, c.to)) << c.from.m_column << "," << c.from.m_row;
        Terrain(c.partnerB, kForest);
        EXPECT_FALSE(Sees(c.from, c.to)) << c.from.m_column << "," << c.from.m_row;
        Terrain(c.partnerA, kClear);
        Terrain(c.partnerB, kClear);
        Terrain(c.through, kForest);
        EXPECT_FALSE(Sees(c.from, c.to)) << c.from.m_column << "," << c.from.m_row;
        EXPECT_EQ(m_battle.m_blockingHex, c.through);
    }

    // Along the top edge a partner off the map counts as blocking: one wood closes the gap.
    SCOPED_TRACE("along the top edge");
    ASSERT_TRUE(Reset());
    Terrain(CHexLocation(2, 0), kForest);
    EXPECT_FALSE(Sees(CHexLocation(1, 0), CHexLocation(3, 0)));
    EXPECT_FALSE(Sees(CHexLocation(3, 0), CHexLocation(1, 0)));
}

// The general walk visits exactly the hexes whose area the line between the centres crosses,
// in order, for lines that pass no corner.
TEST_F(BattleLineOfSightTest, TheGeneralWalkFollowsTheLine) {
    SetRandomSeed(5);
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        const CHexLocation from(RandomInt(10) - 1, RandomInt(8) - 1);
        const CHexLocation to(RandomInt(10) - 1, RandomInt(8) - 1);
        const CDirectionPair toward = DirectionsToward(from, to);
        if (from.m_column == to.m_column || toward.m_first != toward.m_second ||
            HexDistance(from, to) < 2) {
            continue;
        }
        const double x1 = HexCentreX(from.m_column);
        const double y1 = HexCentreY(from.m_column, from.m_row);
        const double x2 = HexCentreX(to.m_column);
        const double y2 = HexCentreY(to.m_column, to.m_row);
        bool nearCorner = false;
        std::vector<CHexLocation> expected;
        const int samples = 4000;
        for (int k = 0; k <= samples; ++k) {
            const double t = static_cast<double>(k) / samples;
            const CHexLocation hex = HexAt(x1 + t * (x2 - x1), y1 + t * (y2 - y1));
            nearCorner = nearCorner || CornerNearLine(hex, x1, y1, x2, y2, 0.01);
            if (hex != from && hex != to && (expected.empty() || expected.back() != hex)) {
                expected.push_back(hex);
            }
        }
        if (nearCorner) {
            continue;  // a line through a corner touches hexes it does not cross
        }
        SCOPED_TRACE(testing::Message() << "line " << i);
        ASSERT_TRUE(Reset());
        EXPECT_EQ(HexesOnTheLine(m_battle, from, to), expected)
            << from.m_column << "," << from.m_row << " to " << to.m_column << "," << to.m_row;
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

// Over random pairs of the demo map, by day, no check fails for want of a way, and seeing is
// mutual.
TEST(BattleLineOfSightDemoTest, RandomPairsNeverFailAndSeeEachOther) {
    CBattleLineOfSight battle;
    battle.SetDataFolder(std::string(SUITE_SOURCE_DIR) + "/data");
    std::ifstream file(std::string(SUITE_SOURCE_DIR) + "/data/tarrow.scn", std::ios::binary);
    ASSERT_TRUE(battle.ReadNewScenario(file));
    battle.m_clock.m_time.m_hour = 12;
    SetRandomSeed(11);
    int blocked = 0;
    for (int i = 0; i < 4000; ++i) {
        const CHexLocation a(RandomInt(24) - 1, RandomInt(18) - 1);
        const CHexLocation b(RandomInt(24) - 1, RandomInt(18) - 1);
        const bool ab = battle.CheckLineOfSight(a.m_column, a.m_row, b.m_column, b.m_row, true);
        if (!ab) {
            EXPECT_NE(battle.GetLosText(), "Failure of general LOS algorithm");
            ++blocked;
        }
        const bool ba = battle.CheckLineOfSight(b.m_column, b.m_row, a.m_column, a.m_row, true);
        EXPECT_EQ(ab, ba) << a.m_column << "," << a.m_row << " and " << b.m_column << ","
                          << b.m_row;
    }
    EXPECT_GT(blocked, 100) << "the demo map has woods, towns, hills and units";
}

// Lines from one hex walked together answer as each line walked alone: on a generated battle of
// hills, cover and brigades, from hexes of both column parities to every hex of the map, by day
// and at dusk, with every unit blocking, the answer, the blocking hex and its partner agree, and
// the player's blocking hex stays as it was.
TEST(BattleLineOfSightGeneratedTest, LinesWalkedTogetherAnswerAsEachLineAlone) {
    constexpr int kWidth = 64;
    constexpr int kHeight = 44;
    CBattleLineOfSight battle;
    CRandom random(5);
    bench::LoadGeneratedBattle(battle, "sight-fan", kWidth, kHeight,
                               bench::BrigadeOrderOfBattle(240), random);
    bench::PlaceBrigades(battle, kWidth, kHeight, random);
    battle.m_hiddenUnits = true;
    int differences = 0;
    int visible = 0;
    int blocked = 0;
    int between = 0;
    for (int hour : {12, 17}) {
        battle.m_clock.m_time.m_hour = hour;
        for (int i = 0; i < 24; ++i) {
            const CHexLocation from(static_cast<int>(random.Next() * kWidth / 2) * 2 + i % 2,
                                    static_cast<int>(random.Next() * kHeight));
            CLinesToEveryHex lines = LinesToEveryHex(battle, from, kWidth, kHeight);
            for (const CBattleLineOfSight::CSightLine& line : lines.m_expected) {
                visible += line.m_visible ? 1 : 0;
                blocked += line.m_blocking.IsNone() ? 0 : 1;
                between += line.m_partner.IsNone() ? 0 : 1;
            }
            battle.m_blockingHex = CHexLocation(1, 2);
            battle.m_blockingPartner = CHexLocation(3, 4);
            battle.TakeDownObstacles();
            battle.CheckLinesFrom(from, lines.m_lines);
            battle.ForgetObstacles();
            EXPECT_EQ(battle.m_blockingHex, CHexLocation(1, 2));
            EXPECT_EQ(battle.m_blockingPartner, CHexLocation(3, 4));
            differences += CountDifferences(lines, from);
        }
    }
    EXPECT_EQ(differences, 0);
    // Lines of every kind were asked: seen, blocked in a hex and closed between two.
    EXPECT_GT(visible, 2000);
    EXPECT_GT(blocked, 10000);
    EXPECT_GT(between, 50);
}

// The same over generated maps of other shapes and seeds, from a few hexes each: a line walked
// together skips the hexes no steeper than one it passed, and still answers as the line alone.
TEST(BattleLineOfSightGeneratedTest, LinesWalkedTogetherAnswerAsAloneOnManyMaps) {
    int differences = 0;
    int blocked = 0;
    for (const auto& [width, height, seed] :
         {std::tuple{40, 40, 1}, std::tuple{72, 30, 2}, std::tuple{50, 60, 3}}) {
        CBattleLineOfSight battle;
        CRandom random(seed);
        bench::LoadGeneratedBattle(battle, "sight-fan-" + std::to_string(seed), width, height,
                                   bench::BrigadeOrderOfBattle(200), random);
        bench::PlaceBrigades(battle, width, height, random);
        battle.m_hiddenUnits = true;
        battle.m_clock.m_time.m_hour = 12;
        for (int i = 0; i < 10; ++i) {
            const CHexLocation from(static_cast<int>(random.Next() * width),
                                    static_cast<int>(random.Next() * height));
            CLinesToEveryHex lines = LinesToEveryHex(battle, from, width, height);
            for (const CBattleLineOfSight::CSightLine& line : lines.m_expected) {
                blocked += line.m_blocking.IsNone() ? 0 : 1;
            }
            battle.TakeDownObstacles();
            battle.CheckLinesFrom(from, lines.m_lines);
            battle.ForgetObstacles();
            differences += CountDifferences(lines, from);
        }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(blocked, 20000);
}

namespace {

// A battle whose units in some hexes, drawn at random, do not show.
template <class Layer>
class CPartlyHiddenBattle : public Layer {
public:
    bool HexHasVisibleUnits(int column, int row) const override {
        const std::size_t cell = static_cast<std::size_t>(column) *
                                     static_cast<std::size_t>(this->m_stacks.GetHeight()) +
                                 static_cast<std::size_t>(row);
        return Layer::HexHasVisibleUnits(column, row) &&
               (cell >= m_hidden.size() || !m_hidden[cell]);
    }
    // Hides the units of each occupied hex with the chance.
    void HideSome(CRandom& random, double chance) {
        const std::vector<CStackList>& cells = this->m_stacks.Cells();
        m_hidden.assign(cells.size(), false);
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            m_hidden[cell] = cells[cell].GetFirst() != nullptr && random.Next() < chance;
        }
    }

    std::vector<bool> m_hidden;
};

}  // namespace

// The walk that reckons the line as it goes answers as the plain walk: on generated battles of
// several shapes and densities, with units blocking everywhere and with some of them hidden from
// the viewer, from hexes of both column parities to every hex, by day and at dusk, the answer,
// its reason, the blocking hex and its partner agree.
TEST(BattleLineOfSightGeneratedTest, TheWalkAnswersAsThePlainWalk) {
    int differences = 0;
    int blocked = 0;
    int visible = 0;
    for (const bench::GeneratedShape& shape :
         {bench::GeneratedShape{40, 30, 60, 1}, bench::GeneratedShape{64, 44, 240, 2},
          bench::GeneratedShape{30, 70, 400, 3}, bench::GeneratedShape{96, 24, 120, 4}}) {
        CPartlyHiddenBattle<CBattleLineOfSight> battle;
        CRandom random(shape.m_seed);
        bench::LoadGeneratedBattle(battle, "sight-walk-" + std::to_string(shape.m_seed),
                                   shape.m_width, shape.m_height,
                                   bench::BrigadeOrderOfBattle(shape.m_units), random);
        bench::PlaceBrigades(battle, shape.m_width, shape.m_height, random);
        battle.HideSome(random, 0.4);
        for (int trial = 0; trial < 8; ++trial) {
            battle.m_hiddenUnits = trial % 2 == 0;
            battle.m_clock.m_time.m_hour = trial < 6 ? 12 : 17;
            const CHexLocation from(
                static_cast<int>(random.Next() * shape.m_width / 2) * 2 + trial % 2,
                static_cast<int>(random.Next() * shape.m_height));
            for (int c = 0; c < shape.m_width; ++c) {
                for (int r = 0; r < shape.m_height; ++r) {
                    const CHexLocation to(c, r);
                    const CBattleLineOfSight::CSightAnswer got = battle.AskLineOfSight(from, to);
                    const CBattleLineOfSight::CSightAnswer expected =
                        battle.AskLineOfSightStepByStep(from, to);
                    const bool same = got.m_visible == expected.m_visible &&
                                      got.m_failure == expected.m_failure &&
                                      got.m_blocking == expected.m_blocking &&
                                      got.m_partner == expected.m_partner;
                    EXPECT_TRUE(same) << shape.m_seed << ": " << from.m_column << "," << from.m_row
                                      << " to " << c << "," << r;
                    differences += same ? 0 : 1;
                    blocked += expected.m_blocking.IsNone() ? 0 : 1;
                    visible += expected.m_visible ? 1 : 0;
                }
            }
        }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(blocked, 10000);
    EXPECT_GT(visible, 2000);
}

namespace {

class CIntoBattle : public CPartlyHiddenBattle<CBattleLineOfSight> {
public:
    using CBattleLineOfSight::IsStillClosedAt;
};

// The hexes the plain general walk passes from `from` toward `to`, both left out, however the
// walk itself ends: the sides asked main, clockwise, then counter-clockwise.
std::vector<CHexLocation> WalkedHexes(CHexLocation from, CHexLocation to) {
    std::vector<CHexLocation> hexes;
    const CDirectionPair toward = DirectionsToward(from, to);
    const CHexCentreLine line(from.m_column, from.m_row, to.m_column, to.m_row);
    const CHexDirection order[3] = {toward.m_first, toward.m_first.NextClockwise(),
                                    toward.m_first.NextCounterClockwise()};
    CHexLocation current = from;
    for (int steps = 0; steps < 2 * HexDistance(from, to) + 2; ++steps) {
        CHexLocation next = CHexLocation::None();
        for (CHexDirection d : order) {
            if (line.Crosses(d, current.m_column, current.m_row)) {
                next = NeighbourOf(current, d);
                break;
            }
        }
        if (next.IsNone() || next == to) {
            break;
        }
        hexes.push_back(next);
        current = next;
    }
    return hexes;
}

}  // namespace

// Lines from many hexes into one walked together answer as each line walked alone by the plain
// walk: on generated battles of several shapes and densities, some units hidden, units blocking
// everywhere or as they show, the obstacles taken down or not, from every hex of the map, or every
// hex below or above the target, into hexes all over it, by day and at dusk, on contours of two
// intervals. Each line is seen or not as the plain walk says; one
// walked alone names the plain walk's blocking hex and partner, and one found blocked on the way
// back the hex nearest the target, of those its walk passes, that blocks it.
TEST(BattleLineOfSightGeneratedTest, LinesIntoOneHexAnswerAsEachLineAlone) {
    int differences = 0;
    int seen = 0;
    int blockedAsAlone = 0;
    int blockedNearTheTarget = 0;
    int targetsSeen = 0;
    for (const bench::GeneratedShape& shape :
         {bench::GeneratedShape{40, 30, 60, 1}, bench::GeneratedShape{64, 44, 240, 2},
          bench::GeneratedShape{30, 70, 400, 3}, bench::GeneratedShape{96, 24, 120, 4}}) {
        CIntoBattle battle;
        CRandom random(shape.m_seed);
        bench::LoadGeneratedBattle(battle, "sight-into-" + std::to_string(shape.m_seed),
                                   shape.m_width, shape.m_height,
                                   bench::BrigadeOrderOfBattle(shape.m_units), random);
        bench::PlaceBrigades(battle, shape.m_width, shape.m_height, random);
        battle.HideSome(random, 0.4);
        const int height = shape.m_height;
        const auto cellOf = [&battle, height](CHexLocation hex) {
            return battle.m_map.IsOnMap(hex) ? hex.m_column * height + hex.m_row : -1;
        };
        std::vector<CHexLocation> viewers;
        for (int trial = 0; trial < 18; ++trial) {
            battle.m_hiddenUnits = trial % 2 == 0;
            battle.m_clock.m_time.m_hour = trial < 12 ? 12 : 17;
            // A fine contour interval puts the ground at many heights between the terrain's.
            battle.m_map.m_contourInterval = trial % 4 == 3 ? 7 : 30;
            const CHexLocation to(
                static_cast<int>(random.Next() * shape.m_width / 2) * 2 + trial % 2,
                static_cast<int>(random.Next() * shape.m_height));
            // Every hex, or those below or above the target only: the lines' falls then all
            // have one sign, where the bounds of a run's falls are at their tightest.
            const int ground = battle.m_map.GetElevation(to.m_column, to.m_row);
            viewers.clear();
            for (int c = 0; c < shape.m_width; ++c) {
                for (int r = 0; r < shape.m_height; ++r) {
                    const int elevation = battle.m_map.GetElevation(c, r);
                    if ((trial % 3 == 1 && elevation >= ground) ||
                        (trial % 3 == 2 && elevation <= ground)) {
                        continue;
                    }
                    viewers.emplace_back(c, r);
                }
            }
            const bool takenDown = trial % 4 == 0;
            if (takenDown) {
                battle.TakeDownObstacles();
            }
            std::vector<CBattleLineOfSight::CFanAnswer> answers(viewers.size());
            const bool any =
                battle.CheckLinesInto(to, viewers.data(), viewers.size(), answers.data(), false);
            bool expectedAny = false;
            for (std::size_t k = 0; k < viewers.size(); ++k) {
                const CHexLocation from = viewers[k];
                const CBattleLineOfSight::CSightAnswer plain =
                    battle.AskLineOfSightStepByStep(from, to);
                const CBattleLineOfSight::CFanAnswer& answer = answers[k];
                expectedAny = expectedAny || plain.m_visible;
                bool same = answer.m_visible == plain.m_visible;
                if (answer.m_blocking == cellOf(plain.m_blocking) &&
                    answer.m_partner == cellOf(plain.m_partner)) {
                    blockedAsAlone += plain.m_visible ? 0 : 1;
                } else {
                    // The nearest to the target of the walk's hexes that block the line.
                    int nearest = -1;
                    const std::vector<CHexLocation> walked = WalkedHexes(from, to);
                    for (auto hex = walked.rbegin(); hex != walked.rend() && nearest < 0; ++hex) {
                        if (battle.m_map.IsOnMap(*hex) &&
                            battle.IsStillClosedAt(from, to, HexDistance(from, to), *hex,
                                                   CHexLocation::None())) {
                            nearest = cellOf(*hex);
                        }
                    }
                    same = same && !plain.m_visible && answer.m_partner < 0 && nearest >= 0 &&
                           answer.m_blocking == nearest;
                    ++blockedNearTheTarget;
                }
                EXPECT_TRUE(same) << shape.m_seed << " " << trial << ": " << from.m_column << ","
                                  << from.m_row << " to " << to.m_column << "," << to.m_row;
                differences += same ? 0 : 1;
                seen += plain.m_visible ? 1 : 0;
            }
            EXPECT_EQ(any, expectedAny);
            // Stopped at the first line seen, the walk answers the same.
            EXPECT_EQ(
                battle.CheckLinesInto(to, viewers.data(), viewers.size(), answers.data(), true),
                expectedAny);
            if (takenDown) {
                battle.ForgetObstacles();
            }
            targetsSeen += expectedAny ? 1 : 0;
        }
    }
    EXPECT_EQ(differences, 0);
    // Lines of every kind were asked, and the walk back settled most of the blocked ones.
    EXPECT_GT(seen, 1500);
    EXPECT_GT(blockedAsAlone, 5000);
    EXPECT_GT(blockedNearTheTarget, 30000);
    EXPECT_GT(targetsSeen, 20);
}
