#include "game/modes/MultiDialog.h"

#include "game/modes/AssignmentTree.h"
#include "game/modes/PlayerListBox.h"
#include "net/PlayerList.h"

void CMultiDialog::RegisterTemplate() {}

CMultiDialog::CMultiDialog(const CBattle& battle, CPlayerList& side0, CPlayerList& side1)
    : platform::Dialog(std::string(kTemplate)), m_battle(battle), m_lists{&side0, &side1} {}

CMultiDialog::~CMultiDialog() {
    Destroy();
}

void CMultiDialog::SetCallbacks(std::unique_ptr<CMemberCallback> showOrganisation,
                                std::unique_ptr<CMemberCallback> assign,
                                std::unique_ptr<CMemberCallback> deassign,
                                std::unique_ptr<CMemberCallback> promote,
                                std::unique_ptr<CMemberCallback> switchSide) {
    m_showOrganisation = std::move(showOrganisation);
    m_assign = std::move(assign);
    m_deassign = std::move(deassign);
    m_promote = std::move(promote);
    m_switch = std::move(switchSide);
}

void CMultiDialog::SetHostState(bool host) {
    m_host = host;
}

void CMultiDialog::SetCommanderState(bool commander) {
    m_commander = commander;
}

void CMultiDialog::RefreshTrees() {}

void CMultiDialog::RefreshPlayers() {}

void CMultiDialog::AddPlayer(const CPlayerRecord&, int) {}

void CMultiDialog::MarkOrganisations(const CPlayerRecord&, int, int) {}

void CMultiDialog::UnmarkOrganisations(const CUnitList&, int) {}

void CMultiDialog::RemovePlayer(const CPlayerRecord&, int, int) {}

void CMultiDialog::RefreshFlags() {}

void CMultiDialog::UpdateRow(int, int) {}

bool CMultiDialog::OnInitDialog() {
    return platform::Dialog::OnInitDialog();
}

bool CMultiDialog::OnCommand(int id, int code) {
    return platform::Dialog::OnCommand(id, code);
}

std::unique_ptr<platform::Control> CMultiDialog::MakeControl(const platform::ControlTemplate& t) {
    return platform::Dialog::MakeControl(t);
}

void CMultiDialog::OnDestroy() {
    platform::Dialog::OnDestroy();
}
