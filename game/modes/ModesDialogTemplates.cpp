#include "game/modes/ModesDialogTemplates.h"

#include "game/DialogLayout.h"
#include "game/modes/AddressDialog.h"
#include "game/modes/CommDialog.h"
#include "game/modes/ConnectionDialog.h"
#include "game/modes/KeyDialog.h"
#include "game/modes/MultiDialog.h"
#include "game/modes/PlayerDialog.h"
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
    platform::DialogTemplate t = dialog_layout::MakeTemplate(
        name, caption, width, 3 * kMargin + kLabelHeight + 2 + kEditHeight + 4 + 14);
    const int inner = width - 2 * kMargin;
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
    t.controls.push_back(
        {ControlKind::kListBox, CChoiceDialog::kList, "",
         Rect::FromSize(kMargin, listTop, inner,
                        dialog_layout::ButtonRowTop(t) - kMargin - listTop),
         platform::kControlVScroll | platform::kControlTabStop | platform::kControlGroup});
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                false);
    return t;
}

}  // namespace

void CTimerDialog::RegisterTemplate() {
    platform::Resources::Get().AddDialog(FieldTemplate(
        kTemplate, "Timer Dialog", 160, -1, "Enter timeout value in minutes", kMinutes, 0));
}

void CPlayerDialog::RegisterTemplate() {
    platform::DialogTemplate t =
        FieldTemplate(kTemplate, "Player Dialog", 200, -1, "Player name", kName, 0);
    // Room for the check box between the name and the buttons.
    constexpr int kCheckHeight = 12;
    t.rect.bottom += kCheckHeight + 4;
    const int checkTop = kMargin + kLabelHeight + 2 + kEditHeight + 4;
    for (platform::ControlTemplate& c : t.controls) {
        if (c.kind == ControlKind::kPushButton) {
            c.rect = c.rect.Offset(0, kCheckHeight + 4);
        }
    }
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

void CAddressDialog::RegisterTemplate() {
    platform::Resources::Get().AddDialog(FieldTemplate(
        kTemplate, "Host Address", 180, -1, "Address of the host computer:", kAddress, 0));
}

void CConnectionDialog::RegisterTemplate() {
    platform::Resources::Get().AddDialog(
        ListTemplate(kTemplate, "Connection Dialog", "Select connection type"));
}

void CSessionDialog::RegisterTemplate() {
    platform::Resources::Get().AddDialog(
        ListTemplate(kTemplate, "Session Dialog", "Select session:"));
}

void RegisterModesDialogTemplates() {
    CTimerDialog::RegisterTemplate();
    CPlayerDialog::RegisterTemplate();
    CKeyDialog::RegisterTemplate();
    CAddressDialog::RegisterTemplate();
    CConnectionDialog::RegisterTemplate();
    CSessionDialog::RegisterTemplate();
    CCommDialog::RegisterTemplate();
    CMultiDialog::RegisterTemplate();
}
