#include "game/modes/MainFrameModes.h"

bool CMainFrameModes::WriteEncryptedBattle(std::ostream& out) {
    (void)out;
    return false;
}

bool CMainFrameModes::ReadEncryptedBattle(std::istream& in) {
    (void)in;
    return false;
}
