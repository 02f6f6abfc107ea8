/*
 * Copies a situation's four texts into dialog fields and, through Store, back from them. The field
 * numbers tie the two directions together, so a number changed in the constructor must change in
 * Store too. The situation itself stays untouched until Store is called.
 */
#include "campaign_editor/SituationDialog.h"

#include "campaign_editor/CampaignData.h"
#include "campaign_editor/CampaignFieldRules.h"

CSituationDialog::CSituationDialog(const CCampaignData& campaign, const CSituation& situation)
    : CCampaignFieldDialog("SituationDialog") {
    AddField(101, FieldKind::kName, "Name");
    AddField(103, FieldKind::kLine, "Map");
    AddField(102, FieldKind::kLine, "Description", kSituationDescriptionLimit);
    AddField(104, FieldKind::kBlock, "Background");
    SetField(101, situation.m_name.str());
    SetField(102, situation.m_description.str());
    SetField(103, situation.m_map.str());
    SetField(104, situation.m_background.str());
    // Follow-ups are written by name, so a second situation of one name would take the first's
    // links when the file is read again.
    SetExtraCheck([this, &campaign, &situation]() -> std::optional<std::string> {
        // Finding the situation being edited is no clash, so an unchanged name passes. The check
        // holds references to the campaign and the situation, so both must live as long as it can
        // run.
        const CSituation* holder = campaign.FindSituation(GetField(101));
        if (holder && holder != &situation) {
            return std::string("Situation name is already in use");
        }
        return std::nullopt;
    });
}

void CSituationDialog::Store(CSituation& situation) const {
    situation.m_name = CText(GetField(101));
    situation.m_description = CText(GetField(102));
    situation.m_map = CText(GetField(103));
    situation.m_background = CText(GetField(104));
}
