#include "game/modes/MainFrameModes.h"

void CMainFrameModes::SetLocalSide(int side) {
    m_localSide = side;
}

void CMainFrameModes::ResetPlayers() {}

void CMainFrameModes::AddPlayer(const CText& name, int side, std::uint32_t id) {
    (void)name;
    (void)side;
    (void)id;
}

void CMainFrameModes::RemovePlayer(std::uint32_t id) {
    (void)id;
}

void CMainFrameModes::SendPlayerListsTo(std::uint32_t id) {
    (void)id;
}

void CMainFrameModes::SwapPlayerLists() {}

bool CMainFrameModes::IsLocalCommander(int side) const {
    (void)side;
    return false;
}

void CMainFrameModes::ResetSideAssignments(int side) {
    (void)side;
}

std::int64_t CMainFrameModes::GetCommandingPlayer(const COobNode* organisation) const {
    (void)organisation;
    return -1;
}

bool CMainFrameModes::IsEntryOwned(const CStackEntry& entry) const {
    (void)entry;
    return false;
}

bool CMainFrameModes::AreSelectedUnitsOwned(std::span<const int> positions, int column,
                                            int row) const {
    return true;
}

bool CMainFrameModes::HexHasOwnUnit(int column, int row) const {
    return true;
}

void CMainFrameModes::CollectPlayerUnits(CUnitList& own, CUnitList& others) const {
    (void)own;
    (void)others;
}

void CMainFrameModes::ShowPlayerUnits() {}

void CMainFrameModes::SendPlayerReady() {}

void CMainFrameModes::MarkPlayerReady(std::uint32_t id, int side) {
    (void)id;
    (void)side;
}

void CMainFrameModes::ApplyAssignments(std::uint32_t id, int side, const CUnitList& organisations) {
    (void)id;
    (void)side;
    (void)organisations;
}

void CMainFrameModes::PromoteToCommander(int position, int side) {
    (void)position;
    (void)side;
}

void CMainFrameModes::ApplySideChange(int side, std::uint32_t id, const CText& name) {
    (void)side;
    (void)id;
    (void)name;
}

void CMainFrameModes::ApplyTimer(int minutes) {
    (void)minutes;
}

void CMainFrameModes::OnMultiShowOrganisation() {}

void CMainFrameModes::OnMultiAssign() {}

void CMainFrameModes::OnMultiDeassign() {}

void CMainFrameModes::OnMultiPromote() {}

void CMainFrameModes::OnMultiSwitch() {}

void CMainFrameModes::OnSetMultiPlayerTimer() {}

void CMainFrameModes::UpdateTurnTimer() {}

void CMainFrameModes::OnTurnTimer() {}

void CMainFrameModes::SendChat() {}

bool CMainFrameModes::OnBattleLoaded() {
    return CMainFrameSettings::OnBattleLoaded();
}

bool CMainFrameModes::AdvancePhase(bool local) {
    return CMainFrameSettings::AdvancePhase(local);
}
