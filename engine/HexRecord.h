// CHexRecord: one hex of the map: terrain, elevation and the hexside features.
#pragma once

#include <array>

#include "engine/HexDirection.h"

enum Terrain : int {
    kBlocked = 0,
    kClear = 1,
    kWater = 2,
    kForest = 3,
    kOrchard = 4,
    kMarsh = 5,
    kTown = 6,
    kField = 7,
    kRough = 8,
    kBuilding = 9,
};
inline constexpr int kTerrainCount = 10;

// Hexside features, in the order of the map file's layers. Features of one group (Trail and
// Road, Stream and Creek, Fence and Stone, Embank) exclude each other on a hexside.
enum Feature : int {
    kTrail = 0,
    kRoad = 1,
    kStream = 2,
    kCreek = 3,
    kFence = 4,
    kStone = 5,
    kEmbank = 6,
};
inline constexpr int kFeatureCount = 7;

// "Blocked", "Clear", ... "Building"; empty outside 0 to 9.
const char* GetTerrainName(int terrain);
// "Trail", "Road", ... "Embank"; empty outside 0 to 6.
const char* GetFeatureName(int feature);
// True for the features that only the hex itself records (Embank), not its neighbour too.
inline bool IsUnmirroredFeature(int feature) {
    return feature == kEmbank;
}
// The exclusive group of a feature: 0 for Trail and Road, 1 Stream and Creek, 2 Fence and
// Stone, 3 Embank.
inline int GetFeatureGroup(int feature) {
    return feature / 2;
}

struct CHexRecord {
    int m_terrain = kClear;
    int m_elevation = 0;
    std::array<CHexDirection, kFeatureCount> m_features{0, 0, 0, 0, 0, 0, 0};

    // Removes the sides from every feature of the feature's group, then adds them to it.
    void SetFeature(CHexDirection sides, int feature);
    // Removes the sides from one feature.
    void ClearFeature(CHexDirection sides, int feature);
    // The sides carrying a feature; empty for a feature outside 0 to 6.
    CHexDirection GetFeature(int feature) const;
    // A Water hex with a Trail on any side.
    bool IsFord() const;
    // "Ford" for a ford, else the terrain's name.
    const char* GetTerrainName() const;
};
