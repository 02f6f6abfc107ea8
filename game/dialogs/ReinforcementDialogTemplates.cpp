/*
 * Builds and registers the dialog templates for the schedule, arrival and release lists.
 * ListTemplate lays out the part they share, one scrolling list above the button row; each
 * RegisterTemplate then adds its own buttons and hands the finished template to the resources.
 */
#include "game/dialogs/ReinforcementDialogTemplates.h"

#include "game/dialogs/ArrivedDialog.h"
#include "game/dialogs/DialogLayout.h"
#include "game/dialogs/ReleaseDialog.h"
#include "game/dialogs/ScheduleDialog.h"
#include "platform/ui/Resources.h"

namespace {

using dialog_layout::kMargin;

// A list of text lines over the template's width, above the button row.
platform::DialogTemplate ListTemplate(const char* name, const char* caption, int width, int height,
                                      int listId) {
    platform::DialogTemplate t = dialog_layout::MakeTemplate(name, caption, width, height);
    // The list starts one margin from the top and ends one margin above the buttons, hence the two
    // margins taken from the height. The list's id comes from the dialog class, because the dialog
    // looks the control up by that id.
    t.controls.push_back({platform::ControlKind::kListBox, listId, "",
                          platform::Rect::FromSize(kMargin, kMargin, width - 2 * kMargin,
                                                   dialog_layout::ButtonRowTop(t) - 2 * kMargin),
                          platform::kControlVScroll | platform::kControlTabStop});
    return t;
}

}  // namespace

void CScheduleDialog::RegisterTemplate() {
    platform::DialogTemplate t =
        ListTemplate(kTemplateName, "Scheduled Dialog", 300, 160, CScheduleDialog::kList);
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}}, true);
    // The template is moved into the resources, so the buttons have to be added before this.
    platform::Resources::Get().AddDialog(std::move(t));
}

void CArrivedDialog::RegisterTemplate() {
    platform::DialogTemplate t =
        ListTemplate(kTemplateName, "Arrived Dialog", 260, 140, CArrivedDialog::kList);
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    platform::Resources::Get().AddDialog(std::move(t));
}

void CReleaseDialog::RegisterTemplate() {
    platform::DialogTemplate t =
        ListTemplate(kTemplateName, "Release Dialog", 260, 140, CReleaseDialog::kList);
    // The dialog places itself at three quarters of its parent.
    t.centered = false;
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    platform::Resources::Get().AddDialog(std::move(t));
}

void RegisterReinforcementDialogTemplates() {
    CScheduleDialog::RegisterTemplate();
    CArrivedDialog::RegisterTemplate();
    CReleaseDialog::RegisterTemplate();
}
