/*
 * Lays out four dialogs for reinforcements, schedules and releases and defines the
 * RegisterTemplate members that add them to the shared resources. Each builder makes a sized
 * template first, because the lists and the lower rows are measured from ButtonRowTop of that
 * template, then adds its fields and last its button row. The date fields and the edits beside
 * them use plain numbers as ids, which must agree with those the dialog classes read.
 * RegisterUnitsDialogTemplates runs the four members and then registers the shared unit list.
 */
#include "scenario_editor/dialogs/UnitsDialogTemplates.h"

#include "game/dialogs/DialogLayout.h"
#include "game/dialogs/UnitListDialog.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"
#include "scenario_editor/dialogs/EditReleaseDialog.h"
#include "scenario_editor/dialogs/EditScheduleDialog.h"
#include "scenario_editor/dialogs/ReinforceDialog.h"
#include "scenario_editor/dialogs/RelAddDialog.h"

namespace {

using platform::ControlKind;
using platform::Rect;

constexpr int kMargin = dialog_layout::kMargin;
constexpr int kLabelHeight = 9;
constexpr int kFieldHeight = 13;
// One label, its field and a gap of 5: 9 + 13 + 5 = 27 units from one row to the next.
constexpr int kRowHeight = kLabelHeight + kFieldHeight + 5;
constexpr unsigned kListStyle = platform::kControlTabStop | platform::kControlVScroll;

void LabelledField(platform::DialogTemplate& t, ControlKind kind, int id, const char* label, int x,
                   int y, int width) {
    // The label carries id -1 and no tab stop; only the field below it can be reached by id or
    // with the Tab key.
    t.controls.push_back(
        {ControlKind::kStatic, -1, label, Rect::FromSize(x, y, width, kLabelHeight), 0});
    t.controls.push_back({kind, id, "", Rect::FromSize(x, y + kLabelHeight, width, kFieldHeight),
                          platform::kControlTabStop});
}

// The five date and time lists from `firstId` in a row.
void DateTimeRow(platform::DialogTemplate& t, int firstId, int x, int y, int width) {
    const char* labels[5] = {"Year", "Month", "Day", "Hour", "Minute"};
    // Four gaps of 4 come off before the division, which rounds down. A width of 228 gives (228 -
    // 16) / 5 = 42, so the columns start 46 apart and 2 units stay free at the right.
    const int each = (width - 4 * 4) / 5;
    for (int i = 0; i < 5; ++i) {
        LabelledField(t, ControlKind::kComboBox, firstId + i, labels[i], x + i * (each + 4), y,
                      each);
    }
}

platform::DialogTemplate ReinforceTemplate() {
    constexpr int kWidth = 240;
    auto t = dialog_layout::MakeTemplate(CReinforceDialog::kTemplateName, "Reinforce Dialog",
                                         kWidth, 110);
    // The row takes ids 101 to 105, so the edits below start at 106.
    DateTimeRow(t, 101, kMargin, kMargin, kWidth - 2 * kMargin);
    const int y = kMargin + kRowHeight + 4;
    constexpr int kField = 64;
    constexpr int kColumn = kField + 12;
    // The ids do not run from left to right: Location, in the middle, is 108 and Protection, at
    // the right, is 107. The columns start 76 apart, so the three fields take 216 units.
    LabelledField(t, ControlKind::kEdit, 106, "Probability", kMargin, y, kField);
    LabelledField(t, ControlKind::kEdit, 108, "Location", kMargin + kColumn, y, kField);
    LabelledField(t, ControlKind::kEdit, 107, "Protection", kMargin + 2 * kColumn, y, kField);
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    return t;
}

// A list over the dialog's width above the buttons.
void ListAbove(platform::DialogTemplate& t, int id, int width) {
    // The list starts at the top margin and its height leaves one more margin above the buttons.
    // The template must already have its size, since ButtonRowTop is taken from it.
    t.controls.push_back({ControlKind::kListBox, id, "",
                          Rect::FromSize(kMargin, kMargin, width - 2 * kMargin,
                                         dialog_layout::ButtonRowTop(t) - 2 * kMargin),
                          kListStyle});
}

platform::DialogTemplate ScheduleTemplate() {
    constexpr int kWidth = 300;
    auto t = dialog_layout::MakeTemplate(CEditScheduleDialog::kTemplateName, "Scheduled Dialog",
                                         kWidth, 180);
    ListAbove(t, CEditScheduleDialog::kList, kWidth);
    dialog_layout::AddButtonRow(t,
                                {{platform::kIdOk, "OK"},
                                 {CEditScheduleDialog::kModify, "Modify"},
                                 {CEditScheduleDialog::kDelete, "Delete"}},
                                true);
    return t;
}

platform::DialogTemplate RelAddTemplate() {
    constexpr int kWidth = 240;
    auto t = dialog_layout::MakeTemplate(CRelAddDialog::kTemplateName, "Add Release Dialog", kWidth,
                                         230);
    // Space for two field rows is reserved upward from the buttons, 2 * 27 + 6 = 60 units, and the
    // tree gets what remains above. A taller dialog therefore enlarges the tree only.
    const int lower = dialog_layout::ButtonRowTop(t) - 2 * kRowHeight - 6;
    t.controls.push_back({ControlKind::kTree, CRelAddDialog::kTree, "",
                          Rect::FromSize(kMargin, kMargin, kWidth - 2 * kMargin, lower - kMargin),
                          platform::kControlTabStop | platform::kControlVScroll});
    // Here the date fields take ids 102 to 106, one higher than in the reinforcement dialog, and
    // Probability follows as 107.
    DateTimeRow(t, 102, kMargin, lower + 2, kWidth - 2 * kMargin);
    // The second row starts 29 below the tree and its field ends at 51, which leaves 9 units above
    // the buttons.
    LabelledField(t, ControlKind::kEdit, 107, "Probability", kMargin, lower + kRowHeight + 2, 64);
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    return t;
}

platform::DialogTemplate ReleaseTemplate() {
    constexpr int kWidth = 260;
    auto t = dialog_layout::MakeTemplate(CEditReleaseDialog::kTemplateName, "Release Dialog",
                                         kWidth, 160);
    ListAbove(t, CEditReleaseDialog::kList, kWidth);
    dialog_layout::AddButtonRow(
        t, {{platform::kIdOk, "OK"}, {CEditReleaseDialog::kDelete, "Delete"}}, true);
    return t;
}

}  // namespace

void CReinforceDialog::RegisterTemplate() {
    platform::Resources::Get().AddDialog(ReinforceTemplate());
}

void CEditScheduleDialog::RegisterTemplate() {
    platform::Resources::Get().AddDialog(ScheduleTemplate());
}

void CRelAddDialog::RegisterTemplate() {
    platform::Resources::Get().AddDialog(RelAddTemplate());
}

void CEditReleaseDialog::RegisterTemplate() {
    platform::Resources::Get().AddDialog(ReleaseTemplate());
}

void RegisterUnitsDialogTemplates() {
    CReinforceDialog::RegisterTemplate();
    CEditScheduleDialog::RegisterTemplate();
    CRelAddDialog::RegisterTemplate();
    CEditReleaseDialog::RegisterTemplate();
    CUnitListDialog::RegisterTemplate(true);
}
