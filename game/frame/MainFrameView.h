// CMainFrameView: layer 11 of the game's main frame, the view layer: the map's display flags, view
// modes and zoom, highlights, the kept organisation and location dialogs, Find, the jump map and
// Next Stack.
#pragma once

#include <memory>

#include "game/frame/MainFrameMelee.h"

class CLocationDialog;
class COrgDialog;

// Commands of this layer.
inline constexpr int kCommandUnitsOff = 701;
inline constexpr int kCommandUnitBasesOff = 702;
inline constexpr int kCommandLeadersOnTop = 703;
inline constexpr int kCommandObjectives = 704;
inline constexpr int kCommandSupplySources = 705;
inline constexpr int kCommandLocations = 706;
inline constexpr int kCommandVisibleHexes = 707;
inline constexpr int kCommandCommandRange = 708;
inline constexpr int kCommandFullScreenMap = 709;
inline constexpr int kCommandMapContours = 710;
inline constexpr int kCommandShowOrganization = 711;
inline constexpr int kCommandFindUnits = 712;
inline constexpr int kCommandJumpDialog = 713;
inline constexpr int kCommandAiOrders = 714;
inline constexpr int kCommandNameOfMusic = 715;
inline constexpr int kCommand2DZoomOutView = 716;
inline constexpr int kCommand2DNormalView = 717;
inline constexpr int kCommand3DNormalView = 718;
inline constexpr int kCommand3DZoomOutView = 719;
// The Highlight submenu: type = command - kCommandFirstHighlight.
inline constexpr int kCommandFirstHighlight = 801;
inline constexpr int kCommandOrganizationHighlight = 809;
inline constexpr int kCommandLastHighlight = 815;
inline constexpr int kCommandZoomIn = 1501;
inline constexpr int kCommandZoomOut = 1502;
inline constexpr int kCommandNextStack = 1503;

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
