/*
 * Copies a choice's three texts into dialog fields and, through Store, back into a choice. The
 * numbers 101 to 103 tie each field to its member, so the constructor and Store must agree on
 * them.
 */
#include "campaign_editor/ChoiceDialog.h"

#include "campaign_editor/CampaignChoice.h"

CChoiceDialog::CChoiceDialog(const CCampaignChoice& choice) : CCampaignFieldDialog("ChoiceDialog") {
    AddField(101, FieldKind::kLine, "Name");
    AddField(102, FieldKind::kLine, "Map");
    AddField(103, FieldKind::kBlock, "Description");
    SetField(101, choice.m_name.str());
    SetField(102, choice.m_map.str());
    SetField(103, choice.m_description.str());
}

void CChoiceDialog::Store(CCampaignChoice& choice) const {
    choice.m_name = CText(GetField(101));
    choice.m_map = CText(GetField(102));
    choice.m_description = CText(GetField(103));
}
