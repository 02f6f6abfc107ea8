// CParameterData: the numbers that make one game's rules concrete, read from "main.pdt".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>

#include "engine/Text.h"

// Time of day, turn lengths, stacking, command distances, fatigue, movement allowances and
// costs, weapon fire tables, combat modifiers, leader loss chances, heights, breastworks and
// resupply values of one game. Built with the defaults; the reader overwrites what it reads.
// Every indexed query answers 0 for an index outside its table, so values from data files can
// be passed straight in.
class CParameterData {
public:
    static constexpr int kVersion = 1;
    static constexpr int kTerrainCount = 10;      // terrain numbers 0 (Blocked) to 9 (Building)
    static constexpr int kFeatureCount = 7;       // hexside features 0 (Trail) to 6 (Embank)
    static constexpr int kMovementKindCount = 5;  // the movement kinds below
    static constexpr int kWeaponCount = 26;       // weapon letters "A" to "Z"
    static constexpr int kMaxRange = 100;         // fire tables hold ranges 1 to 100 hexes

    // Movement kinds: the rows of the terrain, hexside and elevation cost tables.
    static constexpr int kLineInfantry = 0;
    static constexpr int kColumnInfantry = 1;
    static constexpr int kMountedCavalry = 2;
    static constexpr int kArtillery = 3;
    static constexpr int kSupplyWagon = 4;

    // Arms of the facing, about-face and formation costs.
    static constexpr int kInfantryCost = 0;
    static constexpr int kCavalryCost = 1;
    static constexpr int kArtilleryCost = 2;

    // The five leader loss values of a side, in file order.
    static constexpr int kFireWound = 0;
    static constexpr int kFireKill = 1;
    static constexpr int kMeleeWound = 2;
    static constexpr int kMeleeKill = 3;
    static constexpr int kMeleeCapture = 4;

    // Unit kinds that GetMovementAllowance tells apart (the order-of-battle node types).
    static constexpr int kLeaderKind = 4;
    static constexpr int kCombatUnitKind = 5;
    static constexpr int kSupplyWagonKind = 6;
    static constexpr int kGunKind = 7;

    // Holds the defaults.
    CParameterData() { SetDefaults(); }

    // Every field back to its default: version 1, empty title, dawn 6:00, dusk 18:00, strength
    // point 25, ammunition base 24, loss base 100, Marsh and Town disrupting, fire tables all 0...
    void SetDefaults();

    // Reads a parameter-data file over the current values (no reset first; the fire tables are
    // cleared when their reading starts). Answers true when the stream is still good at the end.
    // A version other than 1 is refused with nothing changed; a first side other than 0 or 1 or a
    // dawn or dusk time outside the day fails the read and keeps that field's previous value.
    // Fields read before a failure keep their new values.
    [[nodiscard]] bool Read(std::istream& in);
    // Clears every fire table, then reads letters with their (last range, value) pairs up to the
    // end mark "$". Answers false (and fails the stream) on a character that is not a capital
    // letter or "$", a last range above 100, or the end of the stream before "$".
    [[nodiscard]] bool ReadFireTables(std::istream& in);

    // The table value of a weapon letter at a range; 0 outside "A" to "Z" or ranges 1 to 100.
    int GetFireValue(char letter, int range) const;

    // The movement points of a stack entry, from its unit's kind (-1 when the entry has no unit),
    // the unit's arm class (COobNode::GetArm) and the entry's flag word. A combat unit that is
    // disrupted (0x800) gets half, rounded down; mounted entries (0x20000) use the cavalry
    // allowance where the arm allows it.
    int GetMovementAllowance(int unitKind, int armClass, std::uint32_t flags) const;

