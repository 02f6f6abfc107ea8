// The colours of the map art: a hand-coloured campaign map, summer and winter.
#pragma once

#include "platform/draw/Color.h"

namespace art {

using platform::Rgb;

// Ground by elevation: meadow green rising through ochre to pale tan (summer), or snow from
// white to a cold grey (winter); `level` in 0..13, halves between for half steps.
platform::Color GroundColor(int halfLevels, bool winter);

inline constexpr platform::Color kInk = Rgb(58, 44, 32);  // outlines, sepia ink
inline constexpr platform::Color kTreeDark = Rgb(46, 92, 44);
inline constexpr platform::Color kTree = Rgb(74, 126, 58);
inline constexpr platform::Color kTreeLight = Rgb(122, 164, 84);
inline constexpr platform::Color kOrchardTree = Rgb(98, 148, 62);
inline constexpr platform::Color kOrchardGround = Rgb(196, 200, 120);
inline constexpr platform::Color kStone = Rgb(150, 140, 128);
inline constexpr platform::Color kStoneLight = Rgb(192, 184, 170);
inline constexpr platform::Color kRoughGround = Rgb(176, 160, 120);
inline constexpr platform::Color kMarshWater = Rgb(112, 150, 160);
inline constexpr platform::Color kReed = Rgb(70, 100, 52);
inline constexpr platform::Color kField = Rgb(214, 190, 110);
inline constexpr platform::Color kFurrow = Rgb(164, 128, 70);
inline constexpr platform::Color kRoof = Rgb(170, 66, 48);
inline constexpr platform::Color kRoofDark = Rgb(118, 44, 34);
inline constexpr platform::Color kSlate = Rgb(110, 110, 122);
inline constexpr platform::Color kTownWash = Rgb(222, 196, 170);
inline constexpr platform::Color kWater = Rgb(104, 156, 204);
inline constexpr platform::Color kWaterLight = Rgb(150, 192, 226);
inline constexpr platform::Color kWaterDeep = Rgb(74, 122, 178);
inline constexpr platform::Color kIce = Rgb(214, 232, 242);
inline constexpr platform::Color kIceLine = Rgb(160, 190, 214);
inline constexpr platform::Color kSnow = Rgb(246, 248, 252);
inline constexpr platform::Color kShore = Rgb(196, 178, 128);
inline constexpr platform::Color kTrail = Rgb(112, 72, 38);
inline constexpr platform::Color kRoad = Rgb(214, 158, 96);
inline constexpr platform::Color kRoadEdge = Rgb(98, 62, 34);
inline constexpr platform::Color kStream = Rgb(66, 140, 206);
inline constexpr platform::Color kCreek = Rgb(28, 84, 150);
inline constexpr platform::Color kWallGrey = Rgb(128, 128, 128);
inline constexpr platform::Color kWallGreyDark = Rgb(80, 80, 84);
inline constexpr platform::Color kFence = Rgb(120, 80, 40);
inline constexpr platform::Color kEmbank = Rgb(140, 84, 44);
inline constexpr platform::Color kBlocked = Rgb(96, 84, 76);
inline constexpr platform::Color kShade = Rgb(40, 40, 40);
// The counters' colours of side 0 and side 1, which the editors' side pictures share.
inline constexpr platform::Color kCounterSides[2] = {Rgb(52, 84, 178), Rgb(184, 44, 36)};
// The side colours of each game row of the editors' pictures, side 0 then side 1; this game's
// row uses its counters'.
struct SideColours {
    platform::Color side[2];
};
inline constexpr SideColours kRowSides[5] = {
    {{Rgb(30, 50, 130), Rgb(200, 30, 40)}}, {{kCounterSides[0], kCounterSides[1]}},
    {{Rgb(70, 90, 150), Rgb(40, 130, 60)}}, {{Rgb(30, 50, 130), Rgb(176, 116, 46)}},
    {{Rgb(70, 90, 150), Rgb(140, 80, 36)}},
};

}  // namespace art
