/*
 * Shows the hot-spot hex as text and paints a picture of who controls the side to move over the
 * end of pane 0. SetControlIcon only stores the state and asks for a repaint; OnPaint then turns
 * it into a cell of the borrowed symbol sheet.
 */
#include "game/frame/GameStatusBar.h"

#include <string>

#include "display/surfaces/MaskedBitmap.h"
#include "display/windows/TerrainWindow.h"

bool CGameStatusBar::Create(platform::Window& parent, int id) {
    if (!CreateBar(parent, id)) {
        return false;
    }
    SetPanes({kPositionPaneWidth});
    return true;
}

void CGameStatusBar::SetPosition(int column, int row) {
    SetPaneText(1, "(" + std::to_string(column) + ", " + std::to_string(row) + ")");
}

void CGameStatusBar::SetControlIcon(int state) {
    m_controlState = state;
    Invalidate(false);
}

int CGameStatusBar::IconCell(int state) {
    // The last-minute cell comes before the other for the remote player only in the enum, not on
    // the sheet, so the cell cannot be computed from the state.
    switch (state) {
        case kLocalControl:
            return 102;
        case kLocalLastMinute:
            return 103;
        case kRemoteLastMinute:
            return 105;
        case kRemoteControl:
            return 104;
        default:
            return -1;
    }
}

void CGameStatusBar::OnPaint(platform::DrawContext& dc) {
    // The base paints first, so that the picture lies on top of the pane.
    platform::StatusBar::OnPaint(dc);
    const int cell = IconCell(m_controlState);
    const CMaskedBitmap* sheet =
        m_symbolWindow != nullptr ? m_symbolWindow->GetSymbolMask() : nullptr;
    if (cell < 0 || sheet == nullptr || sheet->IsEmpty()) {
        return;
    }
    const platform::Rect pane = GetPaneRect(0);
    // Flush with the pane's right edge and centred on its height.
    const platform::Rect square = platform::Rect::FromSize(
        pane.right - kIconSize, pane.top + pane.Height() / 2 - kIconSize / 2, kIconSize, kIconSize);
    const int level = dc.Save();
    dc.SetTextColor(platform::kBlack);
    dc.SetBackgroundColor(platform::kWhite);
    // Turns the cell number into a pixel offset: with 10 cells a row, cell 102 would be column 2
    // of row 10.
    sheet->Draw(dc, square,
                {(cell % kSheetCellsPerRow) * kIconSize, (cell / kSheetCellsPerRow) * kIconSize});
    dc.Restore(level);
}
