/*
 * Offers a campaign's situations in a list and keeps the one picked for the caller to fetch. The
 * control factory must build the situation list for its id, because the typed lookup used to fill
 * and read it yields null for any other control. A double click takes the same path as OK.
 */
#include "campaign_editor/BranchDialog.h"

#include "campaign_editor/CampaignData.h"
#include "campaign_editor/SituationListBox.h"

namespace {

constexpr int kSituationList = 1021;

}  // namespace

CBranchDialog::CBranchDialog(const CCampaignData& campaign, const CSituation* current)
    : platform::Dialog("BranchDialog"), m_campaign(campaign), m_current(current) {}

std::unique_ptr<platform::Control> CBranchDialog::MakeControl(const platform::ControlTemplate& t) {
    if (t.id == kSituationList) {
        return std::make_unique<CSituationListBox>();
    }
    return platform::Dialog::MakeControl(t);
}

CSituationListBox* CBranchDialog::List() const {
    return dynamic_cast<CSituationListBox*>(GetControl(kSituationList));
}

bool CBranchDialog::OnInitDialog() {
    CSituationListBox* list = List();
    if (!list) {
        return true;
    }
    for (const CSituation& situation : m_campaign.m_situations) {
        const int line = list->AddSituation(situation);
        // The match is by address, so the current situation must be an element of this campaign;
        // otherwise no line is selected here.
        if (&situation == m_current) {
            list->SetCurSel(line);
        }
    }
    return true;
}

void CBranchDialog::OnOK() {
    if (CSituationListBox* list = List()) {
        m_selected = const_cast<CSituation*>(list->GetSituation(list->GetCurSel()));
    }
    platform::Dialog::OnOK();
}

bool CBranchDialog::OnCommand(int id, int code) {
    if (id == kSituationList && code == platform::kNoticeDoubleClicked) {
        OnOK();
        return true;
    }
    return platform::Dialog::OnCommand(id, code);
}
