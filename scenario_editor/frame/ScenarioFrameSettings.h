// CScenarioFrameSettings: layer 3 of the scenario editor's main frame, the Settings menu: the
// editor's options, the initial view and the information area's position, with their check marks.
#pragma once

#include "scenario_editor/frame/ScenarioFrameCore.h"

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
