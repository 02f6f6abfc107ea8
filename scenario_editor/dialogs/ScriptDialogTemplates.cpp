/*
 * Builds four dialog layouts in code and hands them to the shared platform::Resources. Each
 * builder starts from MakeTemplate with a name and a size, appends controls through the small
 * helpers, and ends with AddButtonRow. Control ids come from the dialog classes, and rows of like
 * controls count up from a base id, so the order of captions and labels must match the order of
 * those ids. RegisterScriptDialogTemplates adds all four together, or none when the script
 * template is already there.
 */
#include "scenario_editor/dialogs/ScriptDialogTemplates.h"

#include "game/dialogs/DialogLayout.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"
#include "scenario_editor/dialogs/AnimDialog.h"
#include "scenario_editor/dialogs/EditOrderDialog.h"
#include "scenario_editor/dialogs/NameDialog.h"
#include "scenario_editor/dialogs/ScriptDialog.h"

namespace {

using dialog_layout::kMargin;
using platform::ControlKind;
using platform::Rect;

constexpr int kLabelHeight = 9;
constexpr int kFieldHeight = 13;
constexpr int kButtonWidth = dialog_layout::kButtonWidth;
constexpr int kButtonHeight = dialog_layout::kButtonHeight;

// A style passed by the caller replaces the default, so it must name kControlTabStop again to keep
// the control in the tab order, as the lists and the tree do.
void Add(platform::DialogTemplate& t, ControlKind kind, int id, const char* text, Rect rect,
         unsigned style = platform::kControlTabStop) {
    t.controls.push_back({kind, id, text, rect, style});
}

void Label(platform::DialogTemplate& t, const char* text, int x, int y, int width) {
    // Labels share the id -1, so they cannot be told apart by id, and style 0 keeps them out of
    // the tab order.
    Add(t, ControlKind::kStatic, -1, text, Rect::FromSize(x, y, width, kLabelHeight), 0);
}

// A titled list with its three buttons below it.
void ListWithButtons(platform::DialogTemplate& t, const char* title, int listId, int firstButton,
                     const char* const (&captions)[3], int y, int width, int height) {
    Label(t, title, kMargin, y, width);
    Add(t, ControlKind::kListBox, listId, "",
        Rect::FromSize(kMargin, y + kLabelHeight, width, height),
        platform::kControlTabStop | platform::kControlVScroll | platform::kControlTabStops);
    // With y = 10 and height 48 the list spans 19 to 67 and the buttons start at 70. The whole
    // block takes kLabelHeight + height + 3 + kButtonHeight.
    const int buttonTop = y + kLabelHeight + height + 3;
    for (int i = 0; i < 3; ++i) {
        // Ids follow the caption order: for the scripts, "Rename" gets kAddScript + 2. Moving a
        // caption without its id would put it on another button's action.
        Add(t, ControlKind::kPushButton, firstButton + i, captions[i],
            Rect::FromSize(kMargin + i * (kButtonWidth + 4), buttonTop, kButtonWidth,
                           kButtonHeight));
    }
}

platform::DialogTemplate ScriptTemplate() {
    constexpr int kWidth = 260;
    auto t =
        dialog_layout::MakeTemplate(CScriptDialog::kTemplateName, "Script Dialog", kWidth, 250);
    // The dialog places itself.
    t.centered = false;
    const int listWidth = kWidth - 2 * kMargin;
    const char* const scriptButtons[3] = {"Add", "Delete", "Rename"};
    ListWithButtons(t, "Scripts", CScriptDialog::kScripts, CScriptDialog::kAddScript, scriptButtons,
                    kMargin, listWidth, 48);
    const char* const orderButtons[3] = {"Add", "Delete", "Modify"};
    // The 48 repeats the height of the script list and must change with it. The first block ends
    // 60 + kButtonHeight below its top and this one starts at 67 + kButtonHeight, which leaves a
    // gap of 7.
    ListWithButtons(t, "Orders", CScriptDialog::kOrders, CScriptDialog::kAddOrder, orderButtons,
                    kMargin + kLabelHeight + 48 + kButtonHeight + 10, listWidth, 110);
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {CScriptDialog::kAnimate, "Animate"}},
                                true);
    return t;
}

platform::DialogTemplate NameTemplate() {
    constexpr int kWidth = 200;
    auto t = dialog_layout::MakeTemplate(CNameDialog::kTemplateName, "Name Dialog", kWidth, 60);
    Label(t, "Script Name:", kMargin, kMargin, kWidth - 2 * kMargin);
    Add(t, ControlKind::kEdit, CNameDialog::kNameEdit, "",
        Rect::FromSize(kMargin, kMargin + kLabelHeight, kWidth - 2 * kMargin, kFieldHeight));
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    return t;
}

