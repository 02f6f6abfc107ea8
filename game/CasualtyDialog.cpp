/*
 * Keeps a parent, a battle and an owned selection callback for a dialog that leaves its commands
 * to the Dialog base.
 */
#include "game/CasualtyDialog.h"

CCasualtyDialog::CCasualtyDialog(platform::Window* parent, const CBattleBase& battle,
                                 std::unique_ptr<CMemberCallback> onSelect)
    : Dialog(kTemplateName), m_parent(parent), m_battle(battle), m_onSelect(std::move(onSelect)) {}

void CCasualtyDialog::RegisterTemplate() {}

// The text is empty whatever the battle and the record hold.
std::string CCasualtyDialog::FormatLine(const CBattleBase&, const CLossRecord&) {
    return {};
}

bool CCasualtyDialog::OnInitDialog() {
    return true;
}

bool CCasualtyDialog::OnCommand(int id, int code) {
    return Dialog::OnCommand(id, code);
}
