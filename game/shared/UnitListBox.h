// CUnitListBox: a list of units, each line a 32 x 32 icon from the map's symbol sheet, overlays
// for disrupted units and units without leaders, and the unit's name.
#pragma once

#include "engine/StackEntry.h"
#include "platform/draw/Font.h"
#include "platform/ui/ListBox.h"

class CMaskedBitmap;

// The base shows no units: subclasses say which entry each line shows. Lines are 14 pixels high
// and clipped, so the middle band of each cell shows.
class CUnitListBox : public platform::ListBox {
public:
    static constexpr int kLineHeight = 14;
    static constexpr int kCellSize = 32;
    static constexpr int kCellsPerRow = 12;
    static constexpr int kDisruptedCell = 100;
    static constexpr int kNoLeadersCell = 99;
    static constexpr int kShipCell = 42;

    CUnitListBox();

    // The large 2D symbol sheet every list draws from (not owned; none draws no icons). The
    // frames set it from the map window's sheet; tests set and reset it.
    static void SetSymbolSheet(const CMaskedBitmap* sheet);
    static const CMaskedBitmap* GetSymbolSheet();

    // The entry shown on a line (-1: the last line), or none; the base has none.
    virtual const CStackEntry* GetEntry(int index) const;
    // The line's name is drawn in grey; the base answers false.
    virtual bool IsGreyed(int index) const;
    // A gun on the line is drawn with the ship cell; the base answers true.
    virtual bool GunsAtSea(int index) const;

    // Flips between pictures by kind and formation and the map's symbols by facing.
    void ToggleIcons();
    // Pictures by kind and formation (true) or the map's symbols by facing (false).
    void SetGraphicalIcons(bool graphical);
    bool HasGraphicalIcons() const { return m_graphicalIcons; }

    // The sheet cell of the entry's kind icon.
    static int KindCell(const CStackEntry& entry, bool graphicalIcons, bool gunsAtSea);

protected:
    // Entry `index` of a list from its first (-1: the last), or none past its end.
    static const CStackEntry* NthEntry(const CStackList& entries, int index);

    void DrawItem(platform::DrawContext& dc, const platform::ListDrawItem& item) override;
    bool OnCreate() override;

private:
    void DrawCell(platform::DrawContext& dc, int cell, platform::Point at) const;

    platform::Font m_font;
    bool m_graphicalIcons = true;
    platform::Color m_greyText;
};
