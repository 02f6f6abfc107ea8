/*
 * Collects the settings of a new battle: a control mode and fog of war per side, an advantage and
 * the optional rules. RegisterTemplate lays out two matching radio groups, a slider row and the
 * buttons; OnInitDialog sets the starting choices and the side names. The choices stay in the
 * controls until OnDestroy copies them into the members, so GetSettings and GetAdvantage give the
 * user's choices only after the dialog has closed.
 */
#include "game/dialogs/ChooseDialog.h"

#include <string>

#include "engine/GameClock.h"
#include "game/app/GameOptions.h"
#include "game/dialogs/DialogLayout.h"
#include "game/dialogs/RuleDialog1.h"
#include "platform/services/Profile.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Slider.h"

namespace {

constexpr int kSliderMin = 0;
constexpr int kSliderMax = 200;
constexpr int kSliderMiddle = 100;
constexpr int kControlChoices = 4;  // Manual, Commander Control, Automatic, Automatic with FOW

// The radio buttons of one side's group, from `top`.
void AddSideGroup(platform::DialogTemplate& t, int group, int first, int left, int top, int width) {
    using platform::ControlKind;
    using platform::Rect;
    constexpr const char* kLabels[kControlChoices] = {"Manual", "Commander Control", "Automatic",
                                                      "Automatic with FOW"};
    t.controls.push_back(
        {ControlKind::kGroupBox, group, "", Rect::FromSize(left, top, width, 62), 0});
    for (int i = 0; i < kControlChoices; ++i) {
        unsigned style = platform::kControlAuto | platform::kControlTabStop;
        if (i == 0) {
            style |= platform::kControlGroup;
        }
        // The ids run on from `first`, and OnInitDialog and OnDestroy rely on that. Side 0 takes
        // 102 to 105, which ends just before kSide1Group at 106.
        t.controls.push_back({ControlKind::kRadioButton, first + i, kLabels[i],
                              Rect::FromSize(left + 6, top + 11 + 12 * i, width - 12, 10), style});
    }
}

}  // namespace

CChooseDialog::CChooseDialog(platform::Window* parent)
    : Dialog(kTemplateName), m_parent(parent), m_rules(ReadRulesWord(platform::Profile::Get())) {}

void CChooseDialog::RegisterTemplate() {
    using dialog_layout::kMargin;
    using platform::ControlKind;
    using platform::Rect;
    constexpr int kWidth = 240;
    // Two groups and three margins share the width: (240 - 21) / 2 = 109, rounded down, so the
    // right group ends one unit short of the margin.
    constexpr int kGroupWidth = (kWidth - 3 * kMargin) / 2;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "A/I Selection Dialog", kWidth, 132);
    AddSideGroup(t, kSide0Group, kSide0Manual, kMargin, kMargin, kGroupWidth);
    AddSideGroup(t, kSide1Group, kSide1Manual, 2 * kMargin + kGroupWidth, kMargin, kGroupWidth);
    // The row starts 10 units below the groups, which are 62 high: 7 + 62 + 10 = 79. With a drop
    // of 9 the slider covers 88 to 104, one margin above the button row at 111.
    const int sliderTop = kMargin + 62 + 10;
    dialog_layout::AddAdvantageRow(t, sliderTop, 12, 9, {kAdvantage, kSide0Name, kSide1Name});
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    CRuleDialog1::AddRulesButton(t, kRules);
    platform::Resources::Get().AddDialog(std::move(t));
}

bool CChooseDialog::OnInitDialog() {
    // Each side is checked over its own id range, so that setting one group leaves the other
    // alone.
    CheckRadioButton(kSide0Manual, kSide0Manual + kControlChoices - 1, kSide0Manual);
    CheckRadioButton(kSide1Manual, kSide1Manual + kControlChoices - 1, kSide1Manual);
    if (platform::Slider* slider = GetSlider(kAdvantage)) {
        slider->SetRange(kSliderMin, kSliderMax);
        slider->SetTickFrequency(10);
        slider->SetPos(kSliderMiddle);
    }
    SetControlText(kSide0Name, GetSideName(0));
    // The template leaves the group captions and names empty; they are filled here, when the side
    // names are asked for.
    SetControlText(kSide0Group, std::string(GetSideName(0)) + " A/I");
    SetControlText(kSide1Name, GetSideName(1));
    SetControlText(kSide1Group, std::string(GetSideName(1)) + " A/I");
    CenterOver(m_parent);
    return true;
}

bool CChooseDialog::OnCommand(int id, int code) {
    if (id == kRules && code == platform::kNoticeClicked) {
        CRuleDialog1::EditWord(*this, m_rules);
        return true;
    }
    return Dialog::OnCommand(id, code);
}

void CChooseDialog::OnDestroy() {
    const int firsts[2] = {kSide0Manual, kSide1Manual};
    for (int side = 0; side < 2; ++side) {
        // Both values are reset first, so a side with no checked button ends as manual without fog
        // of war.
        m_fogOfWar[side] = false;
        m_modes[side] = 0;
        for (int i = 0; i < kControlChoices; ++i) {
            if (IsButtonChecked(firsts[side] + i)) {
                // "Automatic with FOW" is automatic control under fog of war.
                m_modes[side] = i < 3 ? i : 2;
                // The fourth button, i = 3, gives mode 2 with fog of war; the third, i = 2, gives
                // mode 2 without it.
                m_fogOfWar[side] = i == 3;
            }
        }
    }
    if (const platform::Slider* slider = GetSlider(kAdvantage)) {
        // The sign is turned round because the slider counts up towards side 1: position 0 gives
        // 100, 130 gives -30 and 200 gives -100.
        m_advantage = kSliderMiddle - slider->GetPos();
    }
    // The base class comes last, after the buttons and the slider have been read.
    Dialog::OnDestroy();
}

void CChooseDialog::GetSettings(int modes[2], bool fogOfWar[2]) const {
    for (int side = 0; side < 2; ++side) {
        modes[side] = m_modes[side];
        fogOfWar[side] = m_fogOfWar[side];
    }
}