    // A loss of `strength` scaled by (100 + modifier) percent (a modifier below -100 counts as
    // -100), between `lowPerMille` and `highPerMille` of it plus one, rounded up by chance. Always
    // draws RandomReal twice, in this order. A result beyond the integer range saturates.
    static int RollLoss(int strength, int modifier, int lowPerMille, int highPerMille);
    // The fire loss: RollLoss with bounds 2 and 15 per mille.
    static int RollFireLoss(int strength, int modifier) {
        return RollLoss(strength, modifier, 2, 15);
    }
    // The loss of a melee's attacker: RollLoss with bounds 25 and 100 per mille.
    static int RollMeleeLossHigh(int strength, int modifier) {
        return RollLoss(strength, modifier, 25, 100);
    }
    // The loss of a melee's defender: RollLoss with bounds 10 and 50 per mille.
    static int RollMeleeLossLow(int strength, int modifier) {
        return RollLoss(strength, modifier, 10, 50);
    }

    // General data.
    int GetVersion() const { return m_version; }
    const CText& GetTitle() const { return m_title; }
    // The side that moves first in each turn, 0 or 1.
    int GetFirstSide() const { return m_firstSide; }

    // Time of day.
    int GetDawnHour() const { return m_dawnHour; }
    int GetDawnMinute() const { return m_dawnMinute; }
    int GetDuskHour() const { return m_duskHour; }
    int GetDuskMinute() const { return m_duskMinute; }
    int GetTwilightHours() const { return m_twilightHours; }
    // The twilight visibility in hexes.
    int GetVisibility() const { return m_visibility; }
    // Turn lengths in minutes.
    int GetDayTurn() const { return m_dayTurn; }
    int GetNightTurn() const { return m_nightTurn; }

    // Stacking.
    // The most men a hex may hold.
    int GetMaxStacking() const { return m_maxStacking; }
    // The most non-leader counters a hex may hold.
    int GetMaxCounters() const { return m_maxCounters; }
    // Men per strength point. Raw value: a caller that divides by it guards it (at least 1).
    int GetStrengthPoint() const { return m_strengthPoint; }

    // Command distances in hexes of a side (0 or 1).
    int GetRegimentDistance(int side) const { return At(m_regimentDistance, side); }
    int GetBrigadeDistance(int side) const { return At(m_brigadeDistance, side); }

    // Fatigue. Raw values: a caller that divides by the maximum guards it.
    int GetMaxFatigue() const { return m_maxFatigue; }
    // Recovery in percent.
    int GetDayRecovery() const { return m_dayRecovery; }
    int GetNightRecovery() const { return m_nightRecovery; }

    // Movement allowances of each kind.
    int GetInfantryAllowance() const { return m_infantryAllowance; }
    int GetCavalryAllowance() const { return m_cavalryAllowance; }
    int GetArtilleryAllowance() const { return m_artilleryAllowance; }
    int GetSupplyAllowance() const { return m_supplyAllowance; }

    // The cost for a movement kind to enter a terrain.
    int GetTerrainCost(int kind, int terrain) const { return At(At(m_terrainCost, kind), terrain); }
    // The cost for a movement kind to cross a hexside feature.
    int GetFeatureCost(int kind, int feature) const { return At(At(m_featureCost, kind), feature); }
    // The cost for a movement kind to climb one elevation step.
    int GetElevationCost(int kind) const { return At(m_elevationCost, kind); }
    // Costs by arm (kInfantryCost, kCavalryCost, kArtilleryCost).
    int GetFacingCost(int arm) const { return At(m_facingCost, arm); }
    int GetAboutFaceCost(int arm) const { return At(m_aboutFaceCost, arm); }
    int GetFormationCost(int arm) const { return At(m_formationCost, arm); }

    // Ammunition: the die size and the per-side loss values, in units of the base. Raw values:
    // a caller that divides by the base guards it.
    int GetAmmoBase() const { return m_ammoBase; }
    int GetInfantryAmmoLoss(int side) const { return At(m_infantryAmmoLoss, side); }
    int GetArtilleryAmmoLoss(int side) const { return At(m_artilleryAmmoLoss, side); }

    // Combat modifiers in percent.
    int GetEnfiladeModifier() const { return m_enfiladeModifier; }
    int GetCavalryModifier() const { return m_cavalryModifier; }
    int GetTerrainModifier(int terrain) const { return At(m_terrainModifier, terrain); }
    int GetFeatureModifier(int feature) const { return At(m_featureModifier, feature); }
    int GetElevationModifier() const { return m_elevationModifier; }

