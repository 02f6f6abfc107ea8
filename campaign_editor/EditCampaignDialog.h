// CEditCampaignDialog: the campaign's title, map and description.
#pragma once

#include "campaign_editor/CampaignFieldDialog.h"

class CCampaignData;

class CEditCampaignDialog : public CCampaignFieldDialog {
public:
    // Takes the campaign's values; Store puts the typed ones back after OK.
    explicit CEditCampaignDialog(const CCampaignData& campaign);
    void Store(CCampaignData& campaign) const;
};
