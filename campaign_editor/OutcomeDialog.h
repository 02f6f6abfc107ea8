// COutcomeDialog: an outcome's scenario, the two sides' descriptions and the payoff.
#pragma once

#include "campaign_editor/CampaignFieldDialog.h"

class CCampaignOutcome;

class COutcomeDialog : public CCampaignFieldDialog {
public:
    // Takes the outcome's values; Store puts the typed ones back after OK.
    explicit COutcomeDialog(const CCampaignOutcome& outcome);
    void Store(CCampaignOutcome& outcome) const;

protected:
    bool OnInitDialog() override;
};
