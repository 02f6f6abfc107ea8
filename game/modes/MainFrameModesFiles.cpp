#include "game/modes/MainFrameModes.h"

bool CMainFrameModes::WritePbemBattle(std::ostream& out) {
    (void)out;
    return false;
}

bool CMainFrameModes::ReadPbemBattle(std::istream& in) {
    (void)in;
    return false;
}

bool CMainFrameModes::LoadPbemBattleState(bool restartLog, bool showUnits) {
    (void)restartLog;
    (void)showUnits;
    return false;
}

void CMainFrameModes::ResetExchange() {}
