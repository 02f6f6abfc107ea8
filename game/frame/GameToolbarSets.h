// GameToolbarSets: the game toolbar's three button sets, chosen by the screen width and the
// complete-toolbar option. The asset generator draws each set's picture strip from the same
// lists, one 20 x 20 picture per button in order.
#pragma once

#include <array>
#include <span>

#include "game/frame/CommandIds.h"

// The buttons in order, kToolbarSeparator between groups; one group a line.
inline constexpr int kToolbarSeparator = 0;
// clang-format off
inline constexpr std::array<int, 39> kCompleteToolbarCommands = {
    kCommandMoveFireMode, kToolbarSeparator,
    kCommandNew, kCommandOpen, kCommandSave, kToolbarSeparator,
    kCommandNextPhase, kToolbarSeparator,
    kCommandTurnCounterclockwise, kCommandTurnClockwise, kCommandAboutFace, kCommandFormation,
        kCommandExtendedOrder, kCommandArtillery, kToolbarSeparator,
    kCommandResolveMelee, kCommandActivateAI, kToolbarSeparator,
    kCommandZoomIn, kCommandZoomOut, kCommandUnitsOff, kCommandUnitBasesOff, kCommandLeadersOnTop,
        kCommandObjectives, kCommandVisibleHexes, kCommandMapContours, kCommandFullScreenMap,
        kCommandJumpDialog, kCommandNextStack, kToolbarSeparator,
    kCommandHighlightFixed, kCommandHighlightSpotted, kCommandHighlightFiredFought,
        kCommandHighlightMoved, kCommandHighlightDisrupted, kCommandHighlightLowAmmo,
        kCommandHighlightOrganization, kToolbarSeparator,
    kCommandGeneralHelp};
inline constexpr std::array<int, 32> kMediumToolbarCommands = {
    kCommandMoveFireMode, kToolbarSeparator,
    kCommandNextPhase, kToolbarSeparator,
    kCommandTurnCounterclockwise, kCommandTurnClockwise, kCommandAboutFace, kCommandFormation,
        kCommandExtendedOrder, kCommandArtillery, kToolbarSeparator,
    kCommandResolveMelee, kCommandActivateAI, kToolbarSeparator,
    kCommandZoomIn, kCommandZoomOut, kCommandUnitsOff, kCommandUnitBasesOff, kCommandObjectives,
        kCommandVisibleHexes, kCommandMapContours, kCommandFullScreenMap, kCommandJumpDialog,
        kCommandNextStack, kToolbarSeparator,
    kCommandHighlightFixed, kCommandHighlightSpotted, kCommandHighlightFiredFought,
        kCommandHighlightMoved, kCommandHighlightDisrupted, kCommandHighlightLowAmmo,
        kCommandHighlightOrganization};
inline constexpr std::array<int, 26> kSmallToolbarCommands = {
    kCommandMoveFireMode, kToolbarSeparator,
    kCommandNextPhase, kToolbarSeparator,
    kCommandTurnCounterclockwise, kCommandTurnClockwise, kCommandAboutFace, kCommandFormation,
        kCommandArtillery, kToolbarSeparator,
    kCommandResolveMelee, kCommandActivateAI, kToolbarSeparator,
    kCommandUnitsOff, kCommandObjectives, kCommandVisibleHexes, kCommandJumpDialog,
        kCommandNextStack, kToolbarSeparator,
    kCommandHighlightFixed, kCommandHighlightSpotted, kCommandHighlightFiredFought,
        kCommandHighlightMoved, kCommandHighlightDisrupted, kCommandHighlightLowAmmo,
        kCommandHighlightOrganization};
// clang-format on

struct GameToolbarSet {
    int bitmap;  // the picture strip's resource: "1" to "3"
    std::span<const int> commands;
};

// The complete set (bitmap 1) with the option or on screens 1024 pixels wide or more; the set
// of bitmap 2 from 800 pixels; the small set of bitmap 3 below.
constexpr GameToolbarSet ChooseGameToolbarSet(int screenWidth, bool complete) {
    if (complete || screenWidth >= 1024) {
        return {1, kCompleteToolbarCommands};
    }
    if (screenWidth >= 800) {
        return {2, kMediumToolbarCommands};
    }
    return {3, kSmallToolbarCommands};
}

// The set of a strip, 1 to 3 (others answer the small set).
constexpr GameToolbarSet GameToolbarSetOfBitmap(int bitmap) {
    return bitmap == 1   ? GameToolbarSet{1, kCompleteToolbarCommands}
           : bitmap == 2 ? GameToolbarSet{2, kMediumToolbarCommands}
                         : GameToolbarSet{3, kSmallToolbarCommands};
}
