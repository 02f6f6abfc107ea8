/*
 * Edits one side choice through three radio buttons labelled from the current game's side names.
 * OnInitDialog checks the button for m_side, with side 1 giving 103 + 1 = 104, and ReadControls
 * turns the checked button back into 0, 1 or -1.
 */
#include "scenario_editor/dialogs/SetSourceDialog.h"

#include "engine/GameInfo.h"

namespace {

constexpr int kNoSide = 102;
constexpr int kSide0 = 103;
constexpr int kSide1 = 104;

}  // namespace

CSetSourceDialog::CSetSourceDialog(int column, int row, int side)
    : CReadBackDialog(kTemplateName), m_column(column), m_row(row), m_side(side) {}

bool CSetSourceDialog::OnInitDialog() {
    SetControlText(kSide0, CurrentGame().m_sideNames[0]);
    SetControlText(kSide1, CurrentGame().m_sideNames[1]);
    if (m_side == -1) {
        CheckRadioButton(kNoSide, kSide1, kNoSide);
    } else if (m_side == 0 || m_side == 1) {
        CheckRadioButton(kNoSide, kSide1, kSide0 + m_side);
    }
    CenterOver(GetParent());
    return true;
}

void CSetSourceDialog::ReadControls() {
    m_side = IsButtonChecked(kSide0) ? 0 : IsButtonChecked(kSide1) ? 1 : -1;
}
