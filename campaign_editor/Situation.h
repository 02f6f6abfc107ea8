// CSituation: one situation of a campaign, the base of the terminal and the branch kinds.
#pragma once

#include <iosfwd>

#include "engine/LinkedList.h"
#include "engine/Text.h"

class CSituation : public CListLinks<CSituation> {
public:
    CSituation() = default;
    CSituation(const CSituation&) = delete;
    CSituation& operator=(const CSituation&) = delete;
    virtual ~CSituation() = default;

    // Empties the name and the description (a branch also its choices and outcomes).
    virtual void Clear();
    // True for a situation that ends a path.
    virtual bool IsTerminal() const { return false; }
    // Reads the situation after its keyword; false (and the stream fails) when it cannot be read.
    [[nodiscard]] virtual bool Read(std::istream& in);
    // Writes the keyword and the situation.
    virtual void Write(std::ostream& out) const;
    // Gives the situation the values of a new one of its kind.
    virtual void SetDefaults();

    // "Terminal: " or "Branch: ", the keyword a situation is written with.
    const char* GetKeyword() const { return IsTerminal() ? "Terminal: " : "Branch: "; }

    CText m_name;
    CText m_description;
    CText m_map;
    CText m_background;
};
