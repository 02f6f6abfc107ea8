/*
 * Reads and writes a supply wagon's fields in matching order; Read expects the leading S to be
 * consumed already.
 */
#include "engine/SupplyWagon.h"

#include <istream>
#include <ostream>

#include "engine/ReadNumber.h"

bool CSupplyWagon::Read(std::istream& in, COobNodeFactory&) {
    return ReadNumbers(in, m_wagons, m_number) && ReadName(in);
}

bool CSupplyWagon::Write(std::ostream& out, int indent) const {
    WriteIndent(out, indent);
    out << "S " << m_wagons << ' ' << m_number;
    WriteName(out);
    return out.good();
}
