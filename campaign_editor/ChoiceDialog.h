// CChoiceDialog: a choice's name, map and description.
#pragma once

#include "campaign_editor/CampaignFieldDialog.h"

class CCampaignChoice;

class CChoiceDialog : public CCampaignFieldDialog {
public:
    // Takes the choice's values; Store puts the typed ones back after OK.
    explicit CChoiceDialog(const CCampaignChoice& choice);
    void Store(CCampaignChoice& choice) const;
};
