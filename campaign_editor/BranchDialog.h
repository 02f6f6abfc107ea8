// CBranchDialog: chooses the situation a battle result leads to.
#pragma once

#include "platform/ui/Dialog.h"

class CCampaignData;
class CSituation;
class CSituationListBox;

class CBranchDialog : public platform::Dialog {
public:
    // Lists the campaign's situations with `current` selected.
    CBranchDialog(const CCampaignData& campaign, const CSituation* current);
    // After OK: the selected situation, or none when no line was selected.
    CSituation* GetSelected() const { return m_selected; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;
    std::unique_ptr<platform::Control> MakeControl(const platform::ControlTemplate& t) override;

private:
    CSituationListBox* List() const;

    const CCampaignData& m_campaign;
    const CSituation* m_current;
    CSituation* m_selected = nullptr;
};
