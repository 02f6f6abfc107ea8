// Helpers for tests of the rule layers: fog of war as the computer opponent's layer will decide
// it, hexside features drawn on both hexes, and small stack set-ups.
#pragma once

#include <array>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/HexMap.h"
#include "engine/battle/BattleBase.h"
#include "tests/engine/BattleFixture.h"

namespace fixture {

// A rule layer with fog of war switched per side and hexes whose units do not show.
template <class Layer>
class CFogBattle : public Layer {
public:
    bool IsFogOfWar(int side) const override {
        return (side == 0 || side == 1) && m_fog[static_cast<std::size_t>(side)];
    }
    bool IsFogOfWarForSideToMove() const override {
        return IsFogOfWar(OtherSide(this->m_clock.m_side));
    }
    bool HexHasVisibleUnits(int column, int row) const override {
        return Layer::HexHasVisibleUnits(column, row) &&
               !m_hidden.Contains(CHexLocation(column, row));
    }

    std::array<bool, 2> m_fog = {false, false};
    CHexList m_hidden;
};

// Puts the feature on side `d` of the hex and, for the mirrored features, on the neighbour's
// opposite side, as a map file records them.
inline void SetHexside(CHexMap& map, int column, int row, CHexDirection d, int feature) {
    map.GetHexForEdit(column, row)->SetFeature(d, feature);
    CHexLocation next;
    if (!IsUnmirroredFeature(feature) && map.GetNeighbour(d, column, row, next)) {
        map.GetHexForEdit(next.m_column, next.m_row)->SetFeature(d.Opposite(), feature);
    }
}

inline void SetTerrain(CHexMap& map, CHexLocation hex, int terrain) {
    map.GetHexForEdit(hex.m_column, hex.m_row)->m_terrain = terrain;
}

// Places an entry of the unit at `path` in the hex and answers it.
inline CStackEntry* Place(CBattleBase& battle, const char* path, CHexLocation hex,
                          std::uint32_t flags = 0, int facing = 1) {
    return battle.PlaceEntry(Entry(battle.m_oob, path, facing, flags), hex.m_column, hex.m_row);
}

// The hex's stack, spotting, owner and the rest in the exchange form: equal texts mean equal
// hexes.
inline std::string HexText(const CBattleBase& battle, CHexLocation hex) {
    std::ostringstream out;
    battle.WriteHex(out, hex);
    return out.str();
}

// Paths of fixtures/fire.oob, for the fire and melee tests.
namespace fire {
inline constexpr const char* kBrigadier = "1.2.1";
inline constexpr const char* kFoot = "1.2.2";       // 400 men, quality 3, musket
inline constexpr const char* kRifles = "1.2.3";     // 200 light infantry, quality 5, rifle
inline constexpr const char* kPoorFoot = "1.2.4";   // 300 men, quality 2
inline constexpr const char* kHorse = "1.2.5";      // 200 cavalry, quality 3, carbine
inline constexpr const char* kBattery = "1.2.6";    // 6 guns, 6 pounders
inline constexpr const char* kHowitzers = "1.2.7";  // indirect fire, no fire below range 3
inline constexpr const char* kTrain = "1.2.8";
inline constexpr const char* kGunboat = "1.3";
inline constexpr const char* kTargetGeneral = "2.1";
inline constexpr const char* kTarget = "2.2";  // 500 men
inline constexpr const char* kSecondTarget = "2.3";
inline constexpr const char* kTargetBattery = "2.4";
inline constexpr const char* kTargetHorse = "2.5";
inline constexpr const char* kTargetRifles = "2.6";
inline constexpr const char* kTargetTrain = "2.8";
}  // namespace fire

}  // namespace fixture
