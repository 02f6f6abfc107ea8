#include "scenario_editor/frame/ScenarioFrameSettings.h"

#include "display/info/HexInfoArea.h"
#include "display/windows/MapWindow.h"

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
    const CMapWindow& map = GetMapWindow();
    switch (state.id) {
        case kCmdPromptForScenario:
            state.checked = IsPromptForScenario();
            return true;
        case kCmdBeepOnError:
            state.checked = map.IsBeepOnError();
            return true;
        case kCmdBlinkHotSpot:
            state.checked = map.IsBlinking();
            return true;
        case kCmdSmoothScroll:
            state.checked = map.IsSmoothScroll();
            return true;
        case kCmdAutoScroll:
            state.checked = map.IsAutoScroll();
            return true;
        case kCmdUnitIcons:
            state.checked = map.AreUnitIconsShown();
            return true;
        case kCmdLeaderFaces:
            state.checked = map.AreLeaderFacesShown();
            return true;
        case kCmdHexOutlines:
            state.checked = map.AreOutlinesShown();
            return true;
        case kCmdConfirmRemovals:
            state.checked = IsConfirmRemovals();
            return true;
        case kCmdCompleteToolbar:
            state.checked = IsCompleteToolbar();
            return true;
        case kCmdAlternativeHighlighting:
            state.checked = map.IsAlternativeHighlighting();
            return true;
        case kCmdLastView:
            state.checked = IsLastView();
            return true;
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
    CMapWindow& map = GetMapWindow();
    switch (id) {
        case kCmdPromptForScenario:
            SetPromptForScenario(!IsPromptForScenario());
            return true;
        case kCmdBeepOnError:
            map.SetBeepOnError(!map.IsBeepOnError());
            return true;
        case kCmdBlinkHotSpot:
            map.ToggleBlinkHotSpot();
            return true;
        case kCmdSmoothScroll:
            map.SetSmoothScroll(!map.IsSmoothScroll());
            return true;
        case kCmdAutoScroll:
            map.SetAutoScroll(!map.IsAutoScroll());
            return true;
        case kCmdUnitIcons:
            ToggleUnitIcons();
            return true;
        case kCmdLeaderFaces:
            map.ToggleLeaderFaces();
            return true;
        case kCmdHexOutlines:
            map.ToggleHexOutlines();
            return true;
        case kCmdConfirmRemovals:
            SetConfirmRemovals(!IsConfirmRemovals());
            return true;
        case kCmdCompleteToolbar:
            SetCompleteToolbar(!IsCompleteToolbar());
            RebuildToolBar();
            return true;
        case kCmdAlternativeHighlighting:
            map.SetAlternativeHighlighting(!map.IsAlternativeHighlighting());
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
            return CScenarioFrameCore::OnCommand(id, code);
    }
}
