// CAIScript: a named list of timed orders for the computer opponent.
#pragma once

#include <iosfwd>

#include "engine/AIScriptEntry.h"
#include "engine/LinkedList.h"
#include "engine/Text.h"

class CHexMap;
class COrderOfBattle;

class CAIScript {
public:
    CAIScript() = default;
    explicit CAIScript(const CText& name) : m_name(name) {}

    // The entry count, the name (rest of the line), then the entries, one a line: path, time,
    // hex, type. An entry whose path names nothing is dropped. A time out of the calendar, a hex
    // neither on `map` nor (-1, -1) or a type outside 0 to 4 fails the read; so does a count of
    // entries that the stream does not hold.
    [[nodiscard]] bool Read(std::istream& in, const COrderOfBattle& oob, const CHexMap& map);
    // The count, a blank and the name, then one line per entry with its hex less the origin.
    void Write(std::ostream& out, const COrderOfBattle& oob, int columnOrigin, int rowOrigin) const;

    // The default name of the script at 1-based position `number`: "AI Script #n".
    static CText DefaultName(int number);

    CText m_name;
    CLinkedList<CAIScriptEntry> m_entries;
};
