// CScenarioFrameView: layer 10 of the scenario editor's main frame, the View menu: what the map
// shows, the view mode, the highlights, finding units and places. At window creation it shows the
// map in the initial view.
#pragma once

#include <memory>

#include "scenario_editor/frame/ScenarioFrameCommand.h"

class CLocationDialog;
class COrgDialog;

// The view mode a view item (914-917) shows; -1 for any other command.
int GetViewModeOfCommand(int id);

class CScenarioFrameView : public CScenarioFrameCommand {
public:
    CScenarioFrameView();
    ~CScenarioFrameView() override;

    // Repaints the frame and switches the map's view mode, around the view's middle hex while
    // Alt is held.
    void SetViewMode(int mode);

    // Locations...: the map's location names shown while the location dialog runs.
    void OnLocations();
    // Show Organization...: the tallies rebuilt, the organisation dialog run; OK highlights its
    // node, anything else clears the highlight.
    void OnShowOrganization();
    // Find Leader or Units...: the find dialog, then the found node highlighted or its unit
    // selected on the map; the failures as message boxes.
    void OnFindUnits();
    // Jump Dialog...: the map moved to the chosen hex.
    void OnJumpDialog();
    // The Highlight submenu's item `id` (1001-1014).
    void OnHighlight(int id);
    // Visible Hexes (1) and Command Range (2); the same display again switches it off.
    void OnRangeDisplay(int mode);

    // The kept dialogs; none before window creation.
    COrgDialog* GetOrgDialog() { return m_orgDialog.get(); }
    CLocationDialog* GetLocationDialog() { return m_locationDialog.get(); }

    bool OnUpdateCommand(platform::CommandState& state) override;

protected:
    // The lower layers' creation, then the initial view.
    bool OnCreate() override;
    bool OnCommand(int id, int code) override;
    // The lower layers' kept dialogs, then the location and organisation dialogs.
    void CreateDialogs() override;
    void DeleteDialogs() override;

private:
    // The kept dialogs' reports: the organisation dialog's node highlighted on the map, the
    // location dialog's hex jumped to.
    void OnOrgDialogSelect();
    void OnLocationSelect();

    std::unique_ptr<CLocationDialog> m_locationDialog;
    std::unique_ptr<COrgDialog> m_orgDialog;
};
