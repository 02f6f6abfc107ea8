// CScenarioFrameSettings: layer 3 of the scenario editor's main frame, the Settings menu: the
// editor's options, the initial view and the information area's position, with their check marks.
#pragma once

#include "scenario_editor/frame/ScenarioFrameCore.h"

// The Settings menu's commands and those of its Initial View and Hex Info Area submenus.
enum ScenarioSettingsCommand : int {
    kCmdPromptForScenario = 1101,
    kCmdBeepOnError = 1102,
    kCmdBlinkHotSpot = 1103,
    kCmdSmoothScroll = 1104,
    kCmdAutoScroll = 1105,
    kCmdUnitIcons = 1106,
    // 1107 Leader Faces and 1110 Complete Toolbar are kCmdLeaderFaces, kCmdCompleteToolbar.
    kCmdHexOutlines = 1108,
    kCmdConfirmRemovals = 1109,
    kCmdAlternativeHighlighting = 1111,
    kCmdLastView = 1201,
    kCmdInitial2DZoomOut = 1202,
    kCmdInitial2DNormal = 1203,
    kCmdInitial3DNormal = 1204,
    kCmdInitial3DZoomOut = 1205,
    kCmdInfoLeft = 1301,
    kCmdInfoRight = 1302,
    kCmdInfoTop = 1303,
    kCmdInfoBottom = 1304,
};

// The view mode an Initial View item (1202-1205) chooses; -1 for any other command.
int GetInitialViewOfCommand(int id);

class CScenarioFrameSettings : public CScenarioFrameCore {
public:
    CScenarioFrameSettings();
    ~CScenarioFrameSettings() override;

    bool OnUpdateCommand(platform::CommandState& state) override;

protected:
    bool OnCommand(int id, int code) override;
};
