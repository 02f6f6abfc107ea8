/*
 * Reads and writes a gun as one line of text; Write begins with the letter G, which Read does not
 * take, so the caller must have consumed it.
 */
#include "engine/Gun.h"

#include <istream>
#include <ostream>

bool CGun::Read(std::istream& in, COobNodeFactory&) {
    return (in >> m_strength >> m_quality >> m_weapon >> m_number >> m_picture) && ReadName(in);
}

bool CGun::Write(std::ostream& out, int indent) const {
    WriteIndent(out, indent);
    out << "G " << m_strength << ' ' << m_quality << ' ' << m_weapon << ' ' << m_number << ' '
        << m_picture;
    WriteName(out);
    return out.good();
}
