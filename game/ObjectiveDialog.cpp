#include "game/ObjectiveDialog.h"

CObjectiveDialog::CObjectiveDialog(platform::Window* parent, const CBattleBase& battle,
                                   std::unique_ptr<CMemberCallback> onSelect)
    : CHexListDialog(kTemplateName, parent, std::move(onSelect)), m_battle(battle) {}

void CObjectiveDialog::RegisterTemplate() {}

std::vector<CHexLine> CObjectiveDialog::BuildObjectiveLines(const CBattleBase&) {
    return {};
}

std::vector<CHexLine> CObjectiveDialog::BuildLines() const {
    return BuildObjectiveLines(m_battle);
}
