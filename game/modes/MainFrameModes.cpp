#include "game/modes/MainFrameModes.h"

CMainFrameModes::CMainFrameModes(bool campaign, int campaignSide)
    : CMainFrameSettings(campaign, campaignSide) {}

void CMainFrameModes::OnNewKey() {}

bool CMainFrameModes::IsLocalControl() const {
    return true;
}

bool CMainFrameModes::IsLocalCommanderInControl() const {
    return true;
}

bool CMainFrameModes::AreSelectedUnitsOwned(std::span<const int> positions, int column,
                                            int row) const {
    (void)positions, (void)column, (void)row;
    return true;
}

bool CMainFrameModes::HexHasOwnUnit(int column, int row) const {
    (void)column, (void)row;
    return true;
}

void CMainFrameModes::SetModified(bool modified) {
    CMainFrameSettings::SetModified(modified);
}

bool CMainFrameModes::LeaveSpecialMode() {
    return SaveModified();
}

bool CMainFrameModes::AskModemSettings(int& localSide, bool& otherFog, int& advantage, int& rules) {
    (void)localSide, (void)otherFog, (void)advantage, (void)rules;
    return false;
}

bool CMainFrameModes::WritePbemBattle(std::ostream& out) {
    (void)out;
    return false;
}

bool CMainFrameModes::ReadPbemBattle(std::istream& in) {
    (void)in;
    return false;
}

bool CMainFrameModes::WriteEncryptedBattle(std::ostream& out) {
    (void)out;
    return false;
}

bool CMainFrameModes::ReadEncryptedBattle(std::istream& in) {
    (void)in;
    return false;
}

bool CMainFrameModes::LoadPbemBattleState(bool restartLog, bool showUnits) {
    (void)restartLog, (void)showUnits;
    return false;
}

bool CMainFrameModes::OnCommand(int id, int code) {
    return CMainFrameSettings::OnCommand(id, code);
}

bool CMainFrameModes::OnUpdateCommand(platform::CommandState& state) {
    return CMainFrameSettings::OnUpdateCommand(state);
}

bool CMainFrameModes::OnCreate() {
    return CMainFrameSettings::OnCreate();
}
