// CCampaignChoice: one choice of one side in a branch situation.
#pragma once

#include <iosfwd>

#include "engine/LinkedList.h"
#include "engine/Text.h"

class CCampaignChoice : public CListLinks<CCampaignChoice> {
public:
    // A new choice: "Default choice", map "map.bmp", no description.
    CCampaignChoice();

    // Reads the choice that follows its side word: the rest of the line is the name, the next
    // line the map, then the description block. False when a line is too long or missing.
    [[nodiscard]] bool Read(std::istream& in);
    // Writes the side word (with its colon and blank), the name, the map and the description.
    void Write(std::ostream& out, const char* sideWord) const;

    CText m_name;
    CText m_map;
    CText m_description;
};
