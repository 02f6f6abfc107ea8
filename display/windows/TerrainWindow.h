// CTerrainWindow: the terrain sheets, the render pipeline of the map window chain and the
// terrain, outlines, hot spot, labels and result text it draws.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "display/sheets/SheetLayout.h"
#include "display/surfaces/CellSpans.h"
#include "display/windows/HexGeometryWindow.h"
#include "engine/HexLocation.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Font.h"
#include "platform/draw/Geometry.h"

class CBitmapSurface;
class CHexMap;
class CMaskedBitmap;
struct CHexRecord;
struct CMapLabel;

// Surface 1 (the work surface) keeps the terrain of the visible area and is rebuilt only when
// asked; surface 2 (the composed surface) gets a copy of it with everything the higher layers
// draw, and feeds the screen. Every picture of the chain is made by RenderRect.
class CTerrainWindow : public CHexGeometryWindow {
public:
    // The blink timer and its period.
    static constexpr int kBlinkTimer = 0;
    static constexpr int kBlinkPeriod = 500;

    explicit CTerrainWindow(const CHexMap* map, int width = 0, int height = 0);
    ~CTerrainWindow() override;

    // The large 2D symbol sheet shared program-wide, as a masked bitmap and as a bitmap
    // surface; null while no terrain window exists (or the file was refused).
    static CMaskedBitmap* GetSymbolMask();
    static CBitmapSurface* GetSymbolSurface();

    // The chain's operations 6 to 11. DrawRect draws every layer inside a map-pixel rectangle;
    // overrides call their base first.
    virtual void DrawRect(const platform::Rect& rect, bool rebuildTerrain);
    // The direction rose and the map labels, into a context on surface 2 in client coordinates.
    virtual void DrawLabels(platform::DrawContext& dc);
    // True while the winter sheets are to be used.
    virtual bool IsWinter() const { return false; }
    // After a new map or battle: scroll ranges, the hot spot at (0, 0), the sheets of the
    // season, a full redraw.
    virtual void ResetForScenario();
    virtual void MoveHotSpot(int column, int row);
    virtual void FreeOverview() {}

    // A full redraw with the terrain rebuilt.
    void Redraw() override;
    // Shift the pictures, then draw the uncovered strip with the terrain rebuilt.
    void ShiftContentsX(int pixels) override;
    void ShiftContentsY(int pixels) override;

    // Renders and presents the client area, under the wait cursor; nothing while not ready.
    void RedrawMap(bool rebuildTerrain);
    // Renders and presents the rectangle around one hex from the kept terrain.
    void RedrawHex(int column, int row);
    // The pipeline: push the rectangle (map pixels) on both surfaces, DrawRect, the 2D hot spot,
    // then labels and result text. Presenting is the caller's step.
    void RenderRect(const platform::Rect& rect, bool rebuildTerrain);
    // The rectangle RedrawHex renders, in map pixels.
    platform::Rect GetHexRedrawRect(int column, int row) const;

    // Reloads the sheets that have winter copies when the season changed.
    void SwapWinterSheets();
    bool HasWinterSheets() const { return m_winterSheets; }

    // Settings.
    void ShowLocations(bool on);
    void ToggleHexOutlines();
    void ToggleContours();
    void ToggleBlinkHotSpot();
    bool AreLocationsShown() const { return m_showLabels; }
    bool AreOutlinesShown() const { return m_showOutlines; }
    bool AreContoursShown() const { return m_showContours; }
    bool IsBlinking() const { return m_blinking; }
    bool IsHotSpotVisible() const { return m_hotSpotVisible; }
    bool IsReady() const { return m_ready; }
    // Until the next ResetForScenario the window shows no map at all, only black: a frame whose
    // battle has not been read yet has nothing to draw.
    void AwaitScenario() { m_awaitingScenario = true; }
    bool IsAwaitingScenario() const { return m_awaitingScenario; }

    // The hot spot.
    void SetHotSpot(int column, int row);
    CHexLocation GetHotSpot() const { return m_hotSpot; }
    CHexLocation GetRoseHex() const { return m_roseHex; }
    // Draws the marker on surface 2 through its clip region and sets the visible phase.
    void DrawHotSpot();

    // A one-line text on the map at a hex; line breaks become commas.
    void ShowOnMapResult(std::string_view text, int column, int row);
    const std::string& GetResultText() const { return m_resultText; }
    void DrawResultText(platform::DrawContext& dc);
    void DrawResultTextNow();

    // Scroll ranges for the map, the view and the client size, then the hot spot centred.
    void UpdateScrollRanges();
    // Switches the view mode with (column, row) in the middle of the view.
    void SetViewMode(int mode, int column, int row);

    // A font of the labels: 0 Arial 12, 1 Arial 14 bold, 2 Arial 18, 3 Arial 24; indexes
    // beyond are clamped.
    const platform::Font& GetLabelFont(int index) const;

protected:
    // The sheets of the terrain layer, by their full-size id; the pairs' half-size sheets
    // follow their full-size ones in SheetId.
    static constexpr int kMaxTerrainSheets = kSheetCount;
    // The ground sheets' rows of elevation levels, in the 2D and the 3D views alike.
    static constexpr int kGroundLevels = 14;

