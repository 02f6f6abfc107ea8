// The pieces that the rule reports share: counts as text, the count line, the short list of names
// and the redraw list without repeats.
#pragma once

#include <string>

#include "engine/HexLocation.h"
#include "engine/HexMap.h"
#include "engine/Text.h"

// A count as text.
inline CText Num(long long value) {
    return CText(std::to_string(value));
}

// "***** n units <what> out of m units checked *****\n".
inline CText CountLine(int changed, const char* what, int checked) {
    return CText("***** " + std::to_string(changed) + " units " + what + " out of " +
                 std::to_string(checked) + " units checked *****\n");
}

// The report followed by more lines; they start a line of their own also after the short result
// that is shown on the map ("8 Men"), which has no line end.
inline CText JoinReport(const CText& report, const CText& more) {
    CText joined = report;
    if (!joined.IsEmpty() && !more.IsEmpty() && joined.str().back() != '\n') {
        joined += "\n";
    }
    joined += more;
    return joined;
}

// Appends the hex unless the list holds it already.
inline void AddRedraw(CHexList& redraw, CHexLocation hex) {
    if (!redraw.Contains(hex)) {
        redraw.Append(hex);
    }
}

// A list of units for a report: the first eight by name and position, then "and others...".
class CNameList {
public:
    // Counts the unit and lists it while fewer than nine were counted.
    void Add(const CText& name, int column, int row, const char* suffix = "") {
        ++m_count;
        if (m_count <= kListed) {
            m_text += name + FormatHexPosition(column, row) + suffix + "\n";
        } else if (m_count == kListed + 1) {
            m_text += "and others...\n";
        }
    }
    int GetCount() const { return m_count; }
    const CText& GetText() const { return m_text; }

private:
    static constexpr int kListed = 8;
    int m_count = 0;
    CText m_text;
};
