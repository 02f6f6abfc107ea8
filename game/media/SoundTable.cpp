#include "game/media/SoundTable.h"

#include <fstream>
#include <locale>

CSoundTable::CSoundTable() {
    m_counts.fill(1);
}

CSoundTable::CSoundTable(const std::string& fileName) : CSoundTable() {
    std::ifstream in(fileName);
    if (!in) {
        return;
    }
    in.imbue(std::locale::classic());
    // A failed extraction would write 0 into its target; each count is taken only once read.
    for (int& count : m_counts) {
        int value = 0;
        if (!(in >> value)) {
            return;
        }
        count = value;
    }
}

int CSoundTable::GetCount(char letter) const {
    if (letter < 'A' || letter > 'Z') {
        return 0;
    }
    return m_counts[static_cast<std::size_t>(letter - 'A')];
}
