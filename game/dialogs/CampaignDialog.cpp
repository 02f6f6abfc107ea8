/*
 * Runs a modal-style choice of who controls the player's side. RegisterTemplate lays out three
 * radio buttons with consecutive ids from kManual, and the template has to be registered before a
 * dialog is built from it by name. OnInitDialog preselects Manual, the rules button hands m_rules
 * to CRuleDialog1, and OnDestroy turns the checked button into m_mode for the caller to read
 * afterwards.
 */
#include "game/dialogs/CampaignDialog.h"

#include "game/app/GameOptions.h"
#include "game/dialogs/DialogLayout.h"
#include "game/dialogs/RuleDialog1.h"
#include "platform/services/Profile.h"
#include "platform/ui/Resources.h"

namespace {

constexpr int kCampaignChoices = 3;  // Manual, Commander Control, Automatic

}  // namespace

CCampaignDialog::CCampaignDialog(platform::Window* parent)
    : Dialog(kTemplateName), m_parent(parent), m_rules(ReadRulesWord(platform::Profile::Get())) {}

void CCampaignDialog::RegisterTemplate() {
    using dialog_layout::kMargin;
    using platform::ControlKind;
    using platform::Rect;
    constexpr int kWidth = 200;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "Campaign Dialog", kWidth, 90);
    const int groupWidth = kWidth - 2 * kMargin;
    t.controls.push_back({ControlKind::kGroupBox, kGroup, "A/I",
                          Rect::FromSize(kMargin, kMargin, groupWidth, 50), 0});
    constexpr const char* kLabels[kCampaignChoices] = {"Manual", "Commander Control", "Automatic"};
    // The button ids are kManual + i, 102 to 104, so kRules at 105 is the first free id; a fourth
    // choice would collide with it.
    for (int i = 0; i < kCampaignChoices; ++i) {
        unsigned style = platform::kControlAuto | platform::kControlTabStop;
        // Only the first button opens a control group, which makes the three one set for the arrow
        // keys.
        if (i == 0) {
            style |= platform::kControlGroup;
        }
        t.controls.push_back(
            {ControlKind::kRadioButton, kManual + i, kLabels[i],
             Rect::FromSize(kMargin + 6, kMargin + 11 + 12 * i, groupWidth - 12, 10), style});
    }
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    CRuleDialog1::AddRulesButton(t, kRules);
    platform::Resources::Get().AddDialog(std::move(t));
}

bool CCampaignDialog::OnInitDialog() {
    CheckRadioButton(kManual, kManual + kCampaignChoices - 1, kManual);
    CenterOver(m_parent);
    return true;
}

bool CCampaignDialog::OnCommand(int id, int code) {
    if (id == kRules && code == platform::kNoticeClicked) {
        CRuleDialog1::EditWord(*this, m_rules);
        return true;
    }
    return Dialog::OnCommand(id, code);
}

void CCampaignDialog::OnDestroy() {
    // The buttons are read here, while the controls still exist and before the base class handles
    // the destruction. Mode 0 stands if none is checked; button 104 checked gives 2.
    m_mode = 0;
    for (int i = 0; i < kCampaignChoices; ++i) {
        if (IsButtonChecked(kManual + i)) {
            m_mode = i;
        }
    }
    Dialog::OnDestroy();
}
