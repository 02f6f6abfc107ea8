/*
 * Carries the campaign's title, map and description into dialog fields and back through Store,
 * matched by the numbers 101 to 103. The title alone is given a length limit; the campaign itself
 * changes only when Store is called.
 */
#include "campaign_editor/EditCampaignDialog.h"

#include "campaign_editor/CampaignData.h"
#include "campaign_editor/CampaignFieldRules.h"

CEditCampaignDialog::CEditCampaignDialog(const CCampaignData& campaign)
    : CCampaignFieldDialog("CampaignDialog") {
    AddField(101, FieldKind::kLine, "Title", kTitleLimit);
    AddField(102, FieldKind::kLine, "Map");
    AddField(103, FieldKind::kBlock, "Description");
    SetField(101, campaign.m_title.str());
    SetField(102, campaign.m_map.str());
    SetField(103, campaign.m_description.str());
}

void CEditCampaignDialog::Store(CCampaignData& campaign) const {
    campaign.m_title = CText(GetField(101));
    campaign.m_map = CText(GetField(102));
    campaign.m_description = CText(GetField(103));
}
