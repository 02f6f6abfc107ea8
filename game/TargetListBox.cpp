/*
 * Gives no entry for any index and answers false about each.
 */
#include "game/TargetListBox.h"

const CStackEntry* CTargetListBox::GetEntry(int) const {
    return nullptr;
}

bool CTargetListBox::IsGreyed(int) const {
    return false;
}

bool CTargetListBox::GunsAtSea(int) const {
    return false;
}
