// The demo module in data/: the battle every later rule is tested on. These tests keep it
// readable and make sure it still holds what the rules need.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameInfo.h"
#include "engine/HexMap.h"
#include "engine/OrderOfBattle.h"
#include "engine/Organisation.h"
#include "engine/ParameterData.h"
#include "engine/Random.h"
#include "engine/Unit.h"
#include "engine/battle/BattleParameters.h"
#include "tests/engine/MapFixture.h"

namespace {

const std::string kData = std::string(SUITE_SOURCE_DIR) + "/data";

using fixture::ReadAll;

// The checksum that a version-2 map file's layers add up to, whatever it stores: printed when
// the stored one is wrong, so that an edited map can be given the right one.
int ChecksumOfMapText(const std::string& text) {
    std::istringstream in(text);
    int version = 0;
    int width = 0;
    int height = 0;
    std::string line;
    in >> version >> width >> height;
    // Drops the rest of the header line, the stored checksum included, so that the next getline
    // starts at the first terrain row.
    std::getline(in, line);
    int sum = width + height;
    // The game's title is part of the sum, so the same layers add up differently while another
    // game's values are current.
    for (char c : CurrentGame().m_title) {
        // The cast fixes the sign on platforms where plain char is unsigned: a byte 0xE9 adds -23
        // everywhere.
        sum += static_cast<signed char>(c);
    }
    for (int row = 0; row < height && std::getline(in, line); ++row) {
        for (int column = 0; column < width; ++column) {
            // Columns past the end of a short line count as 'x', the letter for blocked ground.
            sum += TerrainOfMapChar(column < static_cast<int>(line.size()) ? line[column] : 'x');
        }
    }
    // The elevation rows are read only to get past them; heights do not enter the sum.
    for (int row = 0; row < height; ++row) {
        std::getline(in, line);
    }
    for (int feature = 0; feature < kFeatureCount; ++feature) {
        // Each feature layer opens with a present value. After a 0 no rows follow, so the row loop
        // must not consume any lines, or the next layer would be read from the wrong place.
        int present = 0;
        in >> present;
        std::getline(in, line);
        for (int row = 0; present && row < height && std::getline(in, line); ++row) {
            for (int column = 0; column < width && column < static_cast<int>(line.size());
                 ++column) {
                // A character holds its six side bits above the blank: a blank adds 0 and '_' (95)
                // adds 63. The mask drops higher bits, so '`' (96 - 32 = 64) also adds 0.
                sum += (static_cast<unsigned char>(line[column]) - 32) & 63;
            }
        }
    }
    return sum;
}

std::vector<std::string> Scenarios() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kData)) {
        if (entry.path().extension() == ".scn") {
            names.push_back(entry.path().filename().string());
        }
    }
    // A directory iterator promises no order; sorting makes failures appear in the same sequence
    // on each run.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(DemoModuleTest, MapReadsAndHoldsEveryKindOfGround) {
    CHexMap map;
    // The streamed text is evaluated only when the assertion fails, so the sum is not worked out
    // for a map that reads well.
    ASSERT_TRUE(map.ReadFile(kData, "main.map")) << "the layers of data/main.map add up to "
                                                 << ChecksumOfMapText(ReadAll(kData + "/main.map"));
    ASSERT_EQ(map.GetWidth(), 24);
    ASSERT_EQ(map.GetHeight(), 18);

    std::set<int> terrains;
    int highest = 0;
    bool woodOnSlope = false;
    bool ford = false;
    bool creekWithRoad = false;
    bool creekWithout = false;
    bool roadIntoBlocked = false;
    std::vector<int> sidesOf(kFeatureCount, 0);
    for (int column = 0; column < map.GetWidth(); ++column) {
        for (int row = 0; row < map.GetHeight(); ++row) {
            const CHexRecord& hex = map.GetHex(column, row);
            terrains.insert(hex.m_terrain);
            highest = std::max(highest, hex.m_elevation);
            ford = ford || hex.IsFord();
            for (int d : kDirections) {
                CHexLocation next;
                // GetNeighbour fills next only when it returns true, so each later use of next is
                // guarded by inside.
                const bool inside = map.GetNeighbour(d, column, row, next);
                // Wood counts as standing on a slope when the forest hex lies above level 0 and a
                // neighbour has another height, whether higher or lower.
                if (hex.m_terrain == kForest && inside &&
                    map.GetElevation(next.m_column, next.m_row) != hex.m_elevation &&
                    hex.m_elevation > 0) {
                    woodOnSlope = true;
                }
                // IsCreekCrossing tells the two kinds of creek side apart, and the conditional
                // yields the flag itself, so one assignment sets whichever applies.
                if (map.HasCreek(column, row, d)) {
                    (map.IsCreekCrossing(column, row, d) ? creekWithout : creekWithRoad) = true;
                }
                if (inside && map.GetTerrain(next.m_column, next.m_row) == kBlocked &&
                    CHexDirection(d).IsIn(hex.m_features[kRoad])) {
                    roadIntoBlocked = true;
                }
                for (int feature = 0; feature < kFeatureCount; ++feature) {
                    if (!CHexDirection(d).IsIn(hex.m_features[feature])) {
                        continue;
                    }
                    // Sides are counted from each hex's own record, so a side stored on both of
                    // its hexes counts twice. Only zero or not zero matters below.
                    ++sidesOf[feature];
                    // A side on the map's edge has no partner hex, and unmirrored features are
                    // stored on one hex by design. For the rest, side 4 here needs side 32 on the
                    // neighbour.
                    if (inside && !IsUnmirroredFeature(feature)) {
                        EXPECT_TRUE(CHexDirection(d).Opposite().IsIn(
                            map.GetHexsides(next.m_column, next.m_row, feature)))
                            << GetFeatureName(feature) << " at " << column << "," << row
                            << " toward " << d << " is on one hex only";
                    }
                }
            }
        }
    }
    // The set keeps distinct terrain values, so the count is of kinds of ground, not of hexes.
    EXPECT_EQ(terrains.size(), 10u);
    EXPECT_GE(highest, 4);
    EXPECT_TRUE(woodOnSlope);
    EXPECT_TRUE(ford);
    EXPECT_TRUE(creekWithRoad);
    EXPECT_TRUE(creekWithout);
    EXPECT_TRUE(roadIntoBlocked);
    for (int feature = 0; feature < kFeatureCount; ++feature) {
        EXPECT_GT(sidesOf[feature], 0) << GetFeatureName(feature);
    }
    EXPECT_GE(map.GetLabels().GetCount(), 5u);
}

