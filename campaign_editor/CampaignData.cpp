/*
 * Loads, saves and searches a campaign, which is a header followed by situations that each start
 * with a keyword. Loading takes two passes: the situations are read with their targets as names,
 * then the names are turned into pointers, so a branch can lead to a situation further down the
 * file. Those pointers refer to situations owned by the campaign's list. The searches go through
 * that list in order and answer the first match.
 */
#include "campaign_editor/CampaignData.h"

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "campaign_editor/CampaignText.h"
#include "campaign_editor/TerminalSituation.h"
#include "engine/ReadStop.h"

namespace {

constexpr const char* kHeaderWord = "CampaignData:";

// A new, empty situation for the keyword, or null when the keyword starts none.
std::unique_ptr<CSituation> NewSituation(const CText& keyword) {
    if (keyword == "Terminal:") {
        return std::make_unique<CTerminalSituation>();
    }
    if (keyword == "Branch:") {
        return std::make_unique<CBranchSituation>();
    }
    return nullptr;
}

}  // namespace

void CCampaignData::Clear() {
    m_title = "";
    m_description = "";
    m_map = "";
    m_situations.RemoveAll();
}

bool CCampaignData::Read(std::istream& in) {
    Clear();
    m_stoppedEarly = false;
    m_readStop = CReadStop();
    m_stopWord = CText();
    m_unknownTarget = CText();
    const auto fail = [this, &in] {
        // Clear leaves m_unknownTarget alone, so after a failed link the caller finds an empty
        // campaign but can still name the target that was missing.
        Clear();
        m_readStop = FindReadStop(in);
        in.setstate(std::ios::failbit);
        return false;
    };
    if (!ReadHeader(in)) {
        return fail();
    }
    for (;;) {
        CText keyword;
        if (!ReadCampaignWord(in, keyword)) {
            // Failing to get another keyword counts as the normal end of the campaign, so the
            // stream's error state is reset and loading goes on to the links.
            in.clear();
            break;
        }
        std::unique_ptr<CSituation> situation = NewSituation(keyword);
        if (!situation) {
            // The format ends the situations at any other word; the caller learns that the rest
            // of the file was not read.
            in.clear();
            m_stoppedEarly = true;
            m_stopWord = keyword;
            m_readStop = FindReadStop(in);
            break;
        }
        if (!situation->Read(in)) {
            return fail();
        }
        // A situation joins the list only after it has been read in full.
        m_situations.Append(std::move(situation));
    }
    // This also runs after an early stop, so a link to a situation that stood behind the stop word
    // fails the whole read.
    if (!ResolveTargets()) {
        return fail();
    }
    return true;
}

void CCampaignData::Write(std::ostream& out) const {
    WriteHeader(out);
    for (const CSituation& situation : m_situations) {
        situation.Write(out);
    }
}

bool CCampaignData::ReadHeader(std::istream& in) {
    CText word;
    if (!ReadCampaignWord(in, word) || word != kHeaderWord) {
        return false;
    }
    SkipBlanks(in, false);
    CText map;
    if (!ReadFieldLine(in, m_title) || !ReadFieldLine(in, map)) {
        return false;
    }
    m_map = SkipLeadingWhiteSpace(map);
    return ReadTextBlock(in, m_description, BlockEnd::kBlankLine);
}

void CCampaignData::WriteHeader(std::ostream& out) const {
    out << kHeaderWord << ' ' << m_title << '\n';
    out << "    " << m_map << '\n';
    WriteTextBlock(out, m_description);
}

bool CCampaignData::ResolveTargets() {
    // The first situation of each name, so that a duplicate name never takes a link.
    std::unordered_map<std::string_view, CSituation*> byName;
    for (CSituation& situation : m_situations) {
        // The keys are views into the situations' own names, which must stay unchanged while the
        // map is in use.
        byName.try_emplace(situation.m_name, &situation);
    }
    for (const CSituation& situation : m_situations) {
        const auto* branch = dynamic_cast<const CBranchSituation*>(&situation);
        if (!branch) {
            continue;
        }
        for (int row = 0; row < branch->GetRows(); ++row) {
            for (int column = 0; column < branch->GetColumns(); ++column) {
                CCampaignOutcome* outcome = branch->GetOutcome(row, column);
                // Every battle result of every cell needs a known target, and the first name not
                // found ends the search. An empty name gets no exception: it fails too unless a
                // situation has an empty name.
                for (int result = 0; result < kBattleResultCount; ++result) {
                    const auto found = byName.find(outcome->m_targetNames[result]);
                    if (found == byName.end()) {
                        m_unknownTarget = outcome->m_targetNames[result];
                        return false;
                    }
                    outcome->m_targets[result] = found->second;
                }
            }
        }
    }
    return true;
}

// With duplicate names the earliest situation wins, the same choice that ResolveTargets makes.
CSituation* CCampaignData::FindSituation(std::string_view name) const {
    for (CSituation& situation : m_situations) {
        if (std::string_view(situation.m_name) == name) {
            return &situation;
        }
    }
    return nullptr;
}

// Compares the resolved pointers, not the names, so it tells nothing useful before the targets
// have been linked. The target's links to itself are passed over.
bool CCampaignData::IsTargetedByOther(const CSituation& target) const {
    for (const CSituation& situation : m_situations) {
        const auto* branch = dynamic_cast<const CBranchSituation*>(&situation);
        if (!branch || branch == &target) {
            continue;
        }
        for (int row = 0; row < branch->GetRows(); ++row) {
            for (int column = 0; column < branch->GetColumns(); ++column) {
                const CCampaignOutcome* outcome = branch->GetOutcome(row, column);
                for (const CSituation* followUp : outcome->m_targets) {
                    if (followUp == &target) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

CText CCampaignData::MakeUniqueName(std::string_view base) const {
    CText name(base);
    // Numbers are appended to the base, not to the last attempt, and start at 2: with "BRANCH" and
    // "BRANCH2" taken, the base "BRANCH" gives "BRANCH3". A free base comes back unchanged.
    for (int number = 2; FindSituation(name); ++number) {
        name = CText(std::string(base) + std::to_string(number));
    }
    return name;
}

bool CCampaignData::HasDuplicateNames() const {
    std::unordered_set<std::string_view> names;
    for (const CSituation& situation : m_situations) {
        // The insert reports false in its second member when an equal name is already in the set.
        if (!names.insert(std::string_view(situation.m_name)).second) {
            return true;
        }
    }
    return false;
}

const CBranchSituation* CCampaignData::FindSaddlePoint() const {
    for (const CSituation& situation : m_situations) {
        const auto* branch = dynamic_cast<const CBranchSituation*>(&situation);
        // Situations that are not branches fail the cast and are skipped, as they have no payoff
        // matrix.
        if (branch && branch->HasSaddlePoint()) {
            return branch;
        }
    }
    return nullptr;
}

// The matrix is built anew for each branch tested, so the answer follows the current payoffs; the
// branch returned remains the campaign's.
const CBranchSituation* CCampaignData::FindDominance() const {
    for (const CSituation& situation : m_situations) {
        const auto* branch = dynamic_cast<const CBranchSituation*>(&situation);
        if (branch && branch->HasDominance()) {
            return branch;
        }
    }
    return nullptr;
}
