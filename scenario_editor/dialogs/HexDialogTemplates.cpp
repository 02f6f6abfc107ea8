/*
 * Builds the templates of the editor's hex dialogs in code and adds them to the platform's
 * resources. Small helpers append controls to a template and place them by fixed line heights, so
 * a dialog's parts fit only while box heights and offsets agree. The objective and supply source
 * dialogs share one layout, SideTemplate; breastworks and bridge have their own.
 * RegisterHexDialogTemplates is the entry point and also registers the three templates built by
 * the dialogs taken from the game.
 */
#include "scenario_editor/dialogs/HexDialogTemplates.h"

#include "game/dialogs/DialogLayout.h"
#include "game/dialogs/ObjectiveDialog.h"
#include "game/dialogs/SourceDialog.h"
#include "game/dialogs/StrengthDialog.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"
#include "scenario_editor/dialogs/BreastworksDialog.h"
#include "scenario_editor/dialogs/BridgeDialog.h"
#include "scenario_editor/dialogs/SetObjDialog.h"
#include "scenario_editor/dialogs/SetSourceDialog.h"

namespace {

using platform::ControlKind;
using platform::Rect;

constexpr int kMargin = dialog_layout::kMargin;
constexpr int kLineHeight = 12;
constexpr int kFieldHeight = 13;
constexpr int kLabelHeight = 9;
// The editor's strength dialog titles side 0 at 103 over its list and side 1 at 104.
constexpr int kStrengthSide0Title = 103;
constexpr int kStrengthSide1Title = 104;

// Three lines give a height of 3 * 12 + 14 = 50. Callers start the contents 11 below the top,
// which leaves 3 units under the last line.
void GroupBox(platform::DialogTemplate& t, int id, const char* text, int x, int y, int width,
              int lines) {
    t.controls.push_back({ControlKind::kGroupBox, id, text,
                          Rect::FromSize(x, y, width, lines * kLineHeight + 14), 0});
}

// Radio buttons one below the other from `y`, the first starting the group.
void Radios(platform::DialogTemplate& t, int firstId, std::initializer_list<const char*> texts,
            int x, int y, int width) {
    // Ids run on from the first: three texts from 102 take 102 to 104, so the next control may
    // start at 105.
    int id = firstId;
    for (const char* text : texts) {
        unsigned style = platform::kControlAuto;
        // One tab stop serves the whole group. The edit that LabelledEdit adds carries the group
        // flag itself, so it does not fall into the radio buttons' group.
        if (id == firstId) {
            style |= platform::kControlGroup | platform::kControlTabStop;
        }
        t.controls.push_back({ControlKind::kRadioButton, id, text,
                              Rect::FromSize(x, y, width, kLineHeight - 2), style});
        ++id;
        y += kLineHeight;
    }
}

void LabelledEdit(platform::DialogTemplate& t, int id, const char* label, int x, int y, int width) {
    // The label has no id of its own, as its text is fixed here. Label and edit together are 9 +
    // 13 = 22 units high.
    t.controls.push_back(
        {ControlKind::kStatic, -1, label, Rect::FromSize(x, y, width, kLabelHeight), 0});
    t.controls.push_back({ControlKind::kEdit, id, "",
                          Rect::FromSize(x, y + kLabelHeight, width, kFieldHeight),
                          platform::kControlTabStop | platform::kControlGroup});
}

void OkCancelHelp(platform::DialogTemplate& t) {
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
}

// A side group (none and the two sides, whose names the dialog writes) and, when asked, an
// edit below it.
platform::DialogTemplate SideTemplate(const char* name, const char* caption, int editId,
                                      const char* editLabel) {
    constexpr int kWidth = 170;
    // An editId of 0 means no edit, and the label is then unused and may be null. The shorter
    // dialog saves the 25 units the edit would need.
    const int height = editId != 0 ? 120 : 95;
    auto t = dialog_layout::MakeTemplate(name, caption, kWidth, height);
    GroupBox(t, 101, "Side", kMargin, kMargin, kWidth - 2 * kMargin, 3);
    Radios(t, 102, {"No Side", "", ""}, kMargin + 8, kMargin + 11, kWidth - 2 * kMargin - 16);
    if (editId != 0) {
        // The box is 50 units high and the edit's label starts 54 below the box's top, a gap of 4.
        LabelledEdit(t, editId, editLabel, kMargin, kMargin + 3 * kLineHeight + 18, 60);
    }
    OkCancelHelp(t);
    return t;
}

}  // namespace

