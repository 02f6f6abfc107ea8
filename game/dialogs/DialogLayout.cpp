/*
 * Builds the parts that the dialog templates have in common. A caller starts with MakeTemplate,
 * which fixes the size, and the other functions then place their controls from that size. They
 * append to t.controls, so a caller that assigns the whole list must do so before calling them.
 */
#include "game/dialogs/DialogLayout.h"

#include "platform/ui/Dialog.h"

namespace dialog_layout {

platform::DialogTemplate MakeTemplate(std::string name, std::string caption, int width,
                                      int height) {
    platform::DialogTemplate t;
    t.name = std::move(name);
    t.caption = std::move(caption);
    t.rect = {0, 0, width, height};
    t.fontFace = "MS Sans Serif";
    t.fontPoints = 8;
    return t;
}

int ButtonRowTop(const platform::DialogTemplate& t) {
    // Measured up from the bottom edge: a template 132 high gives 132 - 7 - 14 = 111.
    return t.rect.Height() - kMargin - kButtonHeight;
}

void AddButtonRow(platform::DialogTemplate& t, std::initializer_list<Button> buttons, bool help) {
    const int top = ButtonRowTop(t);
    int left = kMargin;
    bool first = true;
    for (const Button& button : buttons) {
        unsigned style = platform::kControlTabStop;
        if (first) {
            // The first button also opens a control group, which ends the group of the controls
            // appended before it.
            style |= platform::kControlDefault | platform::kControlGroup;
        }
        t.controls.push_back({platform::ControlKind::kPushButton, button.id, button.text,
                              platform::Rect::FromSize(left, top, kButtonWidth, kButtonHeight),
                              style});
        // Each step is 50 + 4, so the buttons start at 7, 61, 115 and so on. Nothing checks the
        // row against the Help button, so the template must be wide enough for both.
        left += kButtonWidth + kButtonGap;
        first = false;
    }
    if (help) {
        t.controls.push_back({platform::ControlKind::kPushButton, platform::kIdHelp, "Help",
                              platform::Rect::FromSize(t.rect.Width() - kMargin - kButtonWidth, top,
                                                       kButtonWidth, kButtonHeight),
                              platform::kControlTabStop});
    }
}

void AddAdvantageRow(platform::DialogTemplate& t, int top, int nameDrop, int sliderDrop,
                     AdvantageIds ids) {
    using platform::ControlKind;
    using platform::Rect;
    const int width = t.rect.Width();
    t.controls.push_back({ControlKind::kStatic, -1, "Advantage",
                          Rect::FromSize(kMargin, top, width - 2 * kMargin, 8),
                          platform::kControlCenter});
    t.controls.push_back({ControlKind::kStatic, ids.side0Name, "",
                          Rect::FromSize(kMargin, top + nameDrop, 50, 8), 0});
    // The slider fills what the two names leave, with 2 units free on each side. At width 240 the
    // names cover 7 to 57 and 183 to 233, and the slider is 240 - 14 - 104 = 122 wide, from 59 to
    // 181.
    t.controls.push_back(
        {ControlKind::kSlider, ids.slider, "",
         Rect::FromSize(kMargin + 52, top + sliderDrop, width - 2 * kMargin - 104, 16),
         platform::kControlTicks | platform::kControlTabStop | platform::kControlGroup});
    t.controls.push_back({ControlKind::kStatic, ids.side1Name, "",
                          Rect::FromSize(width - kMargin - 50, top + nameDrop, 50, 8),
                          platform::kControlRight});
}

}  // namespace dialog_layout
