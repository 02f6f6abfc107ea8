/*
 * Builds dialog templates in code and hands them to the platform's resource store. Three helpers
 * give the shared shapes: one labelled field, one labelled list, and the two victory levels of a
 * bid. The dialogs' RegisterTemplate methods fill in name, caption, control ids and buttons, and
 * some then add or move controls. Positions are computed from the margin and a few heights, so a
 * changed constant moves what depends on it. RegisterModesDialogTemplates makes all the calls in
 * one go.
 */
#include "game/modes/ModesDialogTemplates.h"

#include <initializer_list>

#include "game/dialogs/DialogLayout.h"
#include "game/modes/AddressDialog.h"
#include "game/modes/BidDialog.h"
#include "game/modes/CommDialog.h"
#include "game/modes/ConnectionDialog.h"
#include "game/modes/KeyDialog.h"
#include "game/modes/MultiDialog.h"
#include "game/modes/NewModemDialog.h"
#include "game/modes/PlayerDialog.h"
#include "game/modes/RespondDialog.h"
#include "game/modes/SessionDialog.h"
#include "game/modes/TimerDialog.h"
#include "platform/ui/Resources.h"

namespace {

using dialog_layout::kMargin;
using platform::ControlKind;
using platform::Rect;

constexpr int kLabelHeight = 10;
constexpr int kEditHeight = 12;

// A label over a one-line edit box across the template, above an OK and Cancel row.
platform::DialogTemplate FieldTemplate(const char* name, const char* caption, int width,
                                       int labelId, const char* label, int editId,
                                       unsigned editStyle) {
    // The height is three margins plus 10 + 2 + 12 + 4 + 14 = 42. The edit box starts 12 below the
    // top margin and ends at 24, which leaves the rest for the gap and the button row.
    platform::DialogTemplate t = dialog_layout::MakeTemplate(
        name, caption, width, 3 * kMargin + kLabelHeight + 2 + kEditHeight + 4 + 14);
    const int inner = width - 2 * kMargin;
    // A label id of -1 is for text that is never looked up again; a dialog that changes its label,
    // such as the key dialog, passes a real id.
    t.controls.push_back({ControlKind::kStatic, labelId, label,
                          Rect::FromSize(kMargin, kMargin, inner, kLabelHeight), 0});
    t.controls.push_back({ControlKind::kEdit, editId, "",
                          Rect::FromSize(kMargin, kMargin + kLabelHeight + 2, inner, kEditHeight),
                          platform::kControlTabStop | platform::kControlGroup | editStyle});
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                false);
    return t;
}

// A label over a list across the template, above an OK and Cancel row.
platform::DialogTemplate ListTemplate(const char* name, const char* caption, const char* label) {
    constexpr int kWidth = 200;
    constexpr int kHeight = 120;
    platform::DialogTemplate t = dialog_layout::MakeTemplate(name, caption, kWidth, kHeight);
    const int inner = kWidth - 2 * kMargin;
    const int listTop = kMargin + kLabelHeight + 2;
    t.controls.push_back({ControlKind::kStatic, -1, label,
                          Rect::FromSize(kMargin, kMargin, inner, kLabelHeight), 0});
    // The list takes whatever height is left between the label and a margin above the button row,
    // so changing kHeight resizes the list alone. Both list dialogs share the id
    // CNameListDialog::kList, which lets common code find the list in either.
    t.controls.push_back(
        {ControlKind::kListBox, CNameListDialog::kList, "",
         Rect::FromSize(kMargin, listTop, inner,
                        dialog_layout::ButtonRowTop(t) - kMargin - listTop),
         platform::kControlVScroll | platform::kControlTabStop | platform::kControlGroup});
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                false);
    return t;
}

