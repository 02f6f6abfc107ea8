// CCampaignDialog: the control of the player's side in a campaign battle, and the optional
// rules.
#pragma once

#include <cstdint>

#include "platform/ui/Dialog.h"

class CCampaignDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "CampaignDialog";
    static constexpr int kGroup = 101;
    static constexpr int kManual = 102;  // then Commander Control, Automatic
    static constexpr int kRules = 105;

    // The rules word starts from the profile's.
    explicit CCampaignDialog(platform::Window* parent);

    // Registers the game's "CampaignDialog" template.
    static void RegisterTemplate();

    // Once the dialog has closed, whatever ended it: 0 manual, 1 commander control,
    // 2 automatic.
    int GetControlMode() const { return m_mode; }
    std::uint32_t GetRules() const { return m_rules; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnDestroy() override;

private:
    platform::Window* m_parent;  // not owned
    int m_mode = 0;
    std::uint32_t m_rules;
};
