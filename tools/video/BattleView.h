// The demo battle as the game's own map window draws it, for the introduction's pan.
#pragma once

#include <array>
#include <string>

#include "platform/draw/Geometry.h"
#include "platform/draw/Surface.h"

struct BattleView {
    // Empty when the battle could not be shown.
    platform::Surface picture;
    // The middle of each side's units, in the picture.
    std::array<platform::Point, 2> armies{};
};

// The scenario of the game folder (its data files and the pictures already written there) in
// the 3D normal view, `size` around the middle of both armies, drawn on a headless screen of
// its own. Empty when the folder lacks the scenario or another application runs.
BattleView RenderBattleView(const std::string& folder, const std::string& scenario,
                            platform::Size size);
