/*
 * Reads and writes one loss as a stack entry followed by four numbers, checking the hex and the
 * fate against the map and the enumeration.
 */
#include "engine/LossRecord.h"

#include <istream>
#include <ostream>

#include "engine/HexMap.h"

bool CLossRecord::Read(std::istream& in, const COrderOfBattle& oob, const CHexMap& map,
                       bool exactPath) {
    CStackEntry entry;
    CHexLocation hex;
    int fate = 0;
    int flag = 0;
    if (!entry.Read(in, oob, exactPath) || !hex.Read(in) || !(in >> fate >> flag)) {
        return false;
    }
    // The display jumps to the hex of a loss: it must be one the map has.
    if ((!map.IsOnMap(hex) && !hex.IsNone()) || fate < kKilled || fate > kCaptured) {
        // Marks the stream failed, so that out-of-range values look to the caller like unparsable
        // ones.
        in.setstate(std::ios::failbit);
        return false;
    }
    // Members are assigned only after every check, so a failed read leaves the record as it was.
    m_entry = entry;
    m_hex = hex;
    m_fate = fate;
    m_flag = flag != 0;
    return true;
}

void CLossRecord::Write(std::ostream& out, const COrderOfBattle& oob) const {
    m_entry.Write(out, oob);
    out << ' ' << m_hex.m_column << ' ' << m_hex.m_row << ' ' << m_fate << ' ' << (m_flag ? 1 : 0);
}
