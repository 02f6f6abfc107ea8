/*
 * Sets every stored count to 1, whichever constructor is used.
 */
#include "game/SoundTable.h"

CSoundTable::CSoundTable() {
    m_counts.fill(1);
}

CSoundTable::CSoundTable(const std::string&) : CSoundTable() {}

int CSoundTable::GetCount(char) const {
    return 0;
}