TEST(DemoModuleTest, OrderOfBattleHasEveryKindTheRulesUse) {
    std::ifstream file(kData + "/main.oob");
    COrderOfBattle oob;
    ASSERT_TRUE(oob.Read(file));

    CUnitList organisations;
    oob.CollectOrganisations(organisations);
    // Indexed by side, so each army must have its own four kinds of organisation; one cannot make
    // up for the other.
    std::set<int> levels[2];
    for (const auto& node : organisations) {
        const COobNode* organisation = node.m_item;
        levels[organisation->m_side].insert(organisation->GetType());
        // This has to be an ASSERT, since the next check dereferences the first child.
        ASSERT_NE(organisation->GetFirstChild(), nullptr) << organisation->m_name;
        EXPECT_EQ(organisation->GetFirstChild()->GetType(), kOobLeader)
            << organisation->m_name << " has its leader first";
    }
    EXPECT_EQ(levels[0].size(), 4u);
    EXPECT_EQ(levels[1].size(), 4u);

    CUnitList units;
    oob.CollectUnits(units);
    std::set<std::string> armWords;
    std::set<int> qualities;
    std::set<char> weapons;
    bool nativeLeader = false;
    bool gun = false;
    bool smallWagon = false;
    for (const auto& node : units) {
        const COobNode* unit = node.m_item;
        // The list also holds leaders, guns and wagons. Only nodes that are a CUnit have an arm
        // word and a quality, so the cast filters out the others.
        if (const auto* combat = dynamic_cast<const CUnit*>(unit)) {
            armWords.insert(combat->GetArmWord());
            qualities.insert(combat->GetQuality());
            weapons.insert(combat->GetWeapon());
        }
        nativeLeader = nativeLeader || (unit->GetType() == kOobLeader && unit->IsNative());
        // Guns are not reached by the cast above, so their weapons are added here and face the
        // fire table check below as well.
        if (unit->GetType() == kOobGun) {
            gun = true;
            weapons.insert(unit->GetWeapon());
        }
        // A wagon without a parent does not count: the small one must belong to an organisation
        // and have a strength below 5.
        smallWagon = smallWagon || (unit->GetType() == kOobSupplyWagon && unit->m_parent &&
                                    unit->GetStrength() < 5);
    }
    // These three sets are compared exactly. Losing the last unit of a kind fails, and so does
    // adding a new kind to main.oob without entering it here.
    EXPECT_EQ(armWords, (std::set<std::string>{"A", "C", "D", "G", "H", "I", "L", "M", "N"}));
    EXPECT_EQ(qualities, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(weapons, (std::set<char>{'C', 'H', 'K', 'M', 'R', 'S', 'W'}));
    EXPECT_TRUE(nativeLeader);
    EXPECT_TRUE(gun);
    EXPECT_TRUE(smallWagon);
    ASSERT_NE(oob.GetSupplyWagon(0), nullptr);
    ASSERT_NE(oob.GetSupplyWagon(1), nullptr);

    // Every weapon the armies carry has a fire table; the howitzer cannot fire at close range.
    std::ifstream parameterFile(kData + "/main.pdt");
    CParameterData parameters;
    ASSERT_TRUE(parameters.Read(parameterFile));
    for (char weapon : weapons) {
        // One range with a fire value is enough, so a weapon may have zeros at some ranges, as the
        // howitzer has at range 1.
        int best = 0;
        for (int range = 1; range <= CParameterData::kMaxRange; ++range) {
            best = std::max(best, parameters.GetFireValue(weapon, range));
        }
        EXPECT_GT(best, 0) << weapon;
    }
    EXPECT_EQ(parameters.GetFireValue('H', 1), 0);
    EXPECT_GT(parameters.GetFireValue('H', 12), 0);
}

TEST(DemoModuleTest, ParameterDataMakesAShortBattlePassDayDuskNightAndDawn) {
    std::ifstream file(kData + "/main.pdt");
    CParameterData p;
    ASSERT_TRUE(p.Read(file));
    EXPECT_LE(p.GetDayTurn(), 60);
    EXPECT_LE(p.GetNightTurn(), 60);
    EXPECT_GT(p.GetDayTurn(), 0);
    EXPECT_GE(p.GetTwilightHours(), 1);
    // From the evening scenario's start the clock reaches dusk, night and dawn within its turns.
    const int start = 17 * 60;
    const int dusk = p.GetDuskHour() * 60 + p.GetDuskMinute();
    // Dawn falls on the day after the start, so a whole day is added; otherwise the night would
    // have a negative length.
    const int dawn = p.GetDawnHour() * 60 + p.GetDawnMinute() + 24 * 60;
    // Day turns run to dusk and night turns from there to dawn. With dusk at 19:00, dawn at 5:00
    // and turns of 60 minutes throughout, this gives 2 + 10 + 1 = 13, within the 16 allowed.
    // Division drops part turns.
    const int turns = (dusk - start) / p.GetDayTurn() + (dawn - dusk) / p.GetNightTurn() + 1;
    EXPECT_LE(turns, 16) << "the evening battle lasts 16 turns";
    for (int allowance : {p.GetInfantryAllowance(), p.GetCavalryAllowance(),
                          p.GetArtilleryAllowance(), p.GetSupplyAllowance()}) {
        EXPECT_GE(allowance, 2);
    }
    EXPECT_EQ(p.GetTerrainCost(CParameterData::kArtillery, kForest), 0) << "an impassable cost";
    EXPECT_LE(p.GetMaxCounters(), 4);
    for (int side : {0, 1}) {
        // The loop steps through the loss kinds by number, so it relies on the enumerators from
        // kFireWound to kMeleeCapture being consecutive.
        for (int which = CParameterData::kFireWound; which <= CParameterData::kMeleeCapture;
             ++which) {
            EXPECT_GE(p.GetLeaderLoss(side, which), 5) << side << " " << which;
        }
    }
}

TEST(DemoModuleTest, EveryScenarioReadsAndWritesBackTheSame) {
    const std::vector<std::string> scenarios = Scenarios();
    ASSERT_GE(scenarios.size(), 3u);
    bool phased = false;
    bool unphased = false;
    bool winter = false;
    for (const std::string& name : scenarios) {
        // Seeding again for each scenario keeps any draw made while reading independent of the
        // scenarios read before it.
        SetRandomSeed(1778);
        CBattleParameters battle;
        battle.SetDataFolder(kData);
        std::ifstream file(kData + "/" + name);
        // The stream is used again below for the trailer, so the read must stop where the battle's
        // body ends.
        ASSERT_TRUE(battle.ReadNewScenario(file)) << name;
        phased = phased || battle.IsPhasedPlay();
        unphased = unphased || !battle.IsPhasedPlay();
        winter = winter || battle.m_winter;

        // The editor's trailer follows the body: the author and the description.
        std::string author;
        std::string description;
        std::getline(file, author);
        std::getline(file, description);
        EXPECT_FALSE(author.empty()) << name;
        EXPECT_FALSE(description.empty()) << name;

        EXPECT_GE(battle.m_scripts.size(), 2u) << name;
        int withEntries = 0;
        for (const CAIScript& script : battle.m_scripts) {
            withEntries += script.m_entries.IsEmpty() ? 0 : 1;
        }
        EXPECT_EQ(withEntries, 1) << name << ": one script drives the computer";
        EXPECT_FALSE(battle.m_reinforcements.IsEmpty()) << name;
        int positive = 0;
        int exits = 0;
        for (const CObjective& objective : battle.m_objectives.Cells()) {
            // The sign of the value tells the kinds apart: above 0 counts as an objective, below 0
            // as an exit, and 0 as neither.
            positive += objective.m_value > 0 ? 1 : 0;
            exits += objective.m_value < 0 ? 1 : 0;
        }
        EXPECT_GE(positive, 2) << name;
        EXPECT_GE(exits, 1) << name;
        const std::vector<int>& sources = battle.m_supplySources.Cells();
        // Each cell holds the number of a side, and both sides need at least one source.
        EXPECT_NE(std::count(sources.begin(), sources.end(), 0), 0) << name;
        EXPECT_NE(std::count(sources.begin(), sources.end(), 1), 0) << name;

        std::ostringstream first;
        ASSERT_TRUE(battle.WriteBattle(first)) << name;
        CBattleParameters again;
        again.SetDataFolder(kData);
        std::istringstream in(first.str());
        ASSERT_TRUE(again.ReadBattle(in, false)) << name;
        std::ostringstream second;
        ASSERT_TRUE(again.WriteBattle(second));
        // The second writing is compared with the first, not with the scenario file, so the file's
        // own layout does not matter. A value that WriteBattle leaves out would not be noticed
        // here.
        EXPECT_EQ(first.str(), second.str()) << name;
    }
    EXPECT_TRUE(phased);
    EXPECT_TRUE(unphased);
    EXPECT_TRUE(winter);
}

TEST(DemoModuleTest, TheEveningScenarioHasTheSituationsTheRulesNeed) {
    CBattleParameters battle;
    battle.SetDataFolder(kData);
    std::ifstream file(kData + "/tarrow.scn");
    ASSERT_TRUE(battle.ReadBattle(file, true));
    EXPECT_EQ(battle.m_title, "The Bridge at Tarrow");

    bool leadersOnly = false;
    bool aboard = false;
    bool fixed = false;
    bool emptyBreastworks = false;
    for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
            const CStackEntry* top = battle.GetStack(column, row);
            // Without the check on top, an empty hex, which has no non-leaders either, would pass
            // for a stack of leaders only.
            leadersOnly = leadersOnly || (top && battle.CountNonLeaders(column, row) == 0);
            // The whole stack is walked because the flagged entry may lie below the top one.
            for (const CStackEntry* e = top; e; e = e->m_next) {
                aboard = aboard || (e->HasFlags(kAboardFlag) && e->IsCombatUnit());
                fixed = fixed || e->HasFlags(kFixedFlag);
            }
            emptyBreastworks =
                emptyBreastworks || (!top && !battle.GetBreastworks(column, row).IsEmpty());
        }
    }
    EXPECT_TRUE(leadersOnly);
    EXPECT_TRUE(aboard);
    EXPECT_TRUE(fixed);
    EXPECT_TRUE(emptyBreastworks);
    // These two checks tie the test to one hex: moving the bridge or its road in the data means
    // changing the coordinates here.
    EXPECT_TRUE(battle.HasBridge(12, 5));
    EXPECT_TRUE(battle.IsRoadOverWater(12, 5));
    // This is an ASSERT because GetFirst is dereferenced next.
    ASSERT_FALSE(battle.m_releases.IsEmpty());
    // Organisation types are numbered below kOobLeader, so one comparison covers all their levels.
    EXPECT_LT(battle.m_releases.GetFirst()->m_node->GetType(), kOobLeader)
        << "an organisation is released";
    EXPECT_GT(battle.m_reinforcements.GetFirst()->m_protection, 0);
}
