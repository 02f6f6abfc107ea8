// CScenarioFrameScripts: layer 4 of the scenario editor's main frame, the computer opponent's
// scripts: the kept script dialog, its command, and the dialog's reports drawn on the map.
#pragma once

#include <memory>

#include "scenario_editor/frame/ScenarioFrameSettings.h"

class CScriptDialog;

class CScenarioFrameScripts : public CScenarioFrameSettings {
public:
    CScenarioFrameScripts();
    ~CScenarioFrameScripts() override;

    void HideDialogs() override;
    void CreateDialogs() override;
    void DeleteDialogs() override;

    // None before CreateDialogs and after DeleteDialogs.
    CScriptDialog* GetScriptDialog() { return m_scriptDialog.get(); }

    bool OnUpdateCommand(platform::CommandState& state) override;

protected:
    // The lower layers' creation, then the script dialog's window, hidden.
    bool OnCreate() override;
    bool OnCommand(int id, int code) override;

private:
    // The script dialog's reports.
    void OnScriptClosed();
    void OnScriptShown();
    void OnOrderChosen();
    void OnScriptChanged();

    std::unique_ptr<CScriptDialog> m_scriptDialog;
};