// The two levels of the bid dialogs, each a label beside its field: the current level above the
// proposed one, above the dialog's two buttons. `proposed` is the second field's kind.
platform::DialogTemplate LevelsTemplate(const char* name, const char* caption, int currentId,
                                        int proposedId, ControlKind proposed,
                                        std::initializer_list<dialog_layout::Button> buttons) {
    constexpr int kWidth = 220;
    constexpr int kLabelWidth = 80;
    constexpr int kRowGap = 6;
    platform::DialogTemplate t = dialog_layout::MakeTemplate(
        name, caption, kWidth, 2 * kMargin + 2 * kEditHeight + kRowGap + 8 + 14);
    // The fields start 84 right of the margin and run to the right margin, so their width is 220 -
    // 84 = 136 less two margins. The second row starts 12 + 6 = 18 below the first.
    const int fieldLeft = kMargin + kLabelWidth + 4;
    const int fieldWidth = kWidth - kMargin - fieldLeft;
    const int secondTop = kMargin + kEditHeight + kRowGap;
    // Labels sit 2 lower than their fields: 2 + 10 equals the field's height of 12, so the bottoms
    // line up.
    t.controls.push_back({ControlKind::kStatic, -1, "Current Victory Level",
                          Rect::FromSize(kMargin, kMargin + 2, kLabelWidth, kLabelHeight), 0});
    // The current level is shown for information in both dialogs and cannot be edited in either.
    t.controls.push_back({ControlKind::kEdit, currentId, "",
                          Rect::FromSize(fieldLeft, kMargin, fieldWidth, kEditHeight),
                          platform::kControlReadOnly});
    t.controls.push_back({ControlKind::kStatic, -1, "Proposed Level",
                          Rect::FromSize(kMargin, secondTop + 2, kLabelWidth, kLabelHeight), 0});
    if (proposed == ControlKind::kComboBox) {
        // The height holds the open list of all six lines.
        t.controls.push_back({ControlKind::kComboBox, proposedId, "",
                              Rect::FromSize(fieldLeft, secondTop, fieldWidth, 80),
                              platform::kControlTabStop | platform::kControlGroup});
    } else {
        // Where the proposal is only to be answered, it is shown in a read-only box of ordinary
        // height.
        t.controls.push_back({ControlKind::kEdit, proposedId, "",
                              Rect::FromSize(fieldLeft, secondTop, fieldWidth, kEditHeight),
                              platform::kControlReadOnly});
    }
    dialog_layout::AddButtonRow(t, buttons, false);
    return t;
}

}  // namespace

// The proposer picks a level, hence the combo box.
void CBidDialog::RegisterTemplate() {
    platform::Resources::Get().AddDialog(LevelsTemplate(
        kTemplate, "PBEM Termination Bid Dialog", kCurrentLevel, kProposedLevel,
        ControlKind::kComboBox, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}}));
}

// The answering player sees the proposal but cannot change it. The buttons carry the dialog's own
// ids instead of the standard OK and Cancel, so the two answers remain distinct from a plain
// dismissal.
void CRespondDialog::RegisterTemplate() {
    platform::Resources::Get().AddDialog(
        LevelsTemplate(kTemplate, "Bid Response Dialog", kCurrentLevel, kProposedLevel,
                       ControlKind::kEdit, {{kAccept, "Accept"}, {kDecline, "Decline"}}));
}

void CNewModemDialog::RegisterTemplate() {
    constexpr int kWidth = 220;
    constexpr int kGroupWidth = 100;
    constexpr int kGroupHeight = 40;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplate, "New Scenario Dialog", kWidth, 112);
    // The side this computer's player takes; the radio buttons are named after the sides.
    t.controls.push_back({ControlKind::kGroupBox, kLocalSideGroup, "Local Side",
                          Rect::FromSize(kMargin, kMargin, kGroupWidth, kGroupHeight), 0});
    // Only the first radio button opens a group, so both belong to the same one; the check box
    // below opens the next and ends it. The buttons cover 12 to 22 and 25 to 35 below the box's
    // top, inside its height of 40.
    t.controls.push_back(
        {ControlKind::kRadioButton, kSide0, "",
         Rect::FromSize(kMargin + 6, kMargin + 12, kGroupWidth - 12, 10),
         platform::kControlAuto | platform::kControlTabStop | platform::kControlGroup});
    t.controls.push_back({ControlKind::kRadioButton, kSide1, "",
                          Rect::FromSize(kMargin + 6, kMargin + 25, kGroupWidth - 12, 10),
                          platform::kControlAuto | platform::kControlTabStop});
    // The left edge of the space beside the group box: a margin, the box's 100, and another
    // margin. The check box starts 6 further in and reaches the right margin, a width of 114 less
    // three margins.
    const int right = 2 * kMargin + kGroupWidth;
    t.controls.push_back(
        {ControlKind::kCheckBox, kFogOfWar, "Fog-of-War",
         Rect::FromSize(right + 6, kMargin + 18, kWidth - kMargin - right - 6, 10),
         platform::kControlAuto | platform::kControlTabStop | platform::kControlGroup});
    // The advantage: the slider between the two sides' names.
    const int sliderTop = kMargin + kGroupHeight + 8;
    dialog_layout::AddAdvantageRow(t, sliderTop, 15, 11, {kAdvantage, kSide0Name, kSide1Name});
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                false);
    // "Rules..." sits at the button row's right end.
    t.controls.push_back({ControlKind::kPushButton, kRules, "Rules...",
                          Rect::FromSize(kWidth - kMargin - dialog_layout::kButtonWidth,
                                         dialog_layout::ButtonRowTop(t),
                                         dialog_layout::kButtonWidth, dialog_layout::kButtonHeight),
                          platform::kControlTabStop});
    platform::Resources::Get().AddDialog(std::move(t));
}

