// CCounterWindow: the units of the 3D views as figures on bases, the hot spot's selected
// units, and the armies on the whole-map thumbnail.
#pragma once

#include <array>
#include <span>
#include <string>

#include "display/windows/HighlightWindow.h"
#include "engine/HexDirection.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Geometry.h"

class CBitmapSurface;
class CStackEntry;

// A picture of the 3D views: a sheet (a figure sheet 0 to 5, a base sheet 0 to 3, or the
// symbol sheet) and a cell on it, drawn at a size with the sheet's cells laid out `perRow` a
// row. No sheet means nothing is drawn.
struct CFigureCell {
    // -1 the view's symbol sheet, 0 and up a figure or base sheet; kNoSheet none.
    static constexpr int kNoSheet = -2;
    static constexpr int kSymbolSheet = -1;

    int m_sheet = kNoSheet;
    int m_cell = 0;
    int m_perRow = 6;
    platform::Size m_size{0, 0};
    // A base's corner shifts for the view (subtracted from the centred corner); 0 for figures.
    int m_dx = 0;
    int m_dy = 0;

    bool IsNone() const { return m_sheet == kNoSheet; }
};

// Stack positions 0 to 7 (from the top) of the hot-spot hex can be selected; the selection is
// cleared whenever the hot spot moves without one.
class CCounterWindow : public CHighlightWindow {
public:
    static constexpr int kSelectableUnits = 8;

    explicit CCounterWindow(const CBattle* battle, int width = 0, int height = 0);
    ~CCounterWindow() override;

    // Clears the selection and selects every position below 8 (0-based from the top); in a 3D
    // view with bases shown the hot-spot hex is redrawn.
    void SetSelectedUnits(std::span<const int> positions);
    void ClearSelectedUnits();
    // The hex is the hot spot and the position is selected.
    bool IsSelected(int position, int column, int row) const;

    // Clears the selection, then moves and redraws the hot spot.
    void MoveHotSpot(int column, int row) override;
    // Clears the selection and stores the hot spot without drawing.
    void SetHotSpotQuiet(int column, int row);
    // Selects, then moves and redraws the hot spot.
    void MoveHotSpotSelecting(int column, int row, std::span<const int> positions);
    // Selects and stores the hot spot without drawing.
    void SetHotSpotSelectingQuiet(int column, int row, std::span<const int> positions);

    // The thumbnail with a marker on every hex of units (blue side 0, red side 1) and, with
    // objectives shown, a yellow one on every held objective.
    void DrawOverview(platform::DrawContext& dc, int width, int height) override;
    // 3D views: rows in order, odd columns before even ones; 2D views: the base's body.
    void DrawCounters(int firstColumn, int firstRow, int columnCount, int rowCount) override;

    // Writes the visible part of the composed picture as a 24-bit bitmap file (through a
    // temporary file); false, with any old file kept, when it cannot be written.
    bool SaveSnapshot(const std::string& path);

    // The last row of figure sheet 2 (the routed infantry), read when the window is created.
    int GetRoutedRow() const { return m_routedRow; }

protected:
    bool OnCreate() override;

    // One 3D hex: bridge, casualty marks, bases and figures (or the stand-ins), markers.
    void Draw3DHexContents(int column, int row, HexUnits units);
    // The base and the figure of an entry at its slot point; `selected` picks the base cell.
    CFigureCell GetBaseCell(const CStackEntry& entry, bool selected, bool highlighted,
                            bool openWater) const;
    CFigureCell GetFigureCell(const CStackEntry& entry, bool openWater) const;
    // A Water hex that is not frozen and has neither a bridge nor a road across it.
    bool IsOpenWater(int column, int row) const;
    // The casualty symbols of a hex, in drawing order; answers their count.
    int GetCasualtySymbols(int column, int row, std::array<int, 4>& symbols) const;

    // The lowest entry of each kind at each counter position, with its stack position.
    struct Slot {
        const CStackEntry* m_entry = nullptr;
        int m_position = 0;
    };
    struct Slots {
        std::array<Slot, 6> m_units{};
        std::array<Slot, 6> m_leaders{};
    };

    void FillSlots(int column, int row, Slots& slots) const;
    // Before the front slots: a clip that keeps them behind the higher hexes in front, when a
    // front slot or breastwork is used; answers whether it pushed one.
    bool PushFrontClip(int column, int row, const Slots& slots);

private:
    // The selection's flags alone, without drawing.
    void StoreSelection(std::span<const int> positions);
    void DrawBases(int column, int row, const Slots& slots, bool openWater);
    void DrawFigures(int column, int row, const Slots& slots, bool openWater);
    void DrawBase(const Slot& slot, platform::Point anchor, int column, int row, bool openWater);
    void DrawFigure(const Slot& slot, platform::Point anchor, bool openWater);
    // The breastwork symbol of one side, at its ring point, when the hex has it.
    void DrawBreastwork(int column, int row, CHexDirection side);
    void DrawBreastworks3D(int column, int row);
    const CBitmapSurface* GetFigureSheet(int sheet) const;
    void DrawPicture(const CFigureCell& cell, platform::Point topLeft, bool base);
    void DrawOverviewMarker(platform::DrawContext& dc, platform::Point at, platform::Size size,
                            bool outlined, platform::Color colour);

    std::array<int, kSelectableUnits> m_selected{};
    int m_routedRow = 0;
};
