// CSymbolWindow: the sheets of what stands on the terrain, the mouse, and the scrolling and
// redrawing operations the frames call.
#pragma once

#include <array>
#include <memory>

#include "display/windows/MemberCallback.h"
#include "display/windows/OverviewWindow.h"
#include "engine/HexLocation.h"
#include "platform/draw/Geometry.h"

class CBitmapSurface;
class CMaskedBitmap;

// Clicks become hot-spot moves and calls of the five callbacks the frame installs; a slot
// still empty is skipped.
class CSymbolWindow : public COverviewWindow {
public:
    enum class Callback { kHexChanged, kDoubleClick, kRightClick, kAltRightClick, kLeftRelease };
    static constexpr int kCallbackCount = 5;
    // Figure sheets a size, base sheets a size.
    static constexpr int kFigureSheets = 6;
    static constexpr int kBaseSheets = 4;

    explicit CSymbolWindow(const CHexMap* map, int width = 0, int height = 0);
    ~CSymbolWindow() override;

    // Takes the callback over; none empties the slot.
    void SetCallback(Callback slot, std::unique_ptr<CMemberCallback> callback);

    // Sheets of the view. -1 gives the symbol sheet; 0 to 5 a figure sheet in 3D views (the
    // symbol sheet in 2D views); other indexes are clamped.
    const CBitmapSurface* GetSymbolSheet(int index) const;
    const CBitmapSurface* GetBaseSheet(int index) const;
    // A figure sheet of the full (size 0) or half size (1) whatever the view; null for indexes
    // outside.
    const CBitmapSurface* GetFigureSheetOfSize(int size, int index) const;
    const CMaskedBitmap* GetExplosionSprite() const;
    const CMaskedBitmap* GetFireSprite(bool infantry) const;
    const CBitmapSurface* GetBridgeSheet() const;

    // Scrolls so that the hex is centred or kept inside the middle half of the view; with
    // smooth scrolling a column at a time, then a row at a time.
    void ScrollToHex(int column, int row, bool centre);
    // Switches the view around the hot spot, or around the view's middle hex.
    void ChangeViewMode(int mode, bool keepViewCentre);
    // The jump map's choice: the hex under a map point centred and made the hot spot.
    void JumpToPoint(platform::Point mapPoint);
    // Each hex of the list, in list order.
    void RedrawHexList(const CHexList& hexes);
    // The hex, then each neighbour in direction order.
    void RedrawHexAndNeighbours(int column, int row);
    // Each neighbour that lies on the map, in direction order.
    void RedrawNeighbours(int column, int row);
    // Blocks for `ms` milliseconds of the clock (the animations' frame pacing).
    static void BusyWait(int ms);

    CHexLocation GetLastClickedHex() const { return m_lastClicked; }
    bool IsBeepOnError() const { return m_beepOnError; }
    void SetBeepOnError(bool on) { m_beepOnError = on; }
    bool IsSmoothScroll() const { return m_smoothScroll; }
    void SetSmoothScroll(bool on) { m_smoothScroll = on; }
    bool IsFollowMouse() const { return m_followMouse; }
    void SetFollowMouse(bool on) { m_followMouse = on; }
    bool IsButtonDown() const { return m_buttonDown; }

protected:
    bool OnCreate() override;
    void OnLeftDown(const platform::MouseEvent& e) override;
    void OnLeftUp(const platform::MouseEvent& e) override;
    void OnLeftDoubleClick(const platform::MouseEvent& e) override;
    void OnRightDown(const platform::MouseEvent& e) override;
    void OnMouseMove(const platform::MouseEvent& e) override;

private:
    void LoadSymbolSheets();
    // The hex under a client point.
    CHexLocation HexAt(platform::Point client) const;
    void Invoke(Callback slot);
    // 0 for the full-size sheet of a pair, 1 for the half-size one.
    int SizeIndex() const;

    // Symbol sheets by view mode.
    std::array<std::unique_ptr<CBitmapSurface>, 4> m_symbolSheets;
    // Explosion, artillery fire, infantry fire; full size then half size.
    std::array<std::unique_ptr<CMaskedBitmap>, 6> m_sprites;
    std::array<std::array<std::unique_ptr<CBitmapSurface>, kFigureSheets>, 2> m_figureSheets;
    std::array<std::array<std::unique_ptr<CBitmapSurface>, kBaseSheets>, 2> m_baseSheets;
    // Bridge sheets by view mode.
    std::array<std::unique_ptr<CBitmapSurface>, 4> m_bridgeSheets;
    CHexLocation m_lastClicked{0, 0};
    bool m_beepOnError = true;
    bool m_smoothScroll = false;
    bool m_buttonDown = false;
    bool m_followMouse = false;
    std::array<std::unique_ptr<CMemberCallback>, kCallbackCount> m_callbacks;
};
