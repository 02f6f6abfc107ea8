/*
 * Edits an owner and a value through three radio buttons and a number field. The constructor's
 * values go into the controls in OnInitDialog, and ReadControls writes the result back into the
 * same public members, where the caller finds it.
 */
#include "scenario_editor/dialogs/SetObjDialog.h"

#include <string>

#include "engine/GameInfo.h"
#include "scenario_editor/dialogs/HeaderDialog.h"

namespace {

constexpr int kNoSide = 102;
constexpr int kSide0 = 103;
constexpr int kSide1 = 104;
constexpr int kValueEdit = 105;
constexpr int kValueCharacters = 9;

}  // namespace

CSetObjDialog::CSetObjDialog(int column, int row, int owner, int value)
    : CReadBackDialog(kTemplateName),
      m_column(column),
      m_row(row),
      m_owner(owner),
      m_value(value) {}

bool CSetObjDialog::OnInitDialog() {
    SetControlText(kSide0, CurrentGame().m_sideNames[0]);
    SetControlText(kSide1, CurrentGame().m_sideNames[1]);
    if (m_owner == -1) {
        CheckRadioButton(kNoSide, kSide1, kNoSide);
    } else if (m_owner == 0 || m_owner == 1) {
        CheckRadioButton(kNoSide, kSide1, kSide0 + m_owner);
    }
    SetControlText(kValueEdit, std::to_string(m_value));
    CenterOver(GetParent());
    return true;
}

void CSetObjDialog::ReadControls() {
    m_owner = IsButtonChecked(kSide0) ? 0 : IsButtonChecked(kSide1) ? 1 : -1;
    m_value = 0;
    if (m_owner != -1) {
        m_value = ParseEditNumber(GetControlText(kValueEdit), kValueCharacters);
    }
    // Owner and value are cleared together: side 1 with value 0 becomes owner -1, while a negative
    // value keeps its owner.
    if (m_value == 0) {
        m_owner = -1;
    }
}
