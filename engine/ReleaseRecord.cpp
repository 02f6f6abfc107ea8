/*
 * Stores a release's node as a path and looks it up again in the order of battle on reading.
 */
#include "engine/ReleaseRecord.h"

#include <istream>
#include <ostream>

#include "engine/OrderOfBattle.h"

bool CReleaseRecord::Read(std::istream& in, const COrderOfBattle& oob) {
    CText path;
    if (!m_time.Read(in) || !(in >> m_probability >> path)) {
        return false;
    }
    m_node = oob.FindByPath(path);
    if (!m_node) {
        // Fails the stream too, so that later extractions from it stop as well.
        in.setstate(std::ios::failbit);
        return false;
    }
    return true;
}

void CReleaseRecord::Write(std::ostream& out, const COrderOfBattle& oob) const {
    m_time.Write(out);
    out << ' ' << m_probability << ' ' << oob.GetPath(m_node) << '\n';
}