    bool OnCreate() override;
    void OnSize(platform::Size client) override;
    void OnTimer(int id) override;

    // A colour-keyed bitmap surface of "Map/" + name; one without a surface when refused.
    std::unique_ptr<CBitmapSurface> LoadSheet(const std::string& name) const;
    // A masked bitmap of "Map/" + name; null when the file is refused.
    std::unique_ptr<CMaskedBitmap> LoadMaskedSheet(const std::string& name) const;
    void LoadTerrainSheets();
    // The sheet of a pair for the current view (full size in modes 0 and 1, else its half-size
    // pair); null when the layer does not hold it.
    const CBitmapSurface* GetTerrainSheet(SheetId fullSize) const;
    // A loaded sheet by its own id, whatever the view; null when the layer does not hold it.
    const CBitmapSurface* GetLoadedSheet(SheetId sheet) const;
    // Draws a cell of a pair's view-size sheet centred on a map-pixel point, keyed, into
    // surface 1.
    void DrawCell(SheetId fullSize, int cell, platform::Point centre);
    // Draws a free piece of a pair's view-size sheet with its offset from the hex centre.
    void DrawPiece(SheetId fullSize, int piece, platform::Point centre);

    // The terrain of a map-pixel rectangle into surface 1.
    void DrawTerrain(const platform::Rect& rect);
    void Draw2DHexes(const CHexRange& range);
    // The 2D layers of one hex, each drawn over the whole range before the next: ground,
    // water, fords and shoreline; Marsh, Field, Rough and shaped pictures; the hex's own
    // hexsides; trails and roads; the tall features.
    void Draw2DGround(int column, int row, platform::Point centre);
    void Draw2DLowFeature(int column, int row, platform::Point centre);
    void Draw2DHexsides(int column, int row, platform::Point centre);
    void Draw2DTrails(int column, int row, platform::Point centre);
    void Draw2DFeature(int column, int row, platform::Point centre);
    // One hex of the 3D views, drawn farther hexes first, in steps: ground (or water with its
    // fords and shoreline), walls, trails and roads, watercourses, creek crossings, features.
    void Draw3DHex(int column, int row);
    void Draw3DWater(int column, int row, platform::Point centre);
    void Draw3DGround(int column, int row, platform::Point centre);
    void Draw3DWalls(int column, int row, platform::Point centre);
    void Draw3DTrails(const CHexRecord& hex, platform::Point centre);
    void Draw3DWatercourses(int column, int row, platform::Point centre);
    void Draw3DCrossings(int column, int row, platform::Point centre);
    void Draw3DFeature(int column, int row, platform::Point centre);
    // The 3D ground row: the level, or level div 2 by half steps, clamped to 0..13.
    int GroundRow3D(int column, int row) const;
    // True when this hex draws its Stone or Fence wall on the side `direction` (a bit).
    bool DrawsWall(int column, int row, int direction) const;
    // The watercourse pieces of layer `feature` with its partner layer, in drawing order.
    int WatercoursePieces(int column, int row, int feature, int partner,
                          std::array<int, 6>& pieces) const;
    // The 3D shoreline pieces of a Water hex with land beyond `landSides`, in drawing order.
    static int Shore3DPieces(int landSides, std::array<int, 8>& pieces);
    // The outlines of the hexes of `range` over `rect` (map pixels), and their contours.
    void DrawHexOutlines(const platform::Rect& rect, const CHexRange& range);
    void DrawContours(const CHexRange& range);

    // The 2D ground row of a hex: the level (0..13), or by half steps (odd levels from 14).
    int GroundRow2D(int column, int row) const;
    // The shaped picture of a Forest, Orchard or Town hex with trails or roads: the feature
    // sheet cell, or -1 when the hex has none.
    int ShapedCell(int column, int row) const;
    // The sides whose neighbour exists and is not Water.
    int LandSides(int column, int row) const;
    // The shoreline pieces of a Water hex with land beyond `landSides`, in drawing order;
    // answers their count.
    static int ShorePieces(int landSides, std::array<int, 8>& pieces);
    // The shoreline of a Water hex from the 2D or the 3D hex-edge sheet.
    void DrawShoreline(bool threeD, int column, int row, platform::Point centre);

    const CHexMap* Map() const { return m_map; }

private:
    // The pieces the two edge sheets number differently, -1 where a sheet has none: the
    // shoreline's walk is the same in both.
    struct ShoreNumbers {
        int upperLeftAlone;   // land on the upper left, not the lower left
        int bottomFromLeft;   // the bottom, with land on the lower left
        int bottomAlone;      // the bottom, without
        int bottomToRight;    // the bottom going on into the lower right
        int bottomEnd;        // the bottom ending there
        int lowerLeftEnd;     // the lower left without the bottom
        int lowerRightStart;  // the lower right without the bottom
        int rightToTop;       // the right going on into the upper right
        int rightEnd;         // the right ending there
        int upperRightAlone;  // land on the upper right only
    };
    static constexpr ShoreNumbers kShoreNumbers2D = {8, 10, 9, 12, 11, 13, 14, 15, 16, 17};
    static constexpr ShoreNumbers kShoreNumbers3D = {-1, 8, 9, 11, 10, 12, 13, 14, 15, -1};
    static int ShorelinePieces(int landSides, const ShoreNumbers& numbers,
                               std::array<int, 8>& pieces);

