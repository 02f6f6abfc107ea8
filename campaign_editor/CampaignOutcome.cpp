#include "campaign_editor/CampaignOutcome.h"

#include <charconv>
#include <istream>
#include <limits>
#include <ostream>
#include <string>

#include "campaign_editor/CampaignText.h"
#include "campaign_editor/Situation.h"

namespace {

// The longest scenario name the file holds.
constexpr std::size_t kScenarioNameLimit = 256;

// Reads the characters up to "/" or the line end (consumed, not kept; a CR before the line end
// is dropped). False at the end of the file or when the name is longer than the file holds.
bool ReadScenarioName(std::istream& in, CText& name) {
    std::string characters;
    for (;;) {
        const int c = in.get();
        if (c == std::char_traits<char>::eof()) {
            return false;
        }
        if (c == '/' || c == '\n') {
            if (c == '\n' && !characters.empty() && characters.back() == '\r') {
                characters.pop_back();
            }
            break;
        }
        characters += static_cast<char>(c);
        // One more than the limit: room for the CR that a line end may follow.
        if (characters.size() > kScenarioNameLimit + 1) {
            return false;
        }
    }
    if (characters.size() > kScenarioNameLimit) {
        return false;
    }
    name = CText(characters);
    return true;
}

// Reads a decimal 32-bit integer as one word; anything else, or a value out of range, fails.
bool ReadPayoff(std::istream& in, std::int32_t& payoff) {
    std::string word;
    if (!ReadWord(in, word)) {
        return false;
    }
    const char* last = word.data() + word.size();
    const auto [end, error] = std::from_chars(word.data(), last, payoff);
    return error == std::errc() && end == last;
}

}  // namespace

CCampaignOutcome::CCampaignOutcome(CSituation* owner) : m_scenario("scenario.scn") {
    for (CSituation*& target : m_targets) {
        target = owner;
    }
}

bool CCampaignOutcome::Read(std::istream& in) {
    if (!ReadScenarioName(in, m_scenario) || !ReadPayoff(in, m_payoff)) {
        return false;
    }
    for (CText& name : m_targetNames) {
        if (!ReadCampaignWord(in, name)) {
            return false;
        }
    }
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    for (CText& description : m_descriptions) {
        if (!ReadTextBlock(in, description, BlockEnd::kEmptyLine)) {
            return false;
        }
    }
    return true;
}

void CCampaignOutcome::Write(std::ostream& out) const {
    out << m_scenario << "/ " << std::to_string(m_payoff);
    for (int result = 0; result < kBattleResultCount; ++result) {
        out << ' ';
        WriteCampaignWord(out, GetTargetName(result));
    }
    out << '\n';
    for (const CText& description : m_descriptions) {
        WriteTextBlock(out, description);
    }
}

const CText& CCampaignOutcome::GetTargetName(int result) const {
    const CSituation* target = m_targets[result];
    return target ? target->m_name : m_targetNames[result];
}
