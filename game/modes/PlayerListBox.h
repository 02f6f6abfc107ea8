// CPlayerListBox: the players of one side, one owner-drawn row each: the player's number badge,
// then the name, bold for the commander and red for a player done with the phase.
#pragma once

#include "platform/draw/Font.h"
#include "platform/ui/ListBox.h"

class CMaskedBitmap;

// A row's item data is the player's flags (CPlayerRecord::kDone marks a done player). Rows are
// unsorted, in the list's order.
class CPlayerListBox : public platform::ListBox {
public:
    static constexpr int kRowHeight = 14;
    static constexpr int kFontHeight = 14;
    // The "Players" strip: cell n is player n's badge, cell 0 none.
    static constexpr const char* kStripName = "Players";
    static constexpr int kCellWidth = 18;
    static constexpr int kCellHeight = 12;
    static constexpr int kCellCount = 9;
    // The text starts this far right of the row's left edge.
    static constexpr int kTextIndent = 20;

    CPlayerListBox();
    ~CPlayerListBox() override;

    // The strip every player list draws from, read once from the registered bitmap "Players";
    // none while it cannot be read.
    static const CMaskedBitmap* GetStrip();

protected:
    bool OnCreate() override;
    void DrawItem(platform::DrawContext& dc, const platform::ListDrawItem& item) override;

private:
    platform::Font m_normalFont;
    platform::Font m_boldFont;
};