    // An outline's shape: its points and its bottom edge's from the hex centre, and the pen.
    struct OutlineKey {
        std::array<platform::Point, 10> points{};
        int count = 0;
        int penWidth = 0;
        friend bool operator==(const OutlineKey&, const OutlineKey&) = default;
    };
    struct OutlineKeyHash {
        std::size_t operator()(const OutlineKey& key) const;
    };

    void LoadPair(SheetId fullSize, bool winter);
    // An outline's stamps of the pen, from the hex centre.
    struct OutlineShape {
        std::vector<platform::Rect> stamps;
        platform::Rect bounds;  // their union
    };
    // The stamps of a hex's outline (with its bottom edge where that is drawn); kept for the
    // window's life.
    const OutlineShape& OutlineStamps(int column, int row, platform::Point centre,
                                      const platform::Pen& pen);
    // In the flat views: bit 0 set when the lower-left neighbour exists, bit 1 the lower-right,
    // bit 2 the bottom one.
    int FlatOutlineSides(int column, int row) const;
    // In the flat views the inner hexes' outlines repeat every two columns and every row: lays
    // them as that pattern over the part of `rect` (map pixels) that only inner hexes of `range`
    // reach, while the terrain's pictures are written straight; answers that part (empty when
    // none).
    platform::Rect DrawOutlinePattern(const platform::Rect& rect, const CHexRange& range,
                                      const OutlineShape& inner, platform::Color color);
    // A keyed copy of a cell of a terrain sheet onto `dst` (map pixels), straight into the work
    // surface while the terrain is drawn and the cell lies whole inside what its fill covered;
    // false, copying nothing, otherwise.
    bool CopyCellDirect(SheetId id, int index, const CBitmapSurface& sheet,
                        const platform::Rect& source, const platform::Rect& dst);
    // The strip of the view a shift by (dx, dy) uncovered, rendered with the terrain rebuilt.
    void RenderUncoveredStrip(int dx, int dy);
    void DrawLabel(platform::DrawContext& dc, const CMapLabel& label);
    void DrawRose(platform::DrawContext& dc);

    platform::Pen m_hotSpotPen;
    std::array<std::unique_ptr<CBitmapSurface>, kMaxTerrainSheets> m_sheets;
    platform::Brush m_blackBrush;
    platform::Pen m_outlinePen2D;
    platform::Pen m_outlinePen3D;
    platform::Pen m_contourPen;
    std::array<platform::Font, 4> m_fonts;
    bool m_showLabels = false;
    bool m_showOutlines = true;
    bool m_showContours = false;
    bool m_hotSpotVisible = true;
    bool m_blinking = true;
    bool m_ready = true;
    bool m_awaitingScenario = false;
    platform::Size m_lastClient{0, 0};
    CHexLocation m_roseHex{1, 1};
    bool m_winterSheets = false;
    std::string m_resultText;
    CHexLocation m_resultHex{-1, -1};
    const CHexMap* m_map;
    CHexLocation m_hotSpot{0, 0};
    // The shared symbol sheet this window loaded.
    std::unique_ptr<CMaskedBitmap> m_symbolMask;
    std::unique_ptr<CBitmapSurface> m_symbolSurface;
    // The pen's stamps of each outline shape drawn so far, from the hex centre: most hexes of a
    // view share a handful of shapes.
    std::unordered_map<OutlineKey, OutlineShape, OutlineKeyHash> m_outlineStamps;
    // While the terrain is drawn: the work surface its pictures are written into straight, the
    // part of it (client pixels) where they may be, the scroll offset, and each sheet's cells.
    platform::Surface* m_direct = nullptr;
    platform::Rect m_directArea;
    platform::Point m_directOffset;
    std::array<CCellSpans, kMaxTerrainSheets> m_cellSpans;
    // The outline pattern of the flat views, for a shape, a period and a colour: for each row of
    // the period, the mask (every bit set where the outline is) of enough periods to cover
    // `width` pixels from any phase.
    struct OutlinePattern {
        const OutlineShape* shape = nullptr;
        platform::Size period;
        platform::Point odd;  // the odd column's centre from the even one's on its left
        int width = 0;
        std::vector<std::uint32_t> rows;
    };
    OutlinePattern m_outlinePattern;
    // The centres of the hexes the 2D layers draw, column by column, kept for their memory.
    std::vector<platform::Point> m_centres;
    // UpdateScrollRanges is running: a resize it causes must not start it again.
    bool m_updatingRanges = false;
};
