// CHighlightWindow: the map window's display settings, the highlight types, the arrows of a
// computer-opponent script and the 2D counters.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "display/windows/SymbolWindow.h"
#include "engine/AIScriptEntry.h"
#include "engine/GameTime.h"
#include "engine/HexDirection.h"
#include "engine/HexLocation.h"
#include "engine/OobNode.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Geometry.h"

class CBattle;
class CBitmapSurface;
class CStackEntry;

// Highlight types: the Highlight menu's commands less 801, and the artillery target.
enum HighlightType : int {
    kHighlightNone = -1,
    kHighlightSpotted = 0,
    kHighlightFiredFought = 1,
    kHighlightMoved = 2,
    kHighlightDisrupted = 3,
    kHighlightSupplyWagons = 4,
    kHighlightNonFullStrength = 5,
    kHighlightFixed = 6,
    kHighlightIsolated = 7,
    kHighlightOrganisation = 8,
    kHighlightLowAmmo = 9,
    kHighlightHighFatigue = 10,
    kHighlightDetached = 11,
    kHighlightTarget = 12,
    kHighlightHasBoats = 13,
    kHighlightCommandedUnits = 14,
};

// One arrow of the shown script: the entry's values, where the arrow starts, when the node's
// next entry is due and the arrow's 1-based number in the script.
struct CScriptArrow {
    COobNode* m_node = nullptr;  // not owned
    CGameTime m_time;
    CHexLocation m_hex;
    int m_type = kNoOrder;
    CHexLocation m_start;
    CGameTime m_nextTime;
    int m_number = 0;
};

// The first layer that holds the battle (borrowed; it must outlive the window); the layers
// below get its map. Every setting that changes the picture redraws the whole view from the
// kept terrain unless its comment says otherwise.
class CHighlightWindow : public CSymbolWindow {
public:
    explicit CHighlightWindow(const CBattle* battle, int width = 0, int height = 0);
    ~CHighlightWindow() override;

    const CBattle* GetBattle() const { return m_battle; }

    // Display settings.
    void ToggleUnitsShown();
    // Redraws only in the 3D views, where bases are drawn.
    void SetUnitBases(bool on);
    void SetLeadersOnTop(bool on);
    void SetShowSupplySources(bool on);
    void SetAlternativeHighlighting(bool on);
    void ToggleObjectives();
    void ToggleAiOrders();
    // Sets the computer-opponent orders flag without drawing (the frame's "A/I Orders" and the
    // map window's shown order set it and draw themselves).
    void SetAiOrdersShown(bool on) { m_showAiOrders = on; }
    // Redraw only in the 2D views, where icons and faces are drawn.
    void ToggleUnitIcons();
    void ToggleLeaderFaces();

    bool AreUnitsShown() const { return m_showUnits; }
    bool AreBasesShown() const { return m_showBases; }
    bool AreLeadersOnTop() const { return m_leadersOnTop; }
    bool AreAiOrdersShown() const { return m_showAiOrders; }
    bool AreSupplySourcesShown() const { return m_showSupplySources; }
    bool AreObjectivesShown() const { return m_showObjectives; }
    bool AreUnitIconsShown() const { return m_unitIcons; }
    bool AreLeaderFacesShown() const { return m_leaderFaces; }
    bool IsAlternativeHighlighting() const { return m_alternativeHighlighting; }

    // Highlights.
    // The type again switches highlighting off, another type replaces it; the highlighted
    // node is forgotten.
    void SetHighlightType(int type);
    // Highlights the node's organisation (type 8), or nothing for null; the node already
    // highlighted changes nothing.
    void HighlightUnit(const COobNode* node);
    // The spotted enemy hexes that a gun at the firing hex can reach and see (type 12); an arc
    // that is a single direction also limits them to that arc.
    void HighlightTarget(int range, int column, int row, CHexDirection arc);
    // Ends a target highlight; any other type stays.
    void ClearTargetHighlight();
    // The units the local player commands against those of the other players (type 14); the
    // lists are copied.
    void SetPlayerUnitLists(const CUnitList& local, const CUnitList& others);
    // After a phase change: redraws when what is shown depends on the phase.
    void RefreshHighlight();
    // Whether the entry standing in the hex is highlighted under the current type.
    bool IsHighlighted(const CStackEntry& entry, int column, int row);

    int GetHighlightType() const { return m_highlightType; }
    const COobNode* GetHighlightedNode() const { return m_highlightedNode; }
    int GetTargetRange() const { return m_targetRange; }
    CHexLocation GetFiringHex() const { return m_firingHex; }
    CHexDirection GetFiringArc() const { return m_firingArc; }

    // Script arrows.
    // The arrows of the shown script, rebuilt from the battle's script queries; none while no
    // script is shown.
    void BuildAiOrderArrows();
    // Shows the script's arrows (-1 none): no chosen arrow, no highlight; redraws.
    void ShowScript(int index);
    // Marks the arrow with the 1-based number and highlights its node (null: no highlight);
    // redraws.
    void ShowScriptOrder(int number, const COobNode* node);
    // The script time: only arrows due at it are drawn. The first and last times of the
    // arrows change nothing without arrows; a step answers false when there is no further
    // time. Each change redraws.
    void FirstScriptTime();
    void LastScriptTime();
    bool NextScriptTime();
    bool PreviousScriptTime();
    void ClearScriptTime();

    const std::vector<CScriptArrow>& GetArrows() const { return m_arrows; }
    int GetShownScript() const { return m_shownScript; }
    int GetChosenArrow() const { return m_chosenArrow; }
    const CGameTime& GetScriptTime() const { return m_scriptTime; }
    // The small leader-face sheet of the battle; null when it has none.
    const CBitmapSurface* GetSmallFaceSheet() const { return m_smallFaces.get(); }

