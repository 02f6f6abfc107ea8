/*
 * Gives the same answer for every index: a null entry or line, and false for both flags.
 */
#include "game/ArtilleryListBox.h"

const CStackEntry* CArtilleryListBox::GetEntry(int) const {
    return nullptr;
}

bool CArtilleryListBox::IsGreyed(int) const {
    return false;
}

bool CArtilleryListBox::GunsAtSea(int) const {
    return false;
}

const CArtEntry* CArtilleryListBox::Line(int) const {
    return nullptr;
}
