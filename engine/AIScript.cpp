/*
 * Loads and saves a script as text: a header line with the entry count and the name, then one line
 * per order. Reading turns each order's path into a node pointer through the order of battle and
 * writing turns it back into a path, so the order of battle has to be loaded before either. Read
 * fills the script in place, so a failed read leaves the new name and the entries accepted up to
 * then.
 */
#include "engine/AIScript.h"

#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

#include "engine/HexMap.h"
#include "engine/OrderOfBattle.h"

namespace {

// Paths are read as words of at most this many characters.
constexpr std::size_t kMaxPathLength = 255;

}  // namespace

CText CAIScript::DefaultName(int number) {
    std::ostringstream name;
    name << "AI Script #" << number;
    return CText(name);
}

bool CAIScript::Read(std::istream& in, const COrderOfBattle& oob, const CHexMap& map) {
    int count = 0;
    if (!(in >> count)) {
        return false;
    }
    // Skips just the one blank that Write puts after the count; further blanks are left for the
    // name.
    if (in.peek() == ' ') {
        in.get();
    }
    m_name.ReadLine(in);
    m_entries.RemoveAll();
    for (int i = 0; i < count; ++i) {
        std::string path;
        auto entry = std::make_unique<CAIScriptEntry>();
        if (!ReadWord(in, path, kMaxPathLength) || !entry->m_time.Read(in) ||
            !entry->m_hex.Read(in) || !(in >> entry->m_type)) {
            return false;
        }
        // Drops what is left of the line, so that the next path is read from the start of its own
        // line.
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        if ((!map.IsOnMap(entry->m_hex) && !entry->m_hex.IsNone()) ||
            entry->m_type < kDefendExtreme || entry->m_type > kAttackExtreme) {
            // The numbers themselves were read without error, so the stream is failed by hand for
            // callers that test only the stream.
            in.setstate(std::ios::failbit);
            return false;
        }
        entry->m_node = oob.FindByPath(CText(path));
        // The whole line has been consumed by now, so dropping an entry keeps the reading in step;
        // the list may end up shorter than `count`.
        if (entry->m_node) {
            m_entries.Append(std::move(entry));
        }
    }
    return true;
}

void CAIScript::Write(std::ostream& out, const COrderOfBattle& oob, int columnOrigin,
                      int rowOrigin) const {
    out << m_entries.GetCount() << ' ';
    // A line end inside the name would break every line after it.
    for (char c : m_name.str()) {
        out << ((c == '\n' || c == '\r') ? ' ' : c);
    }
    out << '\n';
    for (const CAIScriptEntry& entry : m_entries) {
        CHexLocation hex = entry.m_hex;
        // The "no hex" mark must not be shifted: with an origin of 10, 5 it would be written as
        // -11 -6, which Read refuses.
        if (!hex.IsNone()) {
            hex.m_column -= columnOrigin;
            hex.m_row -= rowOrigin;
        }
        out << oob.GetPath(entry.m_node) << ' ';
        entry.m_time.Write(out);
        out << ' ' << hex.m_column << ' ' << hex.m_row << ' ' << entry.m_type << '\n';
    }
}