// No extra edit style is passed, so the template itself puts no limit on what is typed.
void CTimerDialog::RegisterTemplate() {
    platform::Resources::Get().AddDialog(FieldTemplate(
        kTemplate, "Timer Dialog", 160, -1, "Enter timeout value in minutes", kMinutes, 0));
}

void CPlayerDialog::RegisterTemplate() {
    platform::DialogTemplate t =
        FieldTemplate(kTemplate, "Player Dialog", 200, -1, "Player name", kName, 0);
    // Room for the check box between the name and the buttons.
    constexpr int kCheckHeight = 12;
    // The template grows by 12 + 4 = 16, and the push buttons are moved down by the same amount to
    // keep their distance from the bottom edge. The two must stay equal, or the buttons would meet
    // the check box or the border.
    t.rect.bottom += kCheckHeight + 4;
    // Repeats FieldTemplate's arithmetic: 10 + 2 + 12 + 4 = 28 below the margin, the place the
    // buttons have just left. A change to the helper's spacing has to be made here too.
    const int checkTop = kMargin + kLabelHeight + 2 + kEditHeight + 4;
    for (platform::ControlTemplate& c : t.controls) {
        if (c.kind == ControlKind::kPushButton) {
            c.rect = c.rect.Offset(0, kCheckHeight + 4);
        }
    }
    // The 200 must match the width given to FieldTemplate above, or the check box no longer spans
    // the dialog.
    t.controls.push_back({ControlKind::kCheckBox, kSameSide, "Play same side as Host player",
                          Rect::FromSize(kMargin, checkTop, 200 - 2 * kMargin, kCheckHeight),
                          platform::kControlAuto | platform::kControlTabStop});
    platform::Resources::Get().AddDialog(std::move(t));
}

void CKeyDialog::RegisterTemplate() {
    // The prompt names the side when the dialog opens.
    platform::Resources::Get().AddDialog(FieldTemplate(
        kTemplate, "Key Dialog", 180, kPrompt, "Encryption key:", kKey, platform::kControlMasked));
}

// The caption and label are fixed, so the label needs no id and the edit box no special style.
void CAddressDialog::RegisterTemplate() {
    platform::Resources::Get().AddDialog(FieldTemplate(
        kTemplate, "Host Address", 180, -1, "Address of the host computer:", kAddress, 0));
}

// Differs from the session dialog only in name, caption and label; the layout and the list's id
// come from ListTemplate.
void CConnectionDialog::RegisterTemplate() {
    platform::Resources::Get().AddDialog(
        ListTemplate(kTemplate, "Connection Dialog", "Select connection type"));
}

void CSessionDialog::RegisterTemplate() {
    platform::Resources::Get().AddDialog(
        ListTemplate(kTemplate, "Session Dialog", "Select session:"));
}

// The single call that registers the whole group. A dialog added to the group needs its line here,
// or its template is not registered with the rest.
void RegisterModesDialogTemplates() {
    CTimerDialog::RegisterTemplate();
    CPlayerDialog::RegisterTemplate();
    CKeyDialog::RegisterTemplate();
    CAddressDialog::RegisterTemplate();
    CConnectionDialog::RegisterTemplate();
    CSessionDialog::RegisterTemplate();
    CCommDialog::RegisterTemplate();
    CMultiDialog::RegisterTemplate();
    CNewModemDialog::RegisterTemplate();
    CBidDialog::RegisterTemplate();
    CRespondDialog::RegisterTemplate();
}