platform::DialogTemplate OrderTemplate() {
    constexpr int kWidth = 250;
    constexpr int kTreeHeight = 130;
    auto t =
        dialog_layout::MakeTemplate(CEditOrderDialog::kTemplateName, "Order Dialog", kWidth, 260);
    int y = kMargin;
    Add(t, ControlKind::kTree, CEditOrderDialog::kTree, "",
        Rect::FromSize(kMargin, y, kWidth - 2 * kMargin, kTreeHeight),
        platform::kControlTabStop | platform::kControlVScroll);
    y += kTreeHeight + 5;
    const char* labels[5] = {"Year", "Month", "Day", "Hour", "Minute"};
    // Five columns share the inner width less four gaps of 4, rounded down. A margin of 6 would
    // give (250 - 12 - 16) / 5 = 44, with 2 units left over at the right.
    constexpr int kDateWidth = (kWidth - 2 * kMargin - 4 * 4) / 5;
    for (int i = 0; i < 5; ++i) {
        const int x = kMargin + i * (kDateWidth + 4);
        Label(t, labels[i], x, y, kDateWidth);
        Add(t, ControlKind::kComboBox, CEditOrderDialog::kYear + i, "",
            Rect::FromSize(x, y + kLabelHeight, kDateWidth, kFieldHeight));
    }
    y += kLabelHeight + kFieldHeight + 5;
    Label(t, "Objective", kMargin, y, 80);
    Add(t, ControlKind::kEdit, CEditOrderDialog::kObjective, "",
        Rect::FromSize(kMargin, y + kLabelHeight, 80, kFieldHeight));
    Label(t, "Order Type", kMargin + 90, y, 100);
    Add(t, ControlKind::kComboBox, CEditOrderDialog::kType, "",
        Rect::FromSize(kMargin + 90, y + kLabelHeight, 100, kFieldHeight));
    y += kLabelHeight + kFieldHeight + 10;
    // This replaces the height of 260 given above with the sum of the rows: 135 for the tree, 27
    // for the date and 32 for the last fields, plus the buttons and both margins. It comes before
    // AddButtonRow so that the row is added to a template of the final size.
    t.rect = Rect::FromSize(0, 0, kWidth, y + kButtonHeight + kMargin);
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    return t;
}

platform::DialogTemplate AnimTemplate() {
    // Buttons of 28 x 24 pixels, as the pictures are: 19 x 16 dialog units in the house font.
    constexpr int kButton = 19;
    constexpr int kButtonTall = 16;
    // Seven buttons and six gaps of 2 take 145 units, so the last button, at offset 126, ends
    // exactly at the right margin.
    constexpr int kWidth = 2 * kMargin + 7 * kButton + 6 * 2;
    auto t =
        dialog_layout::MakeTemplate(CAnimDialog::kTemplateName, "Animation Dialog", kWidth, 60);
    // Unlike a label, this text has an id of its own, so the dialog can reach it to fill it in.
    Add(t, ControlKind::kStatic, CAnimDialog::kTimeText, "",
        Rect::FromSize(kMargin, kMargin, kWidth - 2 * kMargin, kLabelHeight),
        platform::kControlCenter);
    const char* captions[7] = {"Begin", "LLeft", "Left", "Stop", "Right", "RRight", "End"};
    for (int i = 0; i < 7; ++i) {
        Add(t, ControlKind::kPushButton, CAnimDialog::kToStart + i, captions[i],
            Rect::FromSize(kMargin + i * (kButton + 2), kMargin + kLabelHeight + 6, kButton,
                           kButtonTall));
    }
    // Help on a row of its own below the pictures.
    t.rect = Rect::FromSize(0, 0, kWidth,
                            kMargin + kLabelHeight + 6 + kButtonTall + 6 + kButtonHeight + kMargin);
    dialog_layout::AddButtonRow(t, {}, true);
    return t;
}

}  // namespace

void RegisterScriptDialogTemplates() {
    platform::Resources& resources = platform::Resources::Get();
    // The script template stands for all four, so it must not be registered on its own elsewhere,
    // or the other three would be left out.
    if (resources.FindDialog(CScriptDialog::kTemplateName)) {
        return;
    }
    resources.AddDialog(ScriptTemplate());
    resources.AddDialog(NameTemplate());
    resources.AddDialog(OrderTemplate());
    resources.AddDialog(AnimTemplate());
}
