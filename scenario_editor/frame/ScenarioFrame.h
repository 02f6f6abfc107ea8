// CScenarioFrame: layer 12 of the scenario editor's main frame, its main window and the most
// derived layer: window creation with accelerators and icons, the map window's mouse reports and
// the Help menu.
#pragma once

#include "engine/Text.h"
#include "scenario_editor/frame/ScenarioFrameFile.h"

class CScenarioFrame : public CScenarioFrameFile {
public:
    // `fileName` is the application's and outlives the frame; it is opened at the first paint.
    explicit CScenarioFrame(const CText& fileName);
    ~CScenarioFrame() override;

    // The map window's reports.
    // The map has moved its hot spot: the marked hex cleared, the hex shown.
    void OnHexChanged();
    // Every unit of the information area's hex selected.
    void OnMapDoubleClick();
    // Places (in place mode) or moves (in move mode) onto the clicked hex.
    void OnMapRightClick();
    // Only the hot spot moves to the clicked hex.
    void OnMapAltRightClick();

    // The Help menu.
    void OnGeneralHelp();
    void OnParameterData();
    void OnAbout();

    bool OnUpdateCommand(platform::CommandState& state) override;

protected:
    // The lower layers' creation, then the accelerators and the icons.
    bool OnCreate() override;
    // The children cover the client area: nothing is erased.
    bool OnEraseBackground(platform::DrawContext& dc) override;
    bool OnCommand(int id, int code) override;
};
