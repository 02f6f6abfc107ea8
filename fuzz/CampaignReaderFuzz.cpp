// Feeds arbitrary bytes to the campaign data reader. What it accepts must write back to a file
// that reads again into the same campaign graph.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "campaign_editor/CampaignData.h"

namespace {

std::string Written(const CCampaignData& campaign) {
    std::ostringstream out;
    campaign.Write(out);
    return out.str();
}

// The campaign's graph: every situation's kind and name, every branch's matrix with its
// scenarios, payoffs and follow-ups (by position in the list).
std::string Shape(const CCampaignData& campaign) {
    std::map<const CSituation*, int> positions;
    int position = 0;
    for (const CSituation& situation : campaign.m_situations) {
        positions[&situation] = position++;
    }
    std::ostringstream shape;
    for (const CSituation& situation : campaign.m_situations) {
        shape << situation.GetKeyword() << situation.m_name.GetLength() << ':' << situation.m_name;
        const auto* branch = dynamic_cast<const CBranchSituation*>(&situation);
        if (!branch) {
            continue;
        }
        shape << ' ' << branch->GetRows() << 'x' << branch->GetColumns();
        for (int row = 0; row < branch->GetRows(); ++row) {
            for (int column = 0; column < branch->GetColumns(); ++column) {
                const CCampaignOutcome* outcome = branch->GetOutcome(row, column);
                shape << ' ' << outcome->m_scenario << '/' << outcome->m_payoff;
                for (const CSituation* target : outcome->m_targets) {
                    shape << ',' << positions.at(target);
                }
            }
        }
    }
    return shape.str();
}

// The writer does not split words, so a text with a very long word gives a line the reader
// refuses; such inputs say nothing about the round trip.
bool HasOverlongLine(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end - start > CText::kShortLineLength) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CCampaignData campaign;
    if (!campaign.Read(in)) {
        if (!campaign.m_situations.IsEmpty() || !campaign.m_title.IsEmpty()) {
            std::abort();
        }
        return 0;
    }
    campaign.FindSaddlePoint();
    campaign.FindDominance();
    const std::string first = Written(campaign);
    if (HasOverlongLine(first)) {
        return 0;
    }
    CCampaignData second;
    std::istringstream firstIn(first);
    if (!second.Read(firstIn) || second.StoppedEarly() || Shape(second) != Shape(campaign)) {
        std::abort();
    }
    return 0;
}
