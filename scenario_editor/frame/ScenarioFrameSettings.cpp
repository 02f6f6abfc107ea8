/*
 * Carries out the Settings menu and keeps its check marks in step with the stored options. A table
 * ties each plain on/off item to its option and serves both OnUpdateCommand and OnCommand. Items
 * that need more than a flip of their option, such as a new tool bar or a new window layout, are
 * handled by the switch in OnCommand before the table is consulted. The initial view and the
 * information area are choices of one among several, so their marks come from comparing the stored
 * value with the item's.
 */
#include "scenario_editor/frame/ScenarioFrameSettings.h"

#include <array>
#include <optional>

#include "display/info/HexInfoArea.h"
#include "display/windows/MapWindow.h"

namespace {

// The Settings menu's option items, each with the option it shows.
struct OptionItem {
    int command;
    ScenarioOption option;
};
// Auto scroll, the complete toolbar and the last view are listed for their check marks; their
// commands are caught earlier, in OnCommand's switch.
constexpr std::array<OptionItem, 12> kOptionItems = {{
    {kCommandPromptForScenario, ScenarioOption::kPrompt},
    {kCommandBeepOnError, ScenarioOption::kBeep},
    {kCommandBlinkHotSpot, ScenarioOption::kBlink},
    {kCommandSmoothScroll, ScenarioOption::kSmooth},
    {kCommandAutoScroll, ScenarioOption::kAuto},
    {kCommandGraphicalUnitIcons, ScenarioOption::kIcons},
    {kCommandLeaderFaces, ScenarioOption::kFaces},
    {kCommandHexOutlines, ScenarioOption::kOutlines},
    {kCommandConfirmRemovals, ScenarioOption::kConfirm},
    {kCommandCompleteToolbar, ScenarioOption::kComplete},
    {kCommandAlternativeHighlighting, ScenarioOption::kHighlight},
    {kCommandInitialLastView, ScenarioOption::kLast},
}};

std::optional<ScenarioOption> OptionOfCommand(int id) {
    for (const OptionItem& item : kOptionItems) {
        if (item.command == id) {
            return item.option;
        }
    }
    // No entry means that the id is not a plain option, and the callers then try their other
    // cases.
    return std::nullopt;
}

}  // namespace

CScenarioFrameSettings::CScenarioFrameSettings() = default;

CScenarioFrameSettings::~CScenarioFrameSettings() = default;

// The result serves both ways: OnCommand stores it as the initial view, and OnUpdateCommand
// compares it with the stored one.
int GetInitialViewOfCommand(int id) {
    switch (id) {
        case kCommandInitial2DZoomOutView:
            return 2;
        case kCommandInitial2DNormalView:
            return 1;
        case kCommandInitial3DNormalView:
            return 0;
        case kCommandInitial3DZoomOutView:
            return 3;
        default:
            return -1;
    }
}

bool CScenarioFrameSettings::OnUpdateCommand(platform::CommandState& state) {
    if (const std::optional<ScenarioOption> option = OptionOfCommand(state.id)) {
        state.checked = GetOption(*option) != 0;
        return true;
    }
    switch (state.id) {
        case kCommandInitial2DZoomOutView:
        case kCommandInitial2DNormalView:
        case kCommandInitial3DNormalView:
        case kCommandInitial3DZoomOutView:
            // While the last view is in force none of the four items is checked, even though a
            // fixed initial view remains stored.
            state.checked = !IsLastView() && GetInitialView() == GetInitialViewOfCommand(state.id);
            return true;
        case kCommandInfoAreaLeft:
        case kCommandInfoAreaRight:
        case kCommandInfoAreaTop:
        case kCommandInfoAreaBottom:
            // The position is stored as the item's distance from the first id, so Left is 0. The
            // four ids must therefore stay in sequence, here and in OnCommand.
            state.checked = GetOption(ScenarioOption::kInfo) == state.id - kCommandInfoAreaLeft;
            return true;
        default:
            return CScenarioFrameCore::OnUpdateCommand(state);
    }
}

bool CScenarioFrameSettings::OnCommand(int id, int code) {
    switch (id) {
        case kCommandAutoScroll: {
            // The stored option only ever switches auto scroll on; the item switches both ways.
            CMapWindow& map = GetMapWindow();
            map.SetAutoScroll(!map.IsAutoScroll());
            return true;
        }
        case kCommandCompleteToolbar:
            SetCompleteToolbar(!IsCompleteToolbar());
            // The option alone does not change the buttons on screen, so the bar is built again
            // after it is set.
            RebuildToolBar();
            return true;
        case kCommandInitialLastView:
            // Sets and does not toggle: choosing the item again leaves it on, and picking a fixed
            // view is what turns it off.
            SetLastView(true);
            return true;
        case kCommandInitial2DZoomOutView:
        case kCommandInitial2DNormalView:
        case kCommandInitial3DNormalView:
        case kCommandInitial3DZoomOutView:
            SetInitialView(GetInitialViewOfCommand(id));
            // Without this the last view would stay in force and the item just chosen would show
            // no check mark.
            SetLastView(false);
            return true;
        case kCommandInfoAreaLeft:
        case kCommandInfoAreaRight:
        case kCommandInfoAreaTop:
        case kCommandInfoAreaBottom:
            SetOption(ScenarioOption::kInfo, id - kCommandInfoAreaLeft);
            LayOutWindows();
            return true;
        default:
            break;
    }
    // Reached only by ids that the switch did not return for, so an option with its own handling
    // is not toggled a second time.
    if (const std::optional<ScenarioOption> option = OptionOfCommand(id)) {
        ToggleOption(*option);
        return true;
    }
    return CScenarioFrameCore::OnCommand(id, code);
}
