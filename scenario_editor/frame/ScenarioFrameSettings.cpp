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
constexpr std::array<OptionItem, 12> kOptionItems = {{
    {kCmdPromptForScenario, ScenarioOption::kPrompt},
    {kCmdBeepOnError, ScenarioOption::kBeep},
    {kCmdBlinkHotSpot, ScenarioOption::kBlink},
    {kCmdSmoothScroll, ScenarioOption::kSmooth},
    {kCmdAutoScroll, ScenarioOption::kAuto},
    {kCmdUnitIcons, ScenarioOption::kIcons},
    {kCmdLeaderFaces, ScenarioOption::kFaces},
    {kCmdHexOutlines, ScenarioOption::kOutlines},
    {kCmdConfirmRemovals, ScenarioOption::kConfirm},
    {kCmdCompleteToolbar, ScenarioOption::kComplete},
    {kCmdAlternativeHighlighting, ScenarioOption::kHighlight},
    {kCmdLastView, ScenarioOption::kLast},
}};

std::optional<ScenarioOption> OptionOfCommand(int id) {
    for (const OptionItem& item : kOptionItems) {
        if (item.command == id) {
            return item.option;
        }
    }
    return std::nullopt;
}

}  // namespace

CScenarioFrameSettings::CScenarioFrameSettings() = default;

CScenarioFrameSettings::~CScenarioFrameSettings() = default;

int GetInitialViewOfCommand(int id) {
    switch (id) {
        case kCmdInitial2DZoomOut:
            return 2;
        case kCmdInitial2DNormal:
            return 1;
        case kCmdInitial3DNormal:
            return 0;
        case kCmdInitial3DZoomOut:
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
        case kCmdInitial2DZoomOut:
        case kCmdInitial2DNormal:
        case kCmdInitial3DNormal:
        case kCmdInitial3DZoomOut:
            state.checked = !IsLastView() && GetInitialView() == GetInitialViewOfCommand(state.id);
            return true;
        case kCmdInfoLeft:
        case kCmdInfoRight:
        case kCmdInfoTop:
        case kCmdInfoBottom:
            state.checked = GetOption(ScenarioOption::kInfo) == state.id - kCmdInfoLeft;
            return true;
        default:
            return CScenarioFrameCore::OnUpdateCommand(state);
    }
}

bool CScenarioFrameSettings::OnCommand(int id, int code) {
    switch (id) {
        case kCmdAutoScroll: {
            // The stored option only ever switches auto scroll on; the item switches both ways.
            CMapWindow& map = GetMapWindow();
            map.SetAutoScroll(!map.IsAutoScroll());
            return true;
        }
        case kCmdCompleteToolbar:
            SetCompleteToolbar(!IsCompleteToolbar());
            RebuildToolBar();
            return true;
        case kCmdLastView:
            SetLastView(true);
            return true;
        case kCmdInitial2DZoomOut:
        case kCmdInitial2DNormal:
        case kCmdInitial3DNormal:
        case kCmdInitial3DZoomOut:
            SetInitialView(GetInitialViewOfCommand(id));
            SetLastView(false);
            return true;
        case kCmdInfoLeft:
        case kCmdInfoRight:
        case kCmdInfoTop:
        case kCmdInfoBottom:
            SetOption(ScenarioOption::kInfo, id - kCmdInfoLeft);
            LayOutWindows();
            return true;
        default:
            break;
    }
    if (const std::optional<ScenarioOption> option = OptionOfCommand(id)) {
        ToggleOption(*option);
        return true;
    }
    return CScenarioFrameCore::OnCommand(id, code);
}
