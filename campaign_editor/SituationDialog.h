// CSituationDialog: a situation's name, description, map and background.
#pragma once

#include "campaign_editor/CampaignFieldDialog.h"

class CCampaignData;
class CSituation;

class CSituationDialog : public CCampaignFieldDialog {
public:
    // Takes the situation's values; OK refuses a name another situation of the campaign has.
    CSituationDialog(const CCampaignData& campaign, const CSituation& situation);
    // Puts the typed values into the situation after OK.
    void Store(CSituation& situation) const;
};
