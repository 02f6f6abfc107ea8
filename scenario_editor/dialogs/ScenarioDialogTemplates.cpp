/*
 * Builds the header, description and unit dialogs as data and registers them by name. The header
 * and description builders work down the form with a running y, adding controls through small
 * helpers that fix the common heights, and finish with the button row. Control ids are plain
 * numbers here and must match the ones the dialogs' own code uses. A label with an id of its own
 * and an empty text is meant to be filled at run time, while one with id -1 has a fixed caption.
 */
#include "scenario_editor/dialogs/ScenarioDialogTemplates.h"

#include <string>

#include "game/dialogs/DialogLayout.h"
#include "game/dialogs/SelectionDialog.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"

namespace {

using platform::ControlKind;
using platform::Rect;

constexpr int kLabelHeight = 9;
constexpr int kFieldHeight = 13;
constexpr int kComboHeight = 13;
// One label, one field and a gap of 5: 9 + 13 + 5 = 27 units.
constexpr int kRowHeight = kLabelHeight + kFieldHeight + 5;
constexpr int kMargin = dialog_layout::kMargin;

void Label(platform::DialogTemplate& t, int id, const char* text, int x, int y, int width) {
    t.controls.push_back(
        {ControlKind::kStatic, id, text, Rect::FromSize(x, y, width, kLabelHeight), 0});
}

// The style bits are added to the tab stop, so every edit made here can be reached by keyboard.
void Edit(platform::DialogTemplate& t, int id, int x, int y, int width, unsigned style = 0) {
    t.controls.push_back({ControlKind::kEdit, id, "", Rect::FromSize(x, y, width, kFieldHeight),
                          platform::kControlTabStop | style});
}

// A label above an edit box or a drop-down list.
void LabelledField(platform::DialogTemplate& t, ControlKind kind, int id, int labelId,
                   const char* label, int x, int y, int width) {
    Label(t, labelId, label, x, y, width);
    t.controls.push_back(
        {kind, id, "",
         Rect::FromSize(x, y + kLabelHeight, width,
                        kind == ControlKind::kComboBox ? kComboHeight : kFieldHeight),
         platform::kControlTabStop});
}

// The frame starts 3 units left of the margin and is 12 units taller than its rows: 39 for one
// row, 66 for two. Callers move y down by 9 afterwards so that the first label clears the frame's
// caption.
void Group(platform::DialogTemplate& t, const char* text, int y, int rows, int width) {
    t.controls.push_back({ControlKind::kGroupBox, -1, text,
                          Rect::FromSize(kMargin - 3, y, width, rows * kRowHeight + 12), 0});
}

platform::DialogTemplate HeaderTemplate() {
    constexpr int kWidth = 330;
    constexpr int kColumn = 78;
    constexpr int kFieldWidth = 70;
    auto t = dialog_layout::MakeTemplate("HeaderDialog", "Header Dialog", kWidth, 300);
    int y = kMargin;
    LabelledField(t, ControlKind::kEdit, 101, -1, "Title", kMargin, y, kWidth - 2 * kMargin);
    y += kRowHeight;
    // Date, time, phase, side and length.
    const char* dateLabels[5] = {"Year", "Month", "Day", "Hour", "Minute"};
    // Five equal columns share the width between the margins, less four gaps of 4 units. The
    // division rounds down, so a few units may stay free on the right.
    constexpr int kDateWidth = (kWidth - 2 * kMargin - 4 * 4) / 5;
    for (int i = 0; i < 5; ++i) {
        LabelledField(t, ControlKind::kComboBox, 102 + i, -1, dateLabels[i],
                      kMargin + i * (kDateWidth + 4), y, kDateWidth);
    }
    y += kRowHeight;
    LabelledField(t, ControlKind::kComboBox, 107, -1, "Phase", kMargin, y, kFieldWidth);
    LabelledField(t, ControlKind::kComboBox, 108, -1, "Side", kMargin + kColumn, y, kFieldWidth);
    LabelledField(t, ControlKind::kEdit, 109, -1, "Turns", kMargin + 2 * kColumn, y, kFieldWidth);
    y += kRowHeight + 2;
    // Victory levels.
    Group(t, "Victory Levels", y, 1, kWidth - 2 * kMargin + 6);
    y += 9;
    const char* victoryLabels[4] = {"Major Defeat", "Minor Defeat", "Minor Victory",
                                    "Major Victory"};
    for (int i = 0; i < 4; ++i) {
        LabelledField(t, ControlKind::kEdit, 112 + i, -1, victoryLabels[i], kMargin + i * kColumn,
                      y, kFieldWidth);
    }
    // The row began 9 below the frame's top, so this puts y at 9 + 27 + 6 = 42 below it. The frame
    // is 39 high, which leaves 3 units before the next one.
    y += kRowHeight + 6;
    // Ammunition and the computer opponent: the labels carry the side names.
    Group(t, "Ammunition and Computer Opponent", y, 1, kWidth - 2 * kMargin + 6);
    y += 9;
    LabelledField(t, ControlKind::kEdit, 110, 133, "", kMargin, y, kFieldWidth);
    LabelledField(t, ControlKind::kEdit, 111, 128, "", kMargin + kColumn, y, kFieldWidth);
    LabelledField(t, ControlKind::kEdit, 116, 137, "", kMargin + 2 * kColumn, y, 50);
    LabelledField(t, ControlKind::kEdit, 117, 132, "", kMargin + 2 * kColumn + 54, y, 50);
    // The offsets pack three narrower fields into the space of two columns: they start at 156, 210
    // and 264 from the margin, and the last ends at 264 + 40 = 304, level with the four-column
    // rows, where 3 * 78 + 70 is also 304.
    LabelledField(t, ControlKind::kEdit, 118, -1, "Flags", kMargin + 2 * kColumn + 108, y, 40);
    y += kRowHeight + 6;
    // Point values of each side.
    Group(t, "Point Values", y, 2, kWidth - 2 * kMargin + 6);
    y += 9;
    // Edit and label ids run in parallel, one row per side, so an entry moved in one table must
    // move in the other. The ids are not consecutive and cannot be computed from the indexes.
    const int pointEdits[2][4] = {{119, 120, 121, 1002}, {122, 123, 124, 1003}};
    const int pointLabels[2][4] = {{129, 131, 130, 1000}, {134, 136, 135, 1001}};
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 4; ++i) {
            LabelledField(t, ControlKind::kEdit, pointEdits[side][i], pointLabels[side][i], "",
                          kMargin + i * kColumn, y, kFieldWidth);
        }
        y += kRowHeight;
    }
    // Replaces the height of 300 given at the start with one that follows from the rows, so adding
    // a row makes the dialog grow. It is set before the button row is added to the template.
    t.rect = Rect::FromSize(0, 0, kWidth, y + 10 + dialog_layout::kButtonHeight + kMargin);
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    return t;
}

