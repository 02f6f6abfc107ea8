// CCampaignOutcome: what one pair of choices of a branch situation leads to.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "engine/Text.h"

class CSituation;

// The battle results for side 0 that index an outcome's follow-ups.
inline constexpr int kBattleResultCount = 5;  // major defeat, minor defeat, draw, minor and
                                              // major victory

class CCampaignOutcome {
public:
    // A new outcome of `owner`: scenario "scenario.scn", every follow-up the owner itself, no
    // target names or descriptions, payoff 0.
    explicit CCampaignOutcome(CSituation* owner);

    // Reads the scenario name (up to "/" or the line end, at most 256 characters), the payoff, the
    // five target names and the two sides' descriptions. False when a field is missing or too long
    // or the payoff is no 32-bit integer; the targets are resolved by the campaign afterwards.
    [[nodiscard]] bool Read(std::istream& in);
    // Writes the outcome as Read takes it; a follow-up is written by its situation's current name.
    void Write(std::ostream& out) const;

    // The name by which follow-up `result` is written: the target's name, else the read name.
    const CText& GetTargetName(int result) const;

    CText m_scenario;
    CText m_targetNames[kBattleResultCount];
    CSituation* m_targets[kBattleResultCount];  // not owned
    CText m_descriptions[2];                    // by side
    std::int32_t m_payoff = 0;                  // side 1's gain
};
