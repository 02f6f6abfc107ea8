/*
 * Lets a person set the advantage with a slider and hands the value back through GetAdvantage.
 * RegisterTemplate lays out the controls, OnInitDialog puts the starting advantage on the slider
 * and OnDestroy reads it back. The slider counts up from 0 to 200 while the advantage falls from
 * +100 to -100, so both conversions subtract from the middle.
 */
#include "game/ai/AdvantageDialog.h"

#include "engine/GameClock.h"
#include "game/dialogs/DialogLayout.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Slider.h"

namespace {

// The slider runs from the first side's whole advantage at the left to the second's at the
// right; the middle is even.
constexpr int kSliderMax = 200;
constexpr int kSliderMiddle = 100;

}  // namespace

void CAdvantageDialog::RegisterTemplate() {
    using dialog_layout::kMargin;
    using platform::ControlKind;
    using platform::Rect;
    constexpr int kWidth = 200;
    constexpr int kInner = kWidth - 2 * kMargin;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "Advantage Dialog", kWidth, 74);
    t.controls.push_back(
        {ControlKind::kStatic, kSide0Name, "", Rect::FromSize(kMargin, kMargin, kInner / 2, 8), 0});
    t.controls.push_back({ControlKind::kStatic, kSide1Name, "",
                          Rect::FromSize(kMargin + kInner / 2, kMargin, kInner / 2, 8),
                          platform::kControlRight});
    t.controls.push_back(
        {ControlKind::kSlider, kSlider, "", Rect::FromSize(kMargin, kMargin + 10, kInner, 16),
         platform::kControlTicks | platform::kControlTabStop | platform::kControlGroup});
    const int labelTop = kMargin + 28;
    t.controls.push_back(
        {ControlKind::kStatic, -1, "100", Rect::FromSize(kMargin, labelTop, 20, 8), 0});
    // The label is 20 wide and starts 10 left of the slider's centre, so its centred text stands
    // under the even position.
    t.controls.push_back({ControlKind::kStatic, -1, "0",
                          Rect::FromSize(kMargin + kInner / 2 - 10, labelTop, 20, 8),
                          platform::kControlCenter});
    t.controls.push_back({ControlKind::kStatic, -1, "100",
                          Rect::FromSize(kWidth - kMargin - 20, labelTop, 20, 8),
                          platform::kControlRight});
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    platform::Resources::Get().AddDialog(std::move(t));
}

CAdvantageDialog::CAdvantageDialog(platform::Window* parent, int advantage)
    : Dialog(kTemplateName), m_parent(parent), m_advantage(advantage) {}

bool CAdvantageDialog::OnInitDialog() {
    if (platform::Slider* slider = GetSlider(kSlider)) {
        slider->SetRange(0, kSliderMax);
        slider->SetTickFrequency(10);
        // An advantage of 30 goes to position 70, nearer the first side's name; -100 goes to 200.
        slider->SetPos(kSliderMiddle - m_advantage);
    }
    SetControlText(kSide0Name, GetSideName(0));
    SetControlText(kSide1Name, GetSideName(1));
    CenterOver(m_parent);
    return true;
}

void CAdvantageDialog::OnDestroy() {
    if (const platform::Slider* slider = GetSlider(kSlider)) {
        // This runs without asking which button closed the dialog, so a caller must check for OK
        // before using the value. Position 70 gives 30 back.
        m_advantage = kSliderMiddle - slider->GetPos();
    }
    Dialog::OnDestroy();
}
