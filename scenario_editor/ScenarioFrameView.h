// CScenarioFrameView: the layer of the View menu. At window creation it shows the map in the
// initial view; the menu's commands come with the view settings.
#pragma once

#include "scenario_editor/ScenarioFrameCommand.h"

class CScenarioFrameView : public CScenarioFrameCommand {
public:
    CScenarioFrameView();
    ~CScenarioFrameView() override;

    // Repaints the frame and switches the map's view mode, around the view's middle hex while
    // Alt is held.
    void SetViewMode(int mode);

protected:
    // The lower layers' creation, then the initial view.
    bool OnCreate() override;
};
