// CMapWindow: the map window the frames create, own and call: markers, trail marks, the
// computer opponent's orders, the two shading overlays, the line of fire and the snapshot.
#pragma once

#include <span>

#include "ai/AIOrder.h"
#include "display/windows/AnimationWindow.h"
#include "engine/HexLocation.h"
#include "engine/StackEntry.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Geometry.h"

class CBattle;

// Everything here is drawn into the composed surface over the counters. What the frames call:
// the redraws of the terrain layer (RedrawHex, RedrawMap, Redraw), the symbol layer's hex lists,
// scrolling, jumps and view changes, the terrain layer's labels, outlines, blinking and result
// text, the hot spot and selection (MoveHotSpot, SetHotSpot, SetSelectedUnits,
// ClearSelectedUnits), the highlight layer's highlights and display settings, the animations,
// ResetForScenario, the scroll layer's auto scroll and line scrolls, the counter layer's
// SaveSnapshot, and the operations below.
// The five click callbacks are installed in the symbol layer.
class CMapWindow : public CAnimationWindow {
public:
    // The shading overlays.
    enum Overlay : int {
        kOverlayNone = 0,
        kOverlayVisibleHexes = 1,  // hexes the hot spot cannot see
        kOverlayCommandRange = 2,  // hexes outside a leader's command radius
    };

    // The battle is borrowed and must outlive the window; the lower layers draw its map.
    explicit CMapWindow(const CBattle* battle, int width = 0, int height = 0);
    ~CMapWindow() override;

    // The melee marker; the frame turns it off while it resolves a melee and while the computer
    // opponent steps.
    void EnableMeleeMarker(bool on) { m_meleeMarker = on; }
    bool IsMeleeMarkerEnabled() const { return m_meleeMarker; }

    // The layers below, then the markers, trail marks, orders and the overlay.
    void DrawRect(const platform::Rect& rect, bool rebuildTerrain) override;
    // The counters, then the computer opponent's orders.
    void DrawCounters(int firstColumn, int firstRow, int columnCount, int rowCount) override;
    // With "Visible Hexes" on every shade depends on the hot spot: it is stored quietly and
    // the whole view redrawn. Otherwise the counter layer's move.
    void MoveHotSpot(int column, int row) override;
    using CAnimationWindow::SetHotSpot;
    // The same choice with the selection of the hex's stack positions.
    void SetHotSpot(int column, int row, std::span<const int> positions);

    // kOverlayVisibleHexes or kOverlayCommandRange: the same mode again switches the overlay
    // off, another replaces it. Choosing "Command Range" forgets the leader (shading starts when
    // one is given).
    void SetRangeDisplay(int mode);
    int GetRangeDisplay() const { return m_overlay; }
    // The leader whose command radius "Command Range" shades; redraws the view.
    void SetCommandRangeLeader(const CStackEntry& entry, int column, int row);
    CHexLocation GetCommandRangeHex() const { return m_leaderHex; }
    // True when no leader is given, the leader's radius is 0, or the hex lies within it.
    bool IsInCommandRange(int column, int row) const;

    // Shows one order (its unit highlighted), or all orders for a record without a unit.
    void ShowAiOrder(const CAIOrder& order);
    const CAIOrder& GetShownAiOrder() const { return m_shownOrder; }
    // True when the order passes the filter of the all-orders display.
    bool IsAiOrderShown(const CAIOrder& order) const;

    // Renders and presents the rectangle spanned by the line of fire, when it has two
    // different ends and the firing hex is on the map.
    void RedrawFireLine();
    // The same for two given hexes, with the battle's counter positions at their ends.
    void RedrawBetweenHexes(int column1, int row1, int column2, int row2);
    // The 2D views only: markers and result text into the composed surface, then the client
    // area presented.
    void RedrawMarkers();
    // The map-pixel rectangle a redraw between two hexes renders; empty when it renders none.
    platform::Rect GetLineRect(CHexLocation from, CHexLocation to) const;

private:
    // The defending hex, the last result, and in the 2D views the line of fire.
    void DrawMarkers();
    void DrawTrailMarks();
    void DrawAiOrders();
    void DrawAiOrder(platform::DrawContext& dc, const CAIOrder& order);
    void DrawOverlay(const platform::Rect& rect);
    void ShadeHex(int column, int row);
    // A cell of the view's symbol sheet centred on a hex.
    void DrawHexSymbol(int cell, CHexLocation hex);
    // Where the line of fire ends in a hex: the side anchor of a counter position in 3D views,
    // else the hex centre.
    platform::Point LineEnd(CHexLocation hex, int position) const;

    const CBattle* m_battle;
    bool m_meleeMarker = true;
    platform::Pen m_firePen;
    platform::Pen m_orderPens[2];
    CAIOrder m_shownOrder;
    int m_overlay = kOverlayNone;
    CStackEntry m_leaderEntry;
    CHexLocation m_leaderHex;
};
