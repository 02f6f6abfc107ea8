/*
 * Moves an outcome's scenario, two descriptions and payoff into dialog fields and back through
 * Store. The side names come from the current game, so the description labels are put together at
 * run time, both for the fields and for the dialog's controls.
 */
#include "campaign_editor/OutcomeDialog.h"

#include <cstdint>
#include <string>

#include "campaign_editor/CampaignFieldRules.h"
#include "campaign_editor/CampaignOutcome.h"
#include "engine/GameInfo.h"

COutcomeDialog::COutcomeDialog(const CCampaignOutcome& outcome)
    : CCampaignFieldDialog("OutcomeDialog") {
    const auto& sides = CurrentGame().m_sideNames;
    AddField(101, FieldKind::kScenario, "Scenario");
    AddField(102, FieldKind::kBlock, sides[0] + " Description");
    AddField(103, FieldKind::kBlock, sides[1] + " Description");
    AddField(104, FieldKind::kPayoff, "Payoff");
    SetField(101, outcome.m_scenario.str());
    SetField(102, outcome.m_descriptions[0].str());
    SetField(103, outcome.m_descriptions[1].str());
    SetField(104, std::to_string(outcome.m_payoff));
}

bool COutcomeDialog::OnInitDialog() {
    const auto& sides = CurrentGame().m_sideNames;
    // These two numbers run against the field order: 106 goes with side 0, whose text is field
    // 102, and 105 with side 1, whose text is field 103.
    SetControlText(106, sides[0] + " Description");
    SetControlText(105, sides[1] + " Description");
    return CCampaignFieldDialog::OnInitDialog();
}

void COutcomeDialog::Store(CCampaignOutcome& outcome) const {
    outcome.m_scenario = CText(GetField(101));
    outcome.m_descriptions[0] = CText(GetField(102));
    outcome.m_descriptions[1] = CText(GetField(103));
    // The payoff is edited as decimal text, made by the constructor, and is turned back into a
    // 32-bit number here.
    std::int32_t payoff = 0;
    ParsePayoff(GetField(104), payoff);
    outcome.m_payoff = payoff;
}
