/*
 * Reads and writes one situation as text: the name, the description, an indented map line, then
 * the background block. Read starts after the keyword that Write puts first, and the two must keep
 * the same field order.
 */
#include "campaign_editor/Situation.h"

#include <istream>
#include <ostream>

#include "campaign_editor/CampaignText.h"

void CSituation::Clear() {
    m_name = "";
    m_description = "";
}

bool CSituation::Read(std::istream& in) {
    Clear();
    CText map;
    bool read = ReadCampaignWord(in, m_name);
    if (read) {
        SkipBlanks(in, true);
        read = ReadFieldLine(in, m_description) && ReadFieldLine(in, map) &&
               ReadTextBlock(in, m_background, BlockEnd::kBlankLine);
    }
    if (!read) {
        in.setstate(std::ios::failbit);
        return false;
    }
    // Drops the four-space indent Write puts before the map, so that it never becomes part of the
    // map's name.
    m_map = SkipLeadingWhiteSpace(map);
    return true;
}

void CSituation::Write(std::ostream& out) const {
    out << GetKeyword();
    WriteCampaignWord(out, m_name);
    out << ' ' << m_description << '\n';
    out << "    " << m_map << '\n';
    WriteTextBlock(out, m_background);
}

void CSituation::SetDefaults() {
    m_map = "map.bmp";
    m_background = "";
}
