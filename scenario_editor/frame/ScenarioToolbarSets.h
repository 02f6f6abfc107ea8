// ScenarioToolbarSets: the scenario editor's three toolbars, which the editor shows and the
// asset generator draws.
#pragma once

#include <algorithm>
#include <iterator>
#include <span>

#include "scenario_editor/frame/CommandIds.h"

// The three toolbars, by the screen's width or the "Complete Toolbar" option.
enum class ToolbarSet : int { kSmall, kMedium, kComplete };

// The sets' commands in button order, kToolbarSeparator between groups; one group a line.
inline constexpr int kToolbarSeparator = 0;
// clang-format off
inline constexpr int kCompleteToolbar[] = {
    kCommandPlaceMode, kToolbarSeparator,
    kCommandNew, kCommandOpen, kCommandSave, kToolbarSeparator,
    kCommandTurnCounterclockwise, kCommandTurnClockwise, kCommandAboutFace, kCommandFormation,
        kCommandExtendedOrder, kCommandIncreaseStrength, kCommandDecreaseStrength,
        kCommandIncreaseFatigue, kCommandDecreaseFatigue, kCommandToggleDisrupted,
        kCommandToggleRout, kCommandToggleFixed, kCommandRemove, kToolbarSeparator,
    kCommandBridge, kCommandBreastworks, kCommandObjective, kCommandViewEditScripts,
        kToolbarSeparator,
    kCommandZoomIn, kCommandZoomOut, kCommandUnitsOff, kCommandUnitBasesOff, kCommandLeadersOnTop,
        kCommandObjectives, kCommandVisibleHexes, kCommandFullScreenMap, kCommandJumpDialog,
        kToolbarSeparator,
    kCommandHighlightFixed, kCommandHighlightDisrupted, kCommandHighlightLowAmmo,
        kCommandHighlightOrganization, kToolbarSeparator,
    kCommandGeneralHelp, kToolbarSeparator};
inline constexpr int kMediumToolbar[] = {
    kCommandPlaceMode, kToolbarSeparator,
    kCommandTurnCounterclockwise, kCommandTurnClockwise, kCommandAboutFace, kCommandFormation,
        kCommandIncreaseStrength, kCommandDecreaseStrength, kCommandIncreaseFatigue,
        kCommandDecreaseFatigue, kCommandToggleDisrupted, kCommandToggleRout, kCommandToggleFixed,
        kToolbarSeparator,
    kCommandBridge, kCommandBreastworks, kCommandObjective, kToolbarSeparator,
    kCommandZoomIn, kCommandZoomOut, kCommandUnitsOff, kCommandUnitBasesOff, kCommandObjectives,
        kCommandVisibleHexes, kCommandFullScreenMap, kCommandJumpDialog, kToolbarSeparator,
    kCommandHighlightFixed, kCommandHighlightDisrupted, kCommandHighlightLowAmmo,
        kCommandHighlightOrganization, kToolbarSeparator};
inline constexpr int kSmallToolbar[] = {
    kCommandPlaceMode, kToolbarSeparator,
    kCommandTurnCounterclockwise, kCommandTurnClockwise, kCommandAboutFace, kCommandFormation,
        kCommandIncreaseStrength, kCommandDecreaseStrength, kCommandIncreaseFatigue,
        kCommandDecreaseFatigue, kCommandToggleDisrupted, kCommandToggleFixed, kToolbarSeparator,
    kCommandBreastworks, kCommandObjective, kToolbarSeparator,
    kCommandUnitsOff, kCommandObjectives, kCommandVisibleHexes, kCommandJumpDialog,
        kToolbarSeparator,
    kCommandHighlightFixed, kCommandHighlightDisrupted, kCommandHighlightLowAmmo,
        kCommandHighlightOrganization, kToolbarSeparator};
// clang-format on
static_assert(std::size(kCompleteToolbar) == 42 && std::size(kMediumToolbar) == 32 &&
              std::size(kSmallToolbar) == 26);

// The set's commands in button order.
constexpr std::span<const int> GetToolbarCommands(ToolbarSet set) {
    switch (set) {
        case ToolbarSet::kComplete:
            return kCompleteToolbar;
        case ToolbarSet::kMedium:
            return kMediumToolbar;
        case ToolbarSet::kSmall:
            break;
    }
    return kSmallToolbar;
}

// The number of buttons (separators not counted), one picture each.
constexpr int GetToolbarImageCount(ToolbarSet set) {
    const std::span<const int> commands = GetToolbarCommands(set);
    return static_cast<int>(
        std::count_if(commands.begin(), commands.end(), [](int command) { return command != 0; }));
}

// The set of toolbar bitmap `number`: small, medium and complete for each game row in turn.
constexpr ToolbarSet GetBitmapToolbarSet(int number) {
    return static_cast<ToolbarSet>(((number - 1) % 3 + 3) % 3);
}
