// CMainFrameView: layer 11 of the game's main frame, the view layer: the map's display flags, view
// modes and zoom, highlights, the kept organisation and location dialogs, Find, the jump map and
// Next Stack.
#pragma once

#include <memory>

#include "game/frame/MainFrameMelee.h"

class CLocationDialog;
class COrgDialog;

class CMainFrameView : public CMainFrameMelee {
public:
    CMainFrameView(bool campaign, int campaignSide);
    ~CMainFrameView() override;

    // Repaints the frame and shows the view mode, centred on the hot spot, or keeping the
    // view's centre while Alt is held.
    void SetView(int mode);

    void CreateDialogs() override;
    void DestroyDialogs() override;

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;

    // The kept dialogs, none before CreateDialogs.
    COrgDialog* GetOrgDialog() const { return m_orgDialog.get(); }
    CLocationDialog* GetLocationDialog() const { return m_locationDialog.get(); }

protected:
    bool OnCreate() override;

private:
    // The menu's commands by kind; each answers false for a command of another kind.
    // The map's overlays and switches (Leaders on Top without Alt).
    bool ToggleMapDisplay(int id);
    // The four views and the zoom steps between them.
    bool ChangeView(int id);
    // The commands that open a dialog or a mode of their own, or move to the next stack.
    bool OpenViewTool(int id);
    void OnLocations();
    void OnCommandRange();
    void OnFullScreenMap();
    void OnShowOrganization();
    void OnFind();
    void OnJumpDialog();
    void OnNameOfMusic();
    void OnHighlight(int id);
    void OnOrganizationHighlight();
    void OnNextStack();
    // The dialogs' choices.
    void HighlightChosenOrganisation();
    void JumpToChosenLocation();

    std::unique_ptr<CLocationDialog> m_locationDialog;
    std::unique_ptr<COrgDialog> m_orgDialog;
};
