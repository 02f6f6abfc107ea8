/*
 * Stores the parent, the battle and a title number for each side, for a dialog built on
 * kTemplateName; its line builders return empty results.
 */
#include "game/StrengthDialog.h"

CStrengthDialog::CStrengthDialog(platform::Window* parent, CBattleBase& battle, int side0Title,
                                 int side1Title)
    : Dialog(kTemplateName),
      m_parent(parent),
      m_battle(battle),
      m_side0Title(side0Title),
      m_side1Title(side1Title) {}

void CStrengthDialog::RegisterTemplate(int, int) {}

std::string CStrengthDialog::FormatLine(const CStrengthTally&) {
    return {};
}

std::vector<std::string> CStrengthDialog::BuildLines(CBattleBase&, int) {
    return {};
}

bool CStrengthDialog::OnInitDialog() {
    return true;
}
