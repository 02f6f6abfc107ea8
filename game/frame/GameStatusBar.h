// CGameStatusBar: the game's status bar: the status text in pane 0, the hot-spot hex in pane 1
// and, at the right end of pane 0, a picture of who controls the side to move.
#pragma once

#include "display/sheets/SheetLayout.h"
#include "platform/ui/StatusBar.h"

class CTerrainWindow;

class CGameStatusBar : public platform::StatusBar {
public:
    // 0 nothing shown; 1 the local player controls the side to move; 2 and 3 the last minute
    // of the turn timer with the local or the other player in control; 4 the other player
    // controls the side to move.
    enum ControlState {
        kNoControlIcon = 0,
        kLocalControl,
        kLocalLastMinute,
        kRemoteLastMinute,
        kRemoteControl
    };
    static constexpr int kPositionPaneWidth = 50;
    static constexpr int kIconSize = kSym2DCellSize;
    static constexpr int kSheetCellsPerRow = kSym2DPerRow;

    // The bar at the bottom of `parent` with panes 0 (stretching) and 1 (50 pixels).
    bool Create(platform::Window& parent, int id);
    // Pane 1 reads "(column, row)".
    void SetPosition(int column, int row);
    // Stores the state and repaints the bar.
    void SetControlIcon(int state);
    int GetControlIcon() const { return m_controlState; }
    // The map window whose 2D symbol sheet the pictures come from; borrowed, and kept only while
    // it lives. Without one nothing is drawn.
    void SetSymbolWindow(const CTerrainWindow* window) { m_symbolWindow = window; }

    // The sheet cell of a state, or -1 for a state that shows nothing.
    static int IconCell(int state);

protected:
    void OnPaint(platform::DrawContext& dc) override;

private:
    int m_controlState = kNoControlIcon;
    const CTerrainWindow* m_symbolWindow = nullptr;
};
