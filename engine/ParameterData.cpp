#include "engine/ParameterData.h"

#include <climits>
#include <cmath>
#include <istream>

#include "engine/HexRecord.h"
#include "engine/Random.h"
#include "engine/Saturate.h"
#include "engine/StackEntry.h"

namespace {

constexpr std::uint32_t kMountedFlag = 0x20000;
constexpr int kGunAllowance = 6;

// Extractions go through these so that a failed one leaves the field as it was: the stream
// itself would store 0, and fields missing from a file keep their previous values.
template <typename T>
bool Get(std::istream& in, T& field) {
    T value{};
    if (!(in >> value)) {
        return false;
    }
    field = value;
    return true;
}

template <typename T, std::size_t N>
bool Get(std::istream& in, std::array<T, N>& fields) {
    for (T& field : fields) {
        if (!Get(in, field)) {
            return false;
        }
    }
    return true;
}

// A value the programs rely on lying in [low, high]: anything else fails the stream.
bool GetInRange(std::istream& in, int& field, int low, int high) {
    int value = 0;
    if (!(in >> value)) {
        return false;
    }
    if (value < low || value > high) {
        in.setstate(std::ios::failbit);
        return false;
    }
    field = value;
    return true;
}

// In 64 bits: the file's allowance may be the least int.
int HalfRoundedDown(int value) {
    const long long wide = value;
    return SaturateToInt(wide >= 0 ? wide / 2 : (wide - 1) / 2);
}

}  // namespace

void CParameterData::SetDefaults() {
    m_version = kVersion;
    m_title = "";
    m_firstSide = 0;
    m_dawnHour = 6;
    m_dawnMinute = 0;
    m_duskHour = 18;
    m_duskMinute = 0;
    m_twilightHours = 1;
    m_visibility = 4;
    m_dayTurn = 0;
    m_nightTurn = 0;
    m_maxStacking = 0;
    m_maxCounters = 0;
    m_strengthPoint = 25;
    m_regimentDistance.fill(0);
    m_brigadeDistance.fill(0);
    m_maxFatigue = 90;
    m_dayRecovery = 1;
    m_nightRecovery = 2;
    m_infantryAllowance = 1;
    m_cavalryAllowance = 1;
    m_artilleryAllowance = 1;
    m_supplyAllowance = 1;
    for (TerrainValues& row : m_terrainCost) {
        row.fill(0);
    }
    for (FeatureValues& row : m_featureCost) {
        row.fill(0);
    }
    m_elevationCost.fill(0);
    m_facingCost.fill(0);
    m_aboutFaceCost.fill(0);
    m_formationCost.fill(0);
    m_ammoBase = 24;
    m_infantryAmmoLoss.fill(1);
    m_artilleryAmmoLoss.fill(1);
    for (FireTable& table : m_fireTable) {
        table.fill(0);
    }
    m_enfiladeModifier = 0;
    m_cavalryModifier = 0;
    m_terrainModifier.fill(0);
    m_featureModifier.fill(0);
    m_elevationModifier = 0;
    m_lossBase = 100;
    for (LeaderValues& side : m_leaderLoss) {
        side.fill(0);
    }
    m_terrainHeight.fill(0);
    m_manHeight = 0;
    m_breastworksCost = 0;
    m_breastworksModifier = 0;
    m_artillerySupply = {6, 4};
    m_disruptingTerrain.fill(0);
    m_disruptingTerrain[kMarsh] = 1;
    m_disruptingTerrain[kTown] = 1;
    m_lineDisruption = {10, 10};
}

bool CParameterData::Read(std::istream& in) {
    // The version.
    int version = 0;
    if (!(in >> version) || version != kVersion) {
        in.setstate(std::ios::failbit);
        return false;
    }
    // One separating character, then the rest of the line is the title. A CR LF separator
    // counts as one, so that a title on a line of its own reads alike with either line end.
    if (in.get() == '\r' && in.peek() == '\n') {
        in.get();
    }
    CText title;
    title.ReadLine(in);
    if (!in.fail()) {
        m_title = title;
    }
    // Time, stacking, command, fatigue, movement and ammunition values.
    ReadTimeAndStacking(in);
    ReadMovement(in);
    // The fire tables; they are cleared even when the stream has already failed.
    if (!ReadFireTables(in)) {
        return false;
    }
    // Fire and combat modifiers.
    Get(in, m_enfiladeModifier);
    Get(in, m_cavalryModifier);
    Get(in, m_terrainModifier);
    Get(in, m_featureModifier);
    Get(in, m_elevationModifier);
    if (in.fail()) {
        return false;
    }
    // Leader losses, all five of side 0, then all five of side 1.
    Get(in, m_lossBase);
    Get(in, m_leaderLoss[0]);
    Get(in, m_leaderLoss[1]);
    if (in.fail()) {
        return false;
    }
    // Heights, breastworks, resupply, disrupting terrain and line disruption.
    Get(in, m_terrainHeight);
    Get(in, m_manHeight);
    Get(in, m_breastworksCost);
    Get(in, m_breastworksModifier);
    Get(in, m_artillerySupply);
    for (std::uint32_t& value : m_disruptingTerrain) {
        std::uint32_t read = 0;
        if (!Get(in, read)) {
            break;
        }
        value = read & 1;  // the only bit with a meaning
    }
    Get(in, m_lineDisruption);
    // The file is good when no field failed.
    return !in.fail();
}

