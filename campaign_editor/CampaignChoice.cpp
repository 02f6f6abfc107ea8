/*
 * Stores a side's choice as a name, an indented map line and a description block; reading removes
 * the map's indent and expects the caller to have consumed the side word already.
 */
#include "campaign_editor/CampaignChoice.h"

#include <istream>
#include <ostream>

#include "campaign_editor/CampaignText.h"

CCampaignChoice::CCampaignChoice() : m_name("Default choice"), m_map("map.bmp") {}

bool CCampaignChoice::Read(std::istream& in) {
    SkipBlanks(in, true);
    CText map;
    if (!ReadFieldLine(in, m_name) || !ReadFieldLine(in, map)) {
        return false;
    }
    m_map = SkipLeadingWhiteSpace(map);
    return ReadTextBlock(in, m_description, BlockEnd::kEmptyLine);
}

void CCampaignChoice::Write(std::ostream& out, const char* sideWord) const {
    out << sideWord << m_name << '\n';
    out << "    " << m_map << '\n';
    WriteTextBlock(out, m_description);
}
