/*
 * Holds a set of indices and the hex they belong to, for a dialog built on kTemplateName.
 */
#include "game/SelectionDialog.h"

#include "game/HexStackListBox.h"

CSelectionDialog::CSelectionDialog(platform::Window* parent, const CBattleZoneOfControl& battle)
    : Dialog(kTemplateName), m_parent(parent), m_battle(battle) {}

CSelectionDialog::~CSelectionDialog() = default;

void CSelectionDialog::RegisterTemplate() {}

std::string CSelectionDialog::FormatLine(const CBattleZoneOfControl&, const CStackEntry&,
                                         CHexLocation) {
    return {};
}

// Replaces the indices and the hex together, so old indices are not left beside a new hex.
void CSelectionDialog::SetSelection(const std::vector<int>& indices, CHexLocation hex) {
    m_selection = indices;
    m_hex = hex;
}

bool CSelectionDialog::OnInitDialog() {
    return true;
}

void CSelectionDialog::OnDestroy() {}

// Leaves the choice of control to Dialog and passes ownership of the result to the caller.
std::unique_ptr<platform::Control> CSelectionDialog::MakeControl(
    const platform::ControlTemplate& t) {
    return Dialog::MakeControl(t);
}

int CSelectionDialog::StackSize() const {
    return 0;
}
