/*
 * Builds the text that the editor's trees and lists show, from campaign objects and the current
 * game's side names, which are looked up again at each call. The functions keep no state of their
 * own. ReadScenarioTitle is the one that reads a file; the optional title it returns has the form
 * OutcomeLabel takes, and an empty optional simply leaves the title off the label.
 */
#include "campaign_editor/CampaignLabels.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "campaign_editor/CampaignOutcome.h"
#include "campaign_editor/Situation.h"
#include "engine/GameInfo.h"

namespace {

// An unnamed side gives a blank, so the label still has its first character. A side other than 0
// counts as side 1.
char SideInitial(int side) {
    const std::string& name = CurrentGame().m_sideNames[side == 0 ? 0 : 1];
    return name.empty() ? ' ' : name.front();
}

// A title line is read through the game's line reader; longer ones are cut there.
constexpr std::size_t kTitleLineLimit = 10239;

}  // namespace

std::string SituationLabel(const CSituation& situation) {
    std::string label = situation.m_description.str();
    label += " (";
    label += situation.m_name.str();
    label += ')';
    return label;
}

std::string ChoiceHeadingLabel(int side) {
    return CurrentGame().m_sideNames[side == 0 ? 0 : 1] + " Choices";
}

int WeightPercent(double weight) {
    // NaN would pass through the clamp, and converting it to int is undefined. Infinity gives 0
    // here too, not 100.
    if (!std::isfinite(weight)) {
        return 0;
    }
    // The product is cut, not rounded: 0.999 gives 99. The small addend is for products such as
    // 0.29 * 100.0, which comes out just under 29 in doubles and would otherwise show as 28.
    return static_cast<int>(std::trunc(std::clamp(weight, 0.0, 1.0) * 100.0 + 1e-9));
}

std::string ChoiceLabel(int side, int position, double weight, std::string_view name) {
    std::string label(1, SideInitial(side));
    label += std::to_string(position);
    const int percent = WeightPercent(weight);
    // The extra blank keeps one-digit and two-digit percentages equally wide: "( 5%)" and "(50%)".
    label += percent < 10 ? " ( " : " (";
    label += std::to_string(percent);
    label += "%) ";
    label += name;
    return label;
}

std::string OutcomeRowLabel(int row) {
    std::string label(1, SideInitial(1));
    label += std::to_string(row);
    return label;
}

std::string OutcomeLabel(int column, const CCampaignOutcome& outcome,
                         const std::optional<std::string>& title) {
    std::string label(1, SideInitial(0));
    label += std::to_string(column);
    label += ' ';
    label += outcome.m_scenario.str();
    label += " [";
    label += std::to_string(outcome.m_payoff);
    label += ']';
    if (title) {
        label += ' ';
        label += *title;
    }
    return label;
}

std::string ResultLabel(int result, const CSituation* target) {
    static constexpr const char* kWords[kBattleResultCount] = {"Maj Def", "Min Def", nullptr,
                                                               "Min Vic", "Maj Vic"};
    // The middle entry of the table is null, so result 2 is labelled "Draw", and so is a result
    // outside 0 to 4; the range is tested before the table is indexed.
    const bool won = result >= 0 && result < kBattleResultCount && kWords[result];
    const std::string& side = CurrentGame().m_sideNames[0];
    // One allocation: a campaign tree holds five of these per outcome.
    std::string label;
    // The 16 covers the fixed characters: at most 14, for a decisive result with its seven-letter
    // word, brackets and blanks.
    label.reserve(16 + side.size() +
                  (target ? target->m_description.str().size() + target->m_name.str().size() : 0));
    label += '(';
    if (won) {
        label += side;
        label += ' ';
        label += kWords[result];
    } else {
        label += "Draw";
    }
    label += ") ";
    if (target) {
        label += target->m_description.str();
        label += " (";
        label += target->m_name.str();
        label += ')';
    }
    return label;
}

std::optional<std::string> ReadScenarioTitle(std::string_view scenario) {
    std::string name(scenario);
    if (const auto mark = name.find('?'); mark != std::string::npos) {
        name[mark] = '0';
    }
    // Only a regular file: a pipe or a device of that name would block the read.
    std::error_code error;
    // With the error code passed, a file that cannot be examined counts as not regular instead of
    // throwing.
    if (name.empty() || !std::filesystem::is_regular_file(name, error)) {
        return std::nullopt;
    }
    std::ifstream in(name, std::ios::binary);
    std::string line;
    // The second read overwrites the first line. A file with a single line fails here even when
    // that line ends in a newline, since nothing is left to extract.
    if (!std::getline(in, line) || !std::getline(in, line)) {
        return std::nullopt;
    }
    // Binary mode leaves the CR of a CR LF line end in the text; it goes before the length is
    // checked, so it does not count towards the limit.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (line.size() > kTitleLineLimit) {
        line.resize(kTitleLineLimit);
    }
    return line;
}