    // Leader losses: the die size and a side's five values (kFireWound...) in units of it. Raw
    // values: a caller that divides by the base guards it.
    int GetLossBase() const { return m_lossBase; }
    int GetLeaderLoss(int side, int which) const { return At(At(m_leaderLoss, side), which); }

    // Heights in feet.
    int GetTerrainHeight(int terrain) const { return At(m_terrainHeight, terrain); }
    int GetManHeight() const { return m_manHeight; }

    // Breastworks: movement cost and combat modifier in percent.
    int GetBreastworksCost() const { return m_breastworksCost; }
    int GetBreastworksModifier() const { return m_breastworksModifier; }

    // The artillery resupply value of a side.
    int GetArtillerySupply(int side) const { return At(m_artillerySupply, side); }

    // True when formed units entering the terrain become disrupted (bit 0 of its value).
    bool IsDisruptingTerrain(int terrain) const {
        return (At(m_disruptingTerrain, terrain) & 1) != 0;
    }

    // The line disruption chance of a side in percent.
    int GetLineDisruption(int side) const { return At(m_lineDisruption, side); }

private:
    template <typename T, std::size_t N>
    static T At(const std::array<T, N>& table, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : T{};
    }

    using SideValues = std::array<int, 2>;
    using TerrainValues = std::array<int, kTerrainCount>;
    using FeatureValues = std::array<int, kFeatureCount>;
    using KindValues = std::array<int, kMovementKindCount>;
    using ArmValues = std::array<int, 3>;
    using LeaderValues = std::array<int, 5>;
    using FireTable = std::array<int, kMaxRange>;

    // The values between the title and the fire tables, in two halves.
    void ReadTimeAndStacking(std::istream& in);
    void ReadMovement(std::istream& in);

    int m_version;
    CText m_title;
    int m_firstSide;
    int m_dawnHour;
    int m_dawnMinute;
    int m_duskHour;
    int m_duskMinute;
    int m_twilightHours;
    int m_visibility;
    int m_dayTurn;
    int m_nightTurn;
    int m_maxStacking;
    int m_maxCounters;
    int m_strengthPoint;
    SideValues m_regimentDistance;
    SideValues m_brigadeDistance;
    int m_maxFatigue;
    int m_dayRecovery;
    int m_nightRecovery;
    int m_infantryAllowance;
    int m_cavalryAllowance;
    int m_artilleryAllowance;
    int m_supplyAllowance;
    // Kept kind by kind, though the file lists them terrain by terrain (feature by feature).
    std::array<TerrainValues, kMovementKindCount> m_terrainCost;
    std::array<FeatureValues, kMovementKindCount> m_featureCost;
    KindValues m_elevationCost;
    ArmValues m_facingCost;
    ArmValues m_aboutFaceCost;
    ArmValues m_formationCost;
    int m_ammoBase;
    SideValues m_infantryAmmoLoss;
    SideValues m_artilleryAmmoLoss;
    std::array<FireTable, kWeaponCount> m_fireTable;
    int m_enfiladeModifier;
    int m_cavalryModifier;
    TerrainValues m_terrainModifier;
    FeatureValues m_featureModifier;
    int m_elevationModifier;
    int m_lossBase;
    std::array<LeaderValues, 2> m_leaderLoss;
    TerrainValues m_terrainHeight;
    int m_manHeight;
    int m_breastworksCost;
    int m_breastworksModifier;
    SideValues m_artillerySupply;
    std::array<std::uint32_t, kTerrainCount> m_disruptingTerrain;
    SideValues m_lineDisruption;
};

// The display name of a weapon letter ("Rocket" for "A" ... "32 Pounder" for "Z"; "K" and "R"
// carry "(No Bayonet)" on a second line after a "\n"); empty for any other character.
const char* GetWeaponName(char letter);
