// The labels of the campaign editor's trees and lists, built from the campaign's objects and the
// chosen game's side names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class CCampaignOutcome;
class CSituation;

// A situation as every list shows it: description, " (", name, ")".
std::string SituationLabel(const CSituation& situation);
// A side's choice heading: the side's name and " Choices".
std::string ChoiceHeadingLabel(int side);
// The side's initial, the 1-based position, the weight as a whole percentage in two places, the
// name: "A2 (50%) Flank march". Weights a rounding error below a whole percentage count as it.
std::string ChoiceLabel(int side, int position, double weight, std::string_view name);
// Percentage shown for a mixed-strategy weight.
int WeightPercent(double weight);
// A matrix row: side 1's initial and the 1-based row.
std::string OutcomeRowLabel(int row);
// Side 0's initial, the 1-based column, the scenario, the payoff in brackets and, when known, the
// scenario's title.
std::string OutcomeLabel(int column, const CCampaignOutcome& outcome,
                         const std::optional<std::string>& title);
// The battle result in side 0's words, then the follow-up situation's label (nothing when the
// follow-up is unknown).
std::string ResultLabel(int result, const CSituation* target);
// The title of the scenario an outcome names: the file's second line (CR dropped), its first "?"
// read as "0". None when the name is no regular file of the current folder or has no second line.
[[nodiscard]] std::optional<std::string> ReadScenarioTitle(std::string_view scenario);
