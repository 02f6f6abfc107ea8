// CScenarioFrameCore: layer 2 of the scenario editor's main frame, its first own layer: the battle,
// the map window, the information area, the unit palette, the bars and the menu; the layout, the
// hot spot, the status texts and the options.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/Text.h"
#include "game/shared/DocumentFrame.h"
#include "game/shared/FrameMapView.h"
#include "platform/draw/Geometry.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Toolbar.h"
#include "scenario_editor/frame/CommandIds.h"
#include "scenario_editor/frame/ScenarioEditorResources.h"
#include "scenario_editor/frame/ScenarioOptions.h"

class CBattle;
class CHexInfoArea;
class CMapWindow;
class CUnitDialog;

// Where the map window and the information area lie in the free area between the bars.
struct ScenarioFrameLayout {
    platform::Rect map;
    platform::Rect info;  // empty when the area is hidden
    bool infoShown = false;
};

// The information area is 188 pixels wide beside the map or 125 high above or below it, and
// spans the free area the other way; with the full-screen map it is hidden.
ScenarioFrameLayout ComputeScenarioLayout(const platform::Rect& free, bool fullScreenMap,
                                          int infoPosition);

// Construction makes the battle, the map window, the information area and the palette object,
// but no window; window creation makes them all. The layers above call the virtual operations
// below and the hot-spot operations; every refusal of an editing command goes to ShowError.
class CScenarioFrameCore : public CDocumentFrame, public CScenarioOptionsOwner {
public:
    static constexpr int kInfoWidth = 188;
    static constexpr int kInfoHeight = 125;
    static constexpr int kHexPaneWidth = 50;
    // The most units a selection hands to the map window or a command.
    static constexpr int kMaxSelection = CFrameMapView::kMaxSelection;

    CScenarioFrameCore();
    ~CScenarioFrameCore() override;

    // The frame's own operations, which upper layers override.
    // Hides the modeless dialogs of the upper layers; nothing here.
    virtual void HideDialogs();
    // Shows a new or changed scenario everywhere: marked hex, map, faces, dialogs, palette,
    // texts, and the units' centre in view.
    virtual void RefreshAll();
    // Makes and deletes the upper layers' kept dialogs; nothing here.
    virtual void CreateDialogs();
    virtual void DeleteDialogs();
    // The status text: the battle's caption.
    virtual CText GetStatusText() const;
    // Switches the map's graphical unit icons.
    virtual void ToggleUnitIcons();
    // Runs once at the first paint; the base answers true.
    virtual bool StartUp();

    // The hot spot, the information area and the position pane together, forwarded to
    // CFrameMapView, whose header gives each contract (after New the map may be 1 x 1).
    void UpdateHexInfo();
    void RefreshHotSpot();
    void MoveHotSpot(int column, int row);
    void SelectUnitsAt(int column, int row, std::span<const int> positions);
    void JumpToHex(int column, int row, bool centre);
    void RedrawHex(int column, int row);
    // The status text again, and the battle's last-result hex forgotten and redrawn.
    void ClearMarkedHex();
    // The information area's selection handed to the map window (at most 128 units), with
    // the organisation highlight and the command range following its first units.
    void SyncSelection();
    // Place mode, inverted while Ctrl is held.
    bool IsPlaceMode() const;

    // Pane 0 gets GetStatusText.
    void SetStatusText();
    // The caption: the file name, " - " and the battle's title; the title alone without a file.
    void UpdateTitle();
    // Pane 0 gets the text, with the default beep when "Beep on Error" is on; never a box.
    void ShowError(std::string_view text);

    // The options from and to the profile's "Options" section.
    void LoadOptions();
    void SaveOptions();
    int GetOption(ScenarioOption option) const override;
    void SetOption(ScenarioOption option, int value) override;
    void ToggleOption(ScenarioOption option) override;
    int GetShownView() const override;

    // Makes the toolbar of the set that the option and the screen's width choose.
    bool CreateToolBar();
    // Destroys the toolbar, makes it again and lays the window out again.
    void RebuildToolBar();
    ToolbarSet GetToolbarSet() const { return m_toolbarSet; }
    // Lays the children out in the current client area.
    void LayOutWindows();

    CBattle& GetBattle() { return *m_battle; }
    const CBattle& GetBattle() const { return *m_battle; }
    CMapWindow& GetMapWindow() { return *m_mapWindow; }
    const CMapWindow& GetMapWindow() const { return *m_mapWindow; }
    CHexInfoArea& GetHexInfoArea() { return *m_hexInfo; }
    // None until the palette's class is built.
    CUnitDialog* GetUnitDialog() { return m_unitDialog.get(); }
    platform::StatusBar& GetStatus() { return *m_statusBar; }
    platform::Toolbar& GetToolbarBar() { return *m_toolbar; }

    // The option fields (the map window and the information area keep the others).
    bool IsPromptForScenario() const { return m_promptForScenario; }
    void SetPromptForScenario(bool on) { m_promptForScenario = on; }
    bool IsLastView() const { return m_lastView; }
    void SetLastView(bool on) { m_lastView = on; }
    bool IsFullScreenMap() const { return m_fullScreenMap; }
    void SetFullScreenMap(bool on) { m_fullScreenMap = on; }
    bool IsCompleteToolbar() const { return m_completeToolbar; }
    void SetCompleteToolbar(bool on) { m_completeToolbar = on; }
    bool IsConfirmRemovals() const { return m_confirmRemovals; }
    void SetConfirmRemovals(bool on) { m_confirmRemovals = on; }
    int GetInitialView() const { return m_initialView; }
    void SetInitialView(int mode) { m_initialView = mode; }

    // The first paint has come (it stays so for the process).
    static bool IsFirstPaintDone();
    // Tests that make several frames start each one unpainted.
    static void ResetFirstPaint();

    bool OnUpdateCommand(platform::CommandState& state) override;

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    void OnPaint(platform::DrawContext& dc) override;
    void OnSize(platform::Size client) override;
    void OnKeyDown(const platform::KeyEvent& e) override;
    void OnKeyUp(const platform::KeyEvent& e) override;
    bool OnCommand(int id, int code) override;

private:
    // Move/Place Mode: switches the field and the map's cursor.
    void OnPlaceMode();
    // The map's cursor for the mode in force.
    void SelectModeCursor();
    // Removes the menu items the game row has no use for.
    void TrimMenu(platform::Menu& menu) const;
    // The hex is on the battle's map.
    bool IsOnMap(int column, int row) const;

    bool m_promptForScenario = true;
    bool m_lastView = false;
    bool m_fullScreenMap = false;
    bool m_completeToolbar = false;
    bool m_confirmRemovals = true;
    int m_initialView = 3;
    bool m_placeMode = true;
    ToolbarSet m_toolbarSet = ToolbarSet::kSmall;
    std::unique_ptr<platform::StatusBar> m_statusBar;
    std::unique_ptr<platform::Toolbar> m_toolbar;
    // The palette is destroyed before the battle: its tree points into the order of battle.
    std::unique_ptr<CBattle> m_battle;
    std::unique_ptr<CUnitDialog> m_unitDialog;
    std::unique_ptr<CMapWindow> m_mapWindow;
    std::unique_ptr<CHexInfoArea> m_hexInfo;
    // Keeps the hot spot in step between the map, the information area and the status bar.
    std::unique_ptr<CFrameMapView> m_view;
};
