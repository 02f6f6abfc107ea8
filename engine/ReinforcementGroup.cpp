/*
 * Puts the arrival time and chance ahead of the unit data that the base class handles.
 */
#include "engine/ReinforcementGroup.h"

#include <istream>
#include <ostream>

bool CReinforcementGroup::Read(std::istream& in, const COrderOfBattle& oob) {
    // A failed step skips the rest.
    return m_time.Read(in) && (in >> m_probability) && CUnitGroup::Read(in, oob);
}

void CReinforcementGroup::Write(std::ostream& out, const COrderOfBattle& oob) const {
    m_time.Write(out);
    out << ' ' << m_probability << ' ';
    CUnitGroup::Write(out, oob);
}