    // Chain operations.
    // The terrain, then the counters of the rectangle's hexes (one row further down in the 3D
    // views, whose figures reach up), then the script arrows.
    void DrawRect(const platform::Rect& rect, bool rebuildTerrain) override;
    bool IsWinter() const override;
    // Loads the battle's small leader faces, forgets the highlighted node and the script, then
    // resets the terrain layer.
    void ResetForScenario() override;
    // The chain's operation 13: the units and markers of a hex range. This body draws the 2D
    // counters, column by column.
    virtual void DrawCounters(int firstColumn, int firstRow, int columnCount, int rowCount);

    // Draws an arrow between two hex centres into a context in map pixels, its width by the
    // node's kind (wider for higher organisations, doubled in the 3D views); nothing without
    // a node or with a hex missing.
    void DrawArrow(platform::DrawContext& dc, const platform::Pen& pen, const COobNode* node,
                   CHexLocation from, CHexLocation to) const;
    // The arrow width of a node's kind in the current view.
    int GetArrowWidth(const COobNode* node) const;

protected:
    // What a hex holds of units, asked once for the hex: whether it has visible units, and
    // (only looked at when it has none) whether it has suspected ones.
    struct HexUnits {
        bool visible = false;
        bool suspected = false;
    };
    // True when the hex has anything to draw: units, suspected units, shown objectives and
    // supply sources, fire marks, visible breastworks, bridges, and in 3D casualty marks.
    // `units` tells what it found of the hex's units, for drawing them.
    bool HexHasContents(int column, int row, HexUnits& units) const;
    // Asks the cache for the stacks of a line of hexes that is drawn soon: their entries and
    // units lie all over memory, and every hex of a redraw asks what stands in it. `ahead` 2
    // reads the top entries, 1 their units (whose entries an earlier call read).
    void ReadStacksAhead(int column, int row, int ahead) const;
    // One 2D hex: bridge, breastworks, the pile or its stand-in, the markers.
    void Draw2DHex(int column, int row, HexUnits units);
    // The pile of counters of a hex with visible units.
    void Draw2DStack(int column, int row);
    // The bridge of a hex in either view.
    void DrawBridge(int column, int row);

    // Cell rules of the 2D counters; every answer may lie outside the sheet for bad data.
    // The background: 36 for side 1, 39 for side 0, + 1 highlighted (+ 2 with alternative
    // highlighting).
    int GetCounterBackground(const CStackEntry& entry, int column, int row);
    int GetUnitIconCell(const CStackEntry& entry, int column, int row) const;
    int GetLeaderIconCell(const CStackEntry& entry) const;
    // The leader's cell on the small face sheet.
    int GetLeaderFaceCell(const CStackEntry& entry, int column, int row) const;
    // The face's 18 x 18 image at a map-pixel square's top-left corner (already moved in).
    void DrawLeaderFace(int cell, platform::Point topLeft);

    // The keyed copy of a cell of a sheet with `perRow` cells of `cell` size a row into the
    // composed surface at `dst` (map pixels); none for a cell not wholly inside the sheet.
    std::optional<BlitRequest> SheetCellRequest(const CBitmapSurface* sheet, int index, int perRow,
                                                platform::Size cell,
                                                const platform::Rect& dst) const;
    // Draws a cell of a sheet with `perRow` cells of `cell` size a row, keyed, into the
    // composed surface at `dst` (map pixels); a cell not wholly inside the sheet draws nothing.
    void DrawSheetCell(const CBitmapSurface* sheet, int index, int perRow, platform::Size cell,
                       const platform::Rect& dst);
    // A symbol of the view's symbol sheet in a square of the symbol cell size centred on a
    // map point.
    void DrawSymbol(int index, platform::Point centre);

    // Draws the arrows of the shown script on the composed surface.
    void DrawArrows();
    // True when the arrow is to be drawn (its node, hexes, the highlighted node, the script
    // time and fog of war allow it).
    bool IsArrowShown(const CScriptArrow& arrow) const;

    // The facing index of a picture, 0 to 5; a facing of none counts as the first direction.
    static int FacingIndex(CHexDirection facing);
    // Fog of war is off for the entry's unit's side.
    bool IsNotHidden(const CStackEntry& entry) const;
    // The line of sight from the firing hex, asked once per hex; the battle's blocking hex is
    // kept as it was.
    bool TargetLineOfSight(int column, int row);
    // Empties the one-hex cache of the target highlight.
    static void ForgetTargetLineOfSight();

private:
    // The terrain layer's redraw from the kept terrain.
    void RedrawView() { RedrawMap(false); }
    void LoadSmallFaces();
    bool IsTargetHex(int column, int row);
    bool IsCommandedUnit(const CStackEntry& entry) const;

    std::vector<CScriptArrow> m_arrows;
    // The entries of the pile being drawn, kept for their memory.
    std::vector<const CStackEntry*> m_pileEntries;
    std::unique_ptr<CBitmapSurface> m_smallFaces;
    CUnitList m_localUnits;
    CUnitList m_otherUnits;
    const CBattle* m_battle;
    bool m_showUnits = true;
    bool m_showBases = true;
    bool m_leadersOnTop = false;
    bool m_showAiOrders = false;
    bool m_showSupplySources = true;
    bool m_showObjectives = false;
    bool m_unitIcons = true;
    bool m_leaderFaces = true;
    bool m_alternativeHighlighting = false;
    platform::Pen m_arrowPens[3];
    int m_targetRange = 0;
    CHexLocation m_firingHex;
    CHexDirection m_firingArc;
    int m_shownScript = -1;
    int m_chosenArrow = 0;
    CGameTime m_scriptTime;
    int m_highlightType = kHighlightNone;
    const COobNode* m_highlightedNode = nullptr;
};
