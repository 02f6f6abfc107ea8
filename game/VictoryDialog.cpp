/*
 * Keeps the parent and the battle for a dialog built on kTemplateName; its total is 0 and its
 * outcome text empty.
 */
#include "game/VictoryDialog.h"

CVictoryDialog::CVictoryDialog(platform::Window* parent, const CBattlePhases& battle)
    : Dialog(kTemplateName), m_parent(parent), m_battle(battle) {}

void CVictoryDialog::RegisterTemplate() {}

int CVictoryDialog::GetTotalPoints(const CBattlePhases&, int) {
    return 0;
}

std::string CVictoryDialog::GetOutcomeText(const std::string&, int) {
    return {};
}

bool CVictoryDialog::OnInitDialog() {
    return true;
}