platform::DialogTemplate DescTemplate() {
    constexpr int kWidth = 280;
    auto t = dialog_layout::MakeTemplate("DescDialog", "Description Dialog", kWidth, 190);
    int y = kMargin;
    LabelledField(t, ControlKind::kEdit, 102, -1, "Author", kMargin, y, kWidth - 2 * kMargin);
    y += kRowHeight;
    Label(t, -1, "Description", kMargin, y, kWidth - 2 * kMargin);
    Edit(t, 101, kMargin, y + kLabelHeight, kWidth - 2 * kMargin,
         platform::kControlMultiLine | platform::kControlVScroll | platform::kControlWantReturn);
    // Stretches the edit just added from a single line to the space above the buttons, ending 6
    // units over them. It relies on that edit being the last control, so nothing may be added
    // between the two statements.
    t.controls.back().rect = Rect::FromSize(kMargin, y + kLabelHeight, kWidth - 2 * kMargin,
                                            dialog_layout::ButtonRowTop(t) - y - kLabelHeight - 6);
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    return t;
}

platform::DialogTemplate UnitTemplate() {
    constexpr int kWidth = 150;
    constexpr int kHeight = 200;
    auto t = dialog_layout::MakeTemplate("UnitDialog", "Unit Dialog", kWidth, kHeight);
    // The tree covers the whole dialog and there are no buttons; the dialog is not centred.
    t.centered = false;
    t.controls.push_back(
        {ControlKind::kTree, 101, "", Rect::FromSize(0, 0, kWidth, kHeight),
         platform::kControlTabStop | platform::kControlVScroll | platform::kControlHScroll});
    return t;
}

}  // namespace

void RegisterScenarioDialogTemplates() {
    CSelectionDialog::RegisterTemplate();
    platform::Resources& resources = platform::Resources::Get();
    // The header template stands for all three: once it is found, none of them is added again. The
    // selection dialog's registration lies before this test and runs on every call.
    if (resources.FindDialog("HeaderDialog")) {
        return;
    }
    resources.AddDialog(HeaderTemplate());
    resources.AddDialog(DescTemplate());
    resources.AddDialog(UnitTemplate());
}