void CSetObjDialog::RegisterTemplate() {
    platform::Resources::Get().AddDialog(
        SideTemplate(kTemplateName, "Set Objective Dialog", 105, "Value"));
}

void CSetSourceDialog::RegisterTemplate() {
    platform::Resources::Get().AddDialog(
        SideTemplate(kTemplateName, "Set Supply Source Dialog", 0, nullptr));
}

void CBreastworksDialog::RegisterTemplate() {
    constexpr int kWidth = 170;
    auto t = dialog_layout::MakeTemplate(kTemplateName, "Breastworks Dialog", kWidth, 110);
    t.controls.push_back({ControlKind::kStatic, -1, "Select breastwork sides:",
                          Rect::FromSize(kMargin, kMargin, kWidth - 2 * kMargin, kLabelHeight), 0});
    const char* texts[6] = {"Up", "Up Right", "Down Right", "Down", "Down Left", "Up Left"};
    constexpr int kColumn = (kWidth - 2 * kMargin) / 2;
    for (int i = 0; i < 6; ++i) {
        // Up, Up Right and Down Right on the right; the others on the left, as round the hex.
        const int x = kMargin + (i < 3 ? kColumn : 0);
        // The right column runs down and the left one runs back up: Down (3) lands in row 2, Down
        // Left (4) in row 1 and Up Left (5) in row 0. The ids still follow the hex clockwise from
        // Up, so a box's offset from kFirstBox is its side's number.
        const int y = kMargin + kLabelHeight + 6 + (i < 3 ? i : 5 - i) * kLineHeight;
        t.controls.push_back({ControlKind::kCheckBox, kFirstBox + i, texts[i],
                              Rect::FromSize(x, y, kColumn - 4, kLineHeight - 2),
                              platform::kControlAuto | platform::kControlTabStop});
    }
    OkCancelHelp(t);
    platform::Resources::Get().AddDialog(std::move(t));
}

void CBridgeDialog::RegisterTemplate() {
    constexpr int kWidth = 170;
    auto t = dialog_layout::MakeTemplate(kTemplateName, "Bridge Dialog", kWidth, 130);
    GroupBox(t, 101, "Direction", kMargin, kMargin, kWidth - 2 * kMargin, 4);
    // Four buttons take 102 to 105, which is why the strength edit below has 106.
    Radios(t, 102, {"None", "Up", "Up Right", "Down Right"}, kMargin + 8, kMargin + 11,
           kWidth - 2 * kMargin - 16);
    // Four lines make the box 4 * 12 + 14 = 62 high, so 66 keeps the same gap of 4 as in
    // SideTemplate. A further direction would need the box's line count, this offset, the edit's
    // id and the dialog's height changed together.
    LabelledEdit(t, 106, "Strength", kMargin, kMargin + 4 * kLineHeight + 18, 60);
    OkCancelHelp(t);
    platform::Resources::Get().AddDialog(std::move(t));
}

void RegisterHexDialogTemplates() {
    CSetObjDialog::RegisterTemplate();
    CSetSourceDialog::RegisterTemplate();
    CBreastworksDialog::RegisterTemplate();
    CBridgeDialog::RegisterTemplate();
    // The strength dialog takes its title ids as arguments, so the editor's numbering is given
    // here and not in the dialog.
    CStrengthDialog::RegisterTemplate(kStrengthSide0Title, kStrengthSide1Title);
    CObjectiveDialog::RegisterTemplate();
    CSourceDialog::RegisterTemplate();
}
