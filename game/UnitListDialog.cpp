/*
 * Keeps a parent and ready-made lines for a dialog built on kTemplateName.
 */
#include "game/UnitListDialog.h"

// The lines arrive by value and are moved in, so a caller that passes a temporary pays for no
// copy.
CUnitListDialog::CUnitListDialog(platform::Window* parent, const CStackList& entries,
                                 std::vector<std::string> lines)
    : Dialog(kTemplateName), m_parent(parent), m_lines(std::move(lines)) {
    (void)entries;
}

void CUnitListDialog::RegisterTemplate() {}

std::vector<std::string> CUnitListDialog::DisplayNames(const CStackList&) {
    return {};
}

bool CUnitListDialog::OnInitDialog() {
    return true;
}

std::unique_ptr<platform::Control> CUnitListDialog::MakeControl(
    const platform::ControlTemplate& t) {
    return Dialog::MakeControl(t);
}
