/*
 * Builds the campaign editor's dialog templates, its menu bar and context menu, the F1 accelerator
 * and the command texts in code, and registers them in the shared platform::Resources store along
 * with the names of the bitmap and icon sheets. RegisterCampaignEditorResources runs the three Add
 * functions in turn, and CCampaignFrame::Make calls it before it loads anything by name. Template
 * names, control ids and command ids are the link to the rest of the editor, so a change to one
 * here needs the same change where it is looked up.
 */
#include "campaign_editor/CampaignEditorResources.h"

#include <string>
#include <vector>

#include "display/sheets/SheetLayout.h"
#include "engine/GameInfo.h"
#include "game/dialogs/DialogLayout.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"

namespace {

using platform::ControlKind;
using platform::Rect;

constexpr int kWidth = 260;
constexpr int kLabelHeight = 9;
constexpr int kLineHeight = 13;

// A label with an edit box below it, from `y` on; answers the y after them.
int AddField(platform::DialogTemplate& t, int y, const char* label, int id, int height,
             unsigned style = 0, int labelId = -1) {
    // The label and the box share one width: the dialog's, less a margin on both sides.
    const int width = t.rect.Width() - 2 * dialog_layout::kMargin;
    t.controls.push_back({ControlKind::kStatic, labelId, label,
                          Rect::FromSize(dialog_layout::kMargin, y, width, kLabelHeight), 0});
    t.controls.push_back({ControlKind::kEdit, id, "",
                          Rect::FromSize(dialog_layout::kMargin, y + kLabelHeight, width, height),
                          platform::kControlTabStop | style});
    // With a one-line box the next field starts 9 + 13 + 5 = 27 below this one. The last field of
    // a dialog has no follower, so its caller drops the answer.
    return y + kLabelHeight + height + 5;
}

// kControlWantReturn lets Enter break the line inside the box instead of pressing OK;
// JoinBlockLines later turns such a break into a blank.
constexpr unsigned kMultiLine =
    platform::kControlMultiLine | platform::kControlVScroll | platform::kControlWantReturn;

void AddOkCancel(platform::DialogTemplate& t, bool help) {
    // The ids are the framework's own, so a click on OK ends in the dialog's OnOK, where
    // CCampaignFieldDialog checks its fields.
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                help);
}

// An id has a meaning only together with its template: 102 is the map in the campaign and choice
// dialogs, a description in the outcome and situation dialogs and the Branch button in the
// new-situation dialog.
void AddDialogs(platform::Resources& resources) {
    {
        auto t = dialog_layout::MakeTemplate("CampaignDialog", "Campaign Dialog", kWidth, 190);
        int y = dialog_layout::kMargin;
        y = AddField(t, y, "Title", 101, kLineHeight);
        y = AddField(t, y, "Map", 102, kLineHeight);
        AddField(t, y, "Description", 103, 80, kMultiLine);
        AddOkCancel(t, true);
        resources.AddDialog(std::move(t));
    }
    {
        auto t = dialog_layout::MakeTemplate("NewSituationDialog", "New Situation Dialog", 180, 62);
        t.controls.push_back({ControlKind::kStatic, -1, "Select type of Situation",
                              Rect::FromSize(dialog_layout::kMargin, 10, 166, kLabelHeight), 0});
        // The two types are buttons with ids of their own, so this dialog has no OK button.
        dialog_layout::AddButtonRow(
            t, {{101, "Terminal"}, {102, "Branch"}, {platform::kIdCancel, "Cancel"}}, false);
        resources.AddDialog(std::move(t));
    }
    {
        auto t = dialog_layout::MakeTemplate("OutcomeDialog", "Outcome Dialog", kWidth, 236);
        int y = dialog_layout::kMargin;
        y = AddField(t, y, "Scenario", 101, kLineHeight);
        // Both description boxes start with the same label text, so their labels get ids (106
        // above box 102, 105 above box 103) by which code can tell them apart. The other labels
        // keep -1.
        y = AddField(t, y, "Description", 102, 60, kMultiLine, 106);
        y = AddField(t, y, "Description", 103, 60, kMultiLine, 105);
        AddField(t, y, "Payoff", 104, kLineHeight);
        AddOkCancel(t, true);
        resources.AddDialog(std::move(t));
    }
    {
        auto t = dialog_layout::MakeTemplate("ChoiceDialog", "Choice Dialog", kWidth, 190);
        int y = dialog_layout::kMargin;
        y = AddField(t, y, "Name", 101, kLineHeight);
        y = AddField(t, y, "Map", 102, kLineHeight);
        AddField(t, y, "Description", 103, 80, kMultiLine);
        AddOkCancel(t, true);
        resources.AddDialog(std::move(t));
    }
    {
        auto t = dialog_layout::MakeTemplate("BranchDialog", "Branch Dialog", kWidth, 170);
        t.controls.push_back({ControlKind::kStatic, -1, "Select Situation",
                              Rect::FromSize(dialog_layout::kMargin, 7, 246, kLabelHeight), 0});
        // The list is owner-drawn, so its rows show nothing until the dialog's code paints them.
        t.controls.push_back({ControlKind::kListBox, 1021, "",
                              Rect::FromSize(dialog_layout::kMargin, 18, 246, 122),
                              platform::kControlTabStop | platform::kControlVScroll |
                                  platform::kControlOwnerDraw | platform::kControlNotify});
        AddOkCancel(t, true);
        resources.AddDialog(std::move(t));
    }
    {
        auto t = dialog_layout::MakeTemplate("SituationDialog", "Situation Dialog", kWidth, 200);
        int y = dialog_layout::kMargin;
        y = AddField(t, y, "Name", 101, kLineHeight);
        // Map is box 103 and Description box 102, against their order on screen; exchanging the
        // ids would put each text into the other's field.
        y = AddField(t, y, "Map", 103, kLineHeight);
        y = AddField(t, y, "Description", 102, kLineHeight);
        AddField(t, y, "Background", 104, 70, kMultiLine);
        AddOkCancel(t, true);
        resources.AddDialog(std::move(t));
    }
}

