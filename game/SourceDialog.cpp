#include "game/SourceDialog.h"

CSourceDialog::CSourceDialog(platform::Window* parent, const CBattleBase& battle,
                             std::unique_ptr<CMemberCallback> onSelect)
    : CHexListDialog(kTemplateName, parent, std::move(onSelect)), m_battle(battle) {}

void CSourceDialog::RegisterTemplate() {}

std::vector<CHexLine> CSourceDialog::BuildSourceLines(const CBattleBase&) {
    return {};
}

std::vector<CHexLine> CSourceDialog::BuildLines() const {
    return BuildSourceLines(m_battle);
}
