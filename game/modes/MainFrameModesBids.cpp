#include "game/modes/MainFrameModes.h"

void CMainFrameModes::OnPlaceBid() {}

void CMainFrameModes::OnRespondToBid() {}

bool CMainFrameModes::AskModemSettings(int& localSide, bool& otherFog, int& advantage, int& rules) {
    (void)localSide;
    (void)otherFog;
    (void)advantage;
    (void)rules;
    return false;
}