platform::MenuItemTemplate Item(const char* text, int command) {
    platform::MenuItemTemplate item;
    item.text = text;
    item.command = command;
    return item;
}

platform::MenuItemTemplate Popup(const char* text, std::vector<platform::MenuItemTemplate> items) {
    platform::MenuItemTemplate popup;
    popup.text = text;
    popup.items = std::move(items);
    return popup;
}

// AddMenus calls this twice, for the menu bar and for the context menu, so an entry added here
// shows in both. Its id also needs a case in CCampaignFrame::OnUpdateCommand and OnCommand.
platform::MenuItemTemplate DataMenu() {
    return Popup("&Data", {Item("&Add", kCommandDataAdd), Item("&Edit", kCommandDataEdit),
                           Item("&Delete", kCommandDataDelete), Item("&Raise", kCommandDataRaise),
                           Item("&Lower", kCommandDataLower), platform::MenuItemTemplate{},
                           Item("&Goto Situation", kCommandDataGoto),
                           Item("&View Branching", kCommandDataBranching),
                           Item("&Check Expected Values", kCommandDataCheck)});
}

void AddMenus(platform::Resources& resources) {
    platform::MenuTemplate menu;
    menu.name = "FileMenu";
    // The text after the tab in Contents merely shows the key; F1 itself works through the
    // accelerator table below.
    menu.items = {Popup("&File", {Item("&New", kCommandNew), Item("&Open...", kCommandOpen),
                                  Item("&Save", kCommandSave), Item("Save &As...", kCommandSaveAs),
                                  platform::MenuItemTemplate{}, Item("E&xit", kCommandExit)}),
                  DataMenu(),
                  Popup("&Help", {Item("&Contents\tF1", kCommandHelpContents),
                                  Item("&About", kCommandAbout)})};
    resources.AddMenu(std::move(menu));
    // The Data popup sits inside an outer menu because CCampaignFrame::OnContextMenu loads the
    // menu by name and tracks its first submenu.
    platform::MenuTemplate context;
    context.name = kContextMenuName;
    context.items = {DataMenu()};
    resources.AddMenu(std::move(context));
    platform::AcceleratorTable accelerators;
    accelerators.name = "ProgramAccel";
    accelerators.entries = {{platform::Key::kF1, 0, kCommandHelpContents}};
    resources.AddAccelerators(std::move(accelerators));
}

void AddStrings(platform::Resources& resources) {
    // The ids are the command ids. Each text is a sentence and a short name with a line break
    // between them, and a new row must keep that form.
    const struct {
        int id;
        const char* text;
    } strings[] = {
        {kCommandNew, "Create a new campaign\nNew"},
        {kCommandOpen, "Open an existing campaign\nOpen"},
        {kCommandSave, "Save the campaign\nSave"},
        {kCommandSaveAs, "Save the campaign under a new name\nSave As"},
        {kCommandExit, "Quit the campaign editor\nExit"},
        {kCommandHelpContents, "Show the help contents\nHelp"},
        {kCommandAbout, "Show the editor's name and version\nAbout"},
        {kCommandDataAdd, "Add a situation or a choice after the selection\nAdd"},
        {kCommandDataEdit, "Edit the selected item\nEdit"},
        {kCommandDataDelete, "Delete the selected situation or choice\nDelete"},
        {kCommandDataRaise, "Move the selection up\nRaise"},
        {kCommandDataLower, "Move the selection down\nLower"},
        {kCommandDataGoto, "Select the situation this result leads to\nGoto Situation"},
        {kCommandDataBranching, "Show every path through the campaign\nView Branching"},
        {kCommandDataCheck, "Check the payoff matrices\nCheck Expected Values"},
    };
    for (const auto& entry : strings) {
        resources.AddString(entry.id, entry.text);
    }
    // "1" is the name under which CCampaignFrame::Make asks for the toolbar's bitmap.
    resources.AddFile(platform::ResourceFile::kBitmap, "1",
                      SheetFileName(SheetId::kCampaignToolbar));
    // The strips of all games are registered, not just that of the folder's game. The name is the
    // strip's number as text, so a strip 7 would be found as "7".
    for (int game = 0; game < kGameCount; ++game) {
        resources.AddFile(platform::ResourceFile::kBitmap, std::to_string(CampaignIconStrip(game)),
                          SheetFileName(CampaignIconSheet(game)));
    }
    resources.AddFile(platform::ResourceFile::kIcon, kProgramIconLarge,
                      SheetFileName(SheetId::kCampeditIconLg));
    resources.AddFile(platform::ResourceFile::kIcon, kProgramIconSmall,
                      SheetFileName(SheetId::kCampeditIconSm));
}

}  // namespace

void RegisterCampaignEditorResources() {
    platform::Resources& resources = platform::Resources::Get();
    // This one template stands for the whole set, since AddDialogs registers it first and the
    // three Add functions run together. If it were renamed there alone, the test would miss and a
    // second call would register everything again.
    if (resources.FindDialog("CampaignDialog")) {
        return;
    }
    AddDialogs(resources);
    AddMenus(resources);
    AddStrings(resources);
}
