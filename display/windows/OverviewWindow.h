// COverviewWindow: the thumbnail of the whole map that the jump map shows.
#pragma once

#include <memory>

#include "display/windows/TerrainWindow.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Geometry.h"

class CBitmapSurface;

// Every hex is a few pixels of its ground colour with a patch of its feature, crossed by lines
// for trails, roads, streams, creeks and embankments. The thumbnail is kept until another
// size is asked for or FreeOverview.
class COverviewWindow : public CTerrainWindow {
public:
    explicit COverviewWindow(const CHexMap* map, int width = 0, int height = 0);
    ~COverviewWindow() override;

    // Virtual, in the chain: the thumbnail of width x height at (0, 0) of the context.
    virtual void DrawOverview(platform::DrawContext& dc, int width, int height);
    void FreeOverview() override;
    // DrawOverview, then the visible area (yellow) and the hot spot (red).
    void DrawOverviewWithView(platform::DrawContext& dc, int width, int height);

    // The kept thumbnail; null before the first request and after FreeOverview.
    CBitmapSurface* GetOverview() { return m_overview.get(); }
    // Where a hex's centre lies on a thumbnail of width x height.
    platform::Point GetThumbnailPoint(int column, int row, int width, int height) const;

private:
    void BuildOverview(int width, int height);
    void DrawGroundBlocks(int width, int height);
    void DrawRouteLines(int width, int height);
    void DrawHexsideLines(int width, int height);

    std::unique_ptr<CBitmapSurface> m_overview;
};