void CParameterData::ReadTimeAndStacking(std::istream& in) {
    GetInRange(in, m_firstSide, 0, 1);
    GetInRange(in, m_dawnHour, 0, 23);
    GetInRange(in, m_dawnMinute, 0, 59);
    GetInRange(in, m_duskHour, 0, 23);
    GetInRange(in, m_duskMinute, 0, 59);
    Get(in, m_twilightHours);
    Get(in, m_visibility);
    Get(in, m_dayTurn);
    Get(in, m_nightTurn);
    Get(in, m_maxStacking);
    Get(in, m_maxCounters);
    Get(in, m_strengthPoint);
    Get(in, m_regimentDistance);
    Get(in, m_brigadeDistance);
    Get(in, m_maxFatigue);
    Get(in, m_dayRecovery);
    Get(in, m_nightRecovery);
}

void CParameterData::ReadMovement(std::istream& in) {
    Get(in, m_infantryAllowance);
    Get(in, m_cavalryAllowance);
    Get(in, m_artilleryAllowance);
    Get(in, m_supplyAllowance);
    for (int terrain = 0; terrain < kTerrainCount; ++terrain) {
        for (TerrainValues& row : m_terrainCost) {
            Get(in, row[terrain]);
        }
    }
    for (int feature = 0; feature < kFeatureCount; ++feature) {
        for (FeatureValues& row : m_featureCost) {
            Get(in, row[feature]);
        }
    }
    Get(in, m_elevationCost);
    Get(in, m_facingCost);
    Get(in, m_aboutFaceCost);
    Get(in, m_formationCost);
    Get(in, m_ammoBase);
    Get(in, m_infantryAmmoLoss[0]);
    Get(in, m_infantryAmmoLoss[1]);
    Get(in, m_artilleryAmmoLoss[0]);
    Get(in, m_artilleryAmmoLoss[1]);
}

bool CParameterData::ReadFireTables(std::istream& in) {
    for (FireTable& table : m_fireTable) {
        table.fill(0);
    }
    for (;;) {
        char letter = 0;
        if (!(in >> letter)) {
            return false;  // the end of the stream before "$"
        }
        if (letter == '$') {
            return true;
        }
        if (letter < 'A' || letter > 'Z') {
            in.setstate(std::ios::failbit);
            return false;
        }
        FireTable& table = m_fireTable[letter - 'A'];
        int nextRange = 1;
        for (;;) {
            int lastRange = 0;
            if (!(in >> lastRange)) {
                return false;
            }
            if (lastRange == -1) {
                break;
            }
            if (lastRange > kMaxRange) {
                in.setstate(std::ios::failbit);
                return false;
            }
            int value = 0;
            if (!(in >> value)) {
                return false;
            }
            for (; nextRange <= lastRange; ++nextRange) {
                table[nextRange - 1] = value;
            }
        }
    }
}

int CParameterData::GetFireValue(char letter, int range) const {
    if (letter < 'A' || letter > 'Z' || range < 1 || range > kMaxRange) {
        return 0;
    }
    return m_fireTable[letter - 'A'][range - 1];
}

int CParameterData::GetMovementAllowance(int unitKind, int armClass, std::uint32_t flags) const {
    const bool mounted = (flags & kMountedFlag) != 0;
    switch (unitKind) {
        case kLeaderKind:
            return mounted ? m_cavalryAllowance : m_infantryAllowance;
        case kCombatUnitKind: {
            int allowance = 0;
            switch (armClass) {
                case 0:
                    allowance = m_infantryAllowance;
                    break;
                case 1:
                    allowance = m_artilleryAllowance;
                    break;
                case 2:
                    allowance = mounted ? m_cavalryAllowance : m_infantryAllowance;
                    break;
                case 3:
                    allowance = m_cavalryAllowance;
                    break;
                default:
                    break;
            }
            return (flags & kDisruptedFlag) != 0 ? HalfRoundedDown(allowance) : allowance;
        }
        case kSupplyWagonKind:
            return m_supplyAllowance;
        case kGunKind:
            return kGunAllowance;
        default:
            return 0;
    }
}

int CParameterData::RollLoss(int strength, int modifier, int lowPerMille, int highPerMille) {
    // Kept in doubles throughout: the modifier and the bounds come from data and must not
    // overflow on the way, and peers must compute the same products in the same order.
    const double m = modifier < -100 ? -100.0 : static_cast<double>(modifier);
    const double f = (m + 100) * 0.01;
    const double base = lowPerMille * 0.001 * strength * f;
    const double r1 = RandomReal();
    const double loss = base + r1 * (highPerMille * 0.001 * strength * f - base + 1);
    double result = std::trunc(loss);
    const double r2 = RandomReal();
    if (loss - result > r2) {
        result += 1;
    }
    if (result >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (result <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(result);
}

const char* GetWeaponName(char letter) {
    static constexpr const char* kNames[CParameterData::kWeaponCount] = {
        "Rocket",
        "Rifle",
        "Carbine",
        "Small Arms",
        "18 Pounder",
        "4 Pounder",
        "8 Pounder",
        "Howitzer",
        "I Weapon",
        "Hvy Mortar",
        "Musket\n(No Bayonet)",
        "Lance",
        "Musket",
        "9 Pounder",
        "2 Pounder",
        "P Weapon",
        "Sword",
        "Rifle\n(No Bayonet)",
        "6 Pounder",
        "3 Pounder",
        "Mortar",
        "12 Pounder",
        "Swivel Gun",
        "16 Pounder",
        "24 Pounder",
        "32 Pounder",
    };
    if (letter < 'A' || letter > 'Z') {
        return "";  // listings print the name as it is
    }
    return kNames[letter - 'A'];
}
