/*
 * Sets the controls to their defaults when the dialog opens and reads side, fog and advantage back
 * only in OnDestroy, so those getters keep their initial values while it is open. The rules word
 * is handled apart, through its own dialog on a button click.
 */
#include "game/modes/NewModemDialog.h"

#include "engine/GameClock.h"
#include "game/dialogs/RuleDialog1.h"
#include "platform/ui/Slider.h"

namespace {

constexpr int kSliderMin = 0;
constexpr int kSliderMax = 200;
constexpr int kSliderMiddle = 100;
constexpr int kSliderTick = 10;

}  // namespace

CNewModemDialog::CNewModemDialog(platform::Window* parent, std::uint32_t rules)
    : platform::Dialog(kTemplate), m_parent(parent), m_rules(rules) {}

CNewModemDialog::~CNewModemDialog() = default;

bool CNewModemDialog::OnInitDialog() {
    CheckRadioButton(kSide0, kSide1, kSide0);
    if (platform::Slider* slider = GetSlider(kAdvantage)) {
        slider->SetRange(kSliderMin, kSliderMax);
        slider->SetTickFrequency(kSliderTick);
        slider->SetPos(kSliderMiddle);
    }
    SetControlText(kSide0Name, GetSideName(0));
    SetControlText(kSide0, GetSideName(0));
    SetControlText(kSide1Name, GetSideName(1));
    SetControlText(kSide1, GetSideName(1));
    CenterOver(m_parent);
    return true;
}

bool CNewModemDialog::OnCommand(int id, int code) {
    if (id == kRules && code == platform::kNoticeClicked) {
        CRuleDialog1::EditWord(*this, m_rules);
        return true;
    }
    return platform::Dialog::OnCommand(id, code);
}

void CNewModemDialog::OnDestroy() {
    // The two radio buttons form one choice, so side 0 unchecked counts as side 1.
    m_localSide = IsButtonChecked(kSide0) ? 0 : 1;
    m_fogOfWar = IsButtonChecked(kFogOfWar);
    if (const platform::Slider* slider = GetSlider(kAdvantage)) {
        // A position of 130 gives 100 - 130 = -30, towards side 1's end; without a slider the
        // advantage stays 0.
        m_advantage = kSliderMiddle - slider->GetPos();
    }
    platform::Dialog::OnDestroy();
}
