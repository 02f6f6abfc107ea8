/*
 * Names terrains and features and edits the hexside sets of one hex, checking feature numbers
 * before they index an array.
 */
#include "engine/HexRecord.h"

namespace {

// Indexed by the Terrain value, so the order must follow the enumeration.
constexpr const char* kTerrainNames[kTerrainCount] = {
    "Blocked", "Clear", "Water", "Forest", "Orchard", "Marsh", "Town", "Field", "Rough", "Building",
};
constexpr const char* kFeatureNames[kFeatureCount] = {
    "Trail", "Road", "Stream", "Creek", "Fence", "Stone", "Embank",
};

bool IsFeature(int feature) {
    return feature >= 0 && feature < kFeatureCount;
}

}  // namespace

const char* GetTerrainName(int terrain) {
    return (terrain >= 0 && terrain < kTerrainCount) ? kTerrainNames[terrain] : "";
}

const char* GetFeatureName(int feature) {
    return IsFeature(feature) ? kFeatureNames[feature] : "";
}

void CHexRecord::SetFeature(CHexDirection sides, int feature) {
    if (!IsFeature(feature)) {
        return;
    }
    // The loop also strips the feature itself, which the final add restores. Setting Road thus
    // clears Trail on those sides but leaves Stream alone.
    for (int other = 0; other < kFeatureCount; ++other) {
        if (GetFeatureGroup(other) == GetFeatureGroup(feature)) {
            RemoveDirections(m_features[other], sides);
        }
    }
    // The mask keeps bits outside kAllSides from being added.
    AddDirections(m_features[feature], sides.Get() & CHexDirection::kAllSides);
}

void CHexRecord::ClearFeature(CHexDirection sides, int feature) {
    if (IsFeature(feature)) {
        RemoveDirections(m_features[feature], sides);
    }
}

CHexDirection CHexRecord::GetFeature(int feature) const {
    return IsFeature(feature) ? m_features[feature] : CHexDirection(0);
}

bool CHexRecord::IsFord() const {
    return m_terrain == kWater && !m_features[kTrail].IsEmpty();
}

const char* CHexRecord::GetTerrainName() const {
    // The :: is needed because the member function hides the free one of the same name.
    return IsFord() ? "Ford" : ::GetTerrainName(m_terrain);
}
