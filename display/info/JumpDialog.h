// CJumpDialog: the whole map in small; a click on it tells where the map window is to jump.
#pragma once

#include <memory>
#include <string>

#include "platform/draw/Geometry.h"
#include "platform/draw/Surface.h"
#include "platform/ui/Dialog.h"

class CMemoryDC;
class COverviewWindow;

// A modal window sized to the map's proportions, showing the overview with the visible area
// and the hot spot, refreshed every second. OK means a point was clicked; Escape cancels.
class CJumpDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "JumpDialog";
    static constexpr int kRefreshTimer = 1;
    static constexpr int kRefreshPeriod = 1000;
    // Neither side of the window is ever smaller, so that very flat or very narrow maps still
    // get a window that can be clicked.
    static constexpr int kMinimumSide = 64;

    // Registers "JumpDialog" (caption "Jump Dialog", no controls); again is harmless.
    static void RegisterTemplate();
    // The window size, frame included, for a map of that many columns and rows.
    static platform::Size ComputeWindowSize(int columns, int rows);

    // Registers the template when no program did. Both windows are borrowed and must outlive
    // the dialog.
    CJumpDialog(const std::string& templateName, platform::Window* parent,
                COverviewWindow* mapWindow);
    ~CJumpDialog() override;

    // Runs the dialog over its parent; kIdOk when a point was clicked.
    int DoModal();
    // The clicked point in map pixels of the view mode shown; valid after OK.
    platform::Point GetClickedPoint() const { return {m_clickedX, m_clickedY}; }

protected:
    bool OnInitDialog() override;
    void OnTimer(int id) override;
    void OnPaint(platform::DrawContext& dc) override;
    void OnLeftDown(const platform::MouseEvent& e) override;
    void OnDestroy() override;

private:
    // Draws the overview at the client size offscreen, then copies it onto `dc`.
    void Render(platform::DrawContext& dc);

    platform::Window* m_parent;
    COverviewWindow* m_mapWindow;
    int m_clickedX = 0;
    int m_clickedY = 0;
    std::unique_ptr<CMemoryDC> m_memoryDC;
    std::unique_ptr<platform::Surface> m_bitmap;
};
