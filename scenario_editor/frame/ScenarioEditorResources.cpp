#include "scenario_editor/frame/ScenarioEditorResources.h"

#include <array>
#include <string>
#include <vector>

#include "display/info/JumpDialog.h"
#include "display/sheets/MapCursors.h"
#include "display/sheets/SheetLayout.h"
#include "engine/GameInfo.h"
#include "game/dialogs/ParameterDialog.h"
#include "platform/ui/Resources.h"
#include "scenario_editor/dialogs/HexDialogTemplates.h"
#include "scenario_editor/dialogs/ScenarioDialogTemplates.h"
#include "scenario_editor/dialogs/ScriptDialogTemplates.h"
#include "scenario_editor/dialogs/UnitsDialogTemplates.h"
#include "scenario_editor/dialogs/ViewDialogTemplates.h"

namespace {

using platform::Key;
using platform::MenuItemTemplate;

MenuItemTemplate Item(const char* text, int command) {
    MenuItemTemplate item;
    item.text = text;
    item.command = command;
    return item;
}

MenuItemTemplate Popup(const char* text, std::vector<MenuItemTemplate> items) {
    MenuItemTemplate popup;
    popup.text = text;
    popup.items = std::move(items);
    return popup;
}

MenuItemTemplate Separator() {
    return MenuItemTemplate{};
}

void AddMenu(platform::Resources& resources) {
    platform::MenuTemplate menu;
    menu.name = "MainMenu";
    menu.items = {
        Popup("File", {Item("New...", 101), Item("Open...", 102), Item("Save", 103),
                       Item("Save As...", 104), Separator(), Item("Write OB Id's to File...", 105),
                       Separator(), Item("Exit", 106)}),
        Popup("Scenario",
              {Item("Header...", 201), Item("Description...", 202),
               Popup("Conditions", {Item("Normal", 301), Item("Snow", 302)}), Separator(),
               Item("Restore Units", 204), Item("Duplicate Leaders...", 205)}),
        Popup("Command", {Item("To Top of Stack", 401),       Item("To Bottom of Stack", 402),
                          Item("Leaders To Top", 403),        Item("Turn Clockwise", 404),
                          Item("Turn Counterclockwise", 405), Item("About Face", 406),
                          Item("Change Formation", 407),      Item("Change Extended Order", 408),
                          Item("Increase Strength", 409),     Item("Decrease Strength", 410),
                          Item("Increase Fatigue", 411),      Item("Decrease Fatigue", 412),
                          Item("Toggle Disrupted", 413),      Item("Toggle Rout", 414),
                          Item("Increase Ammo", 416),         Item("Decrease Ammo", 415),
                          Item("Toggle Fixed", 417),          Item("Toggle Has Boats", 418),
                          Item("Split Leader", 419),          Separator(),
                          Item("Remove From Map", 420),       Separator(),
                          Item("Display Unit Dialog", 421)}),
        Popup("Hexes", {Item("Add/Remove Bridge", 501), Item("Add/Remove Breastworks", 502),
                        Item("Add/Remove Objective", 503), Item("Add/Remove Supply Source", 504)}),
        Popup("Units", {Item("Scheduled", 601), Item("Add Reinforcement", 602),
                        Item("Add Release", 603), Item("View/Delete Releases", 604)}),
        Popup("Info", {Item("Strength...", 701), Item("Objectives...", 702),
                       Item("Supply Sources...", 703)}),
        Popup("Scripts", {Item("View/Edit", 801)}),
        Popup(
            "View",
            {Item("Units Off", 901), Item("Unit Bases Off", 902), Item("Leaders On Top", 903),
             Item("Objectives", 904), Item("Supply Sources", 905), Item("Locations...", 906),
             Item("Visible Hexes", 907), Item("Command Range", 908), Item("Full Screen Map", 909),
             Item("Map Contours", 910), Item("Show Organization...", 911),
             Item("Find Leader or Units...", 912), Item("Jump Dialog...", 913),
             Popup("Highlight", {Item("Fixed Units", 1007), Item("Low on or Out of Ammo", 1010),
                                 Item("Disrupted Units", 1004), Item("High Fatigue Units", 1011),
                                 Item("Non-Full Strength Units", 1006), Item("Supply Wagons", 1005),
                                 Item("Organization", 1009), Item("Has Boats", 1014)}),
             Separator(), Item("2D Normal View", 915), Item("2D Zoom-Out View", 914),
             Item("3D Normal View", 916), Item("3D Zoom-Out View", 917)}),
        Popup("Settings",
              {Item("Prompt for Scenario", 1101), Item("Beep on Error", 1102),
               Item("Blink Hot Spot", 1103), Item("Smooth Scroll", 1104), Item("Auto Scroll", 1105),
               Item("Graphical Unit Icons", 1106), Item("Leader Faces", 1107),
               Item("Hex Outlines", 1108), Item("Confirm Unit Removals", 1109),
               Item("Complete Toolbar", 1110), Item("Alternative Highlighting", 1111),
               Popup("Initial View", {Item("Last View", 1201), Item("2D Normal View", 1203),
                                      Item("2D Zoom-Out View", 1202), Item("3D Normal View", 1204),
                                      Item("3D Zoom-Out View", 1205)}),
               Popup("Hex Info Area", {Item("Left", 1301), Item("Right", 1302), Item("Top", 1303),
                                       Item("Bottom", 1304)})}),
        Popup("Help", {Item("General Help (F1)", 1401), Item("Parameter Data (F2)", 1402),
                       Item("About", 1403)}),
    };
    resources.AddMenu(std::move(menu));
}

Key Letter(char c) {
    return static_cast<Key>(c);
}

Key Keypad(int digit) {
    return static_cast<Key>(static_cast<int>(Key::kNumpad0) + digit);
}

void AddAccelerators(platform::Resources& resources) {
    platform::AcceleratorTable table;
    table.name = "ProgramAccel";
    const std::array<int, 10> keypad = {407, 1601, 1602, 1603, 405, 406, 404, 1604, 1605, 1606};
    for (int digit = 0; digit < 10; ++digit) {
        table.entries.push_back({Keypad(digit), 0, keypad[static_cast<std::size_t>(digit)]});
    }
    table.entries.insert(
        table.entries.end(),
        {{Key::kF1, 0, 1401},    {static_cast<Key>(static_cast<int>(Key::kF1) + 1), 0, 1402},
         {Key::kDelete, 0, 405}, {Key::kPageDown, 0, 404},
         {Key::kHome, 0, 1607},  {Key::kEnd, 0, 1608},
         {Letter('B'), 0, 1608}, {Letter('D'), 0, 410},
         {Letter('E'), 0, 417},  {Letter('F'), 0, 1607},
         {Letter('I'), 0, 409},  {Letter('L'), 0, 405},
         {Letter('R'), 0, 404},  {Letter('X'), 0, 420},
         {Letter('Z'), 0, 1502}, {Letter('1'), 0, 914},
         {Letter('2'), 0, 915},  {Letter('3'), 0, 917},
         {Letter('4'), 0, 916},  {Key::kSpace, 0, 1702}});
    resources.AddAccelerators(std::move(table));
}

struct StringEntry {
    int id;
    const char* text;
};

// The status-bar description, "\n" and the tool tip of each command.
constexpr StringEntry kStrings[] = {
    {101, "Create a new scenario from the game's map and order of battle\nNew"},
    {102, "Open an existing scenario\nOpen"},
    {103, "Save the scenario\nSave"},
    {104, "Save the scenario under a new name\nSave As"},
    {105, "Write the order of battle's ids to a text file\nWrite Ids"},
    {106, "Quit the scenario editor\nExit"},
    {201, "Edit the scenario's title, date, turns and values\nHeader"},
    {202, "Edit the scenario's author and description\nDescription"},
    {203, "Set the weather of the scenario\nConditions"},
    {204, "Put units lost or removed back to full strength\nRestore Units"},
    {205, "List leaders that appear more than once\nDuplicate Leaders"},
    {301, "Normal weather conditions\nNormal"},
    {302, "Winter conditions with frozen water\nSnow"},
    {401, "Move selected units to top of stack\nTo Top"},
    {402, "Move selected units to bottom of stack\nTo Bottom"},
    {403, "Move the hex's leaders to top of stack\nLeaders Top"},
    {404, "Turn selected units clockwise\nTurn Clockwise"},
    {405, "Turn selected units counterclockwise\nTurn Counterclockwise"},
    {406, "Turn selected units about face\nAbout Face"},
    {407, "Change the formation of selected units\nChange Formation"},
    {408, "Change the extended order of selected units\nExtended Order"},
    {409, "Increase the strength of selected units\nIncrease Strength"},
    {410, "Decrease the strength of selected units\nDecrease Strength"},
    {411, "Increase the fatigue of selected units\nIncrease Fatigue"},
    {412, "Decrease the fatigue of selected units\nDecrease Fatigue"},
    {413, "Toggle the disrupted state of selected units\nToggle Disrupted"},
    {414, "Toggle the routed state of selected units\nToggle Rout"},
    {415, "Decrease the ammunition of selected units\nDecrease Ammo"},
    {416, "Increase the ammunition of selected units\nIncrease Ammo"},
    {417, "Toggle the fixed state of selected units\nToggle Fixed"},
    {418, "Toggle whether selected units have boats\nToggle Boats"},
    {419, "Split a leader into a separate copy\nSplit Leader"},
    {420, "Remove selected units from the map\nRemove Units"},
    {421, "Show the unit dialog\nUnit Dialog"},
    {501, "Add or remove a bridge at the hot spot\nBridge"},
    {502, "Add or remove breastworks at the hot spot\nBreastworks"},
    {503, "Add or remove an objective at the hot spot\nObjective"},
    {504, "Add or remove a supply source at the hot spot\nSupply Source"},
    {601, "View the scheduled reinforcements\nScheduled Reinforcements"},
    {602, "Add a reinforcement group\nAdd Reinforcement"},
    {603, "Add a release of fixed units\nAdd Release"},
    {604, "View or delete the releases\nView Releases"},
    {701, "Show the strength of both sides\nStrength Info"},
    {702, "Show the objectives and their values\nObjectives Info"},
    {703, "Show the supply sources\nSupply Info"},
    {801, "View or edit the computer opponent's scripts\nScripts"},
    {901, "Toggle display of units\nUnits Off"},
    {902, "Toggle dipplay of 3D unit bases\nToggle Bases"},
    {903, "Toggle display of leaders on top of stacks\nLeaders On Top"},
    {904, "Toggle display of objectives\nObjectives"},
    {905, "Toggle display of supply sources\nSupply Sources"},
    {906, "Show the map's locations\nLocations"},
    {907, "Shade the hexes the hot spot cannot see\nVisible Hexes"},
    {908, "Shade the hexes outside the leader's command range\nCommand Range"},
    {909, "Toggle the full screen map\nFull Screen"},
    {910, "Toggle display of map contours\nMap Contours"},
    {911, "Show the order of battle's organization\nShow Organization"},
    {912, "Find a leader or units on the map\nFind Units"},
    {913, "Jump to a place on the whole map\nJump Map"},
    {914, "Show the 2D zoom-out view\n2D Zoom-Out"},
    {915, "Show the 2D normal view\n2D Normal"},
    {916, "Show the 3D normal view\n3D Normal"},
    {917, "Show the 3D zoom-out view\n3D Zoom-Out"},
    {1004, "Highlight disrupted units\nDisrupted Units"},
    {1005, "Highlight supply wagons\nSupply Wagons"},
    {1006, "Highlight units below full strength\nNon-Full Strength"},
    {1007, "Highlight fixed units\nFixed Units"},
    {1009, "Highlight the selected unit's organization\nOrganization"},
    {1010, "Highlight units low on or out of ammunition\nLow Ammo"},
    {1011, "Highlight units with high fatigue\nHigh Fatigue"},
    {1014, "Highlight units that have boats\nHas Boats"},
    {1101, "Show the Open dialog at start\nPrompt Scenario"},
    {1102, "Beep when an action is refused\nBeep Error"},
    {1103, "Blink the hot spot\nBlink Hot Spot"},
    {1104, "Scroll the map smoothly\nSmooth Scroll"},
    {1105, "Scroll the map when the cursor touches the screen's edge\nAuto Scroll"},
    {1106, "Show units as graphical icons\nUnit Icons"},
    {1107, "Show leader faces\nLeader Faces"},
    {1108, "Show hex outlines\nHex Outlines"},
    {1109, "Ask before units are removed from the map\nConfirm Removals"},
    {1110, "Show the complete toolbar whatever the screen's width\nComplete Toolbar"},
    {1111, "Use the alternative highlighting\nAlternative Highlighting"},
    {1201, "Start in the view used last\nLast View"},
    {1202, "Start in the 2D zoom-out view\n2D Zoom-Out"},
    {1203, "Start in the 2D normal view\n2D Normal"},
    {1204, "Start in the 3D normal view\n3D Normal"},
    {1205, "Start in the 3D zoom-out view\n3D Zoom-Out"},
    {1301, "Display Hex Info on left of screen\nHex Info Left"},
    {1302, "Display Hex Info on right of screen\nHex Info Right"},
    {1303, "Display Hex Info on top of screen\nHex Info Top"},
    {1304, "Display Hex INfo on bottom of screen\nHex Info Bottom"},
    {1401, "Show the help contents\nGeneral Help"},
    {1402, "List the parameter data\nParameter Data"},
    {1403, "Show the editor's name and version\nAbout"},
    {1500, "Increase magnification of map\nZoom-In"},
    {1501, "Decrease magnification of map\nZoom-Out"},
    {1701, "Toggle between move and place mode\nMove/Place Mode"},
    {kCmdIdle, "Ready"},
};

// Bitmap resource numbers: the toolbars 1 to 15, the organisation-tree images 16 to 20.
void AddFiles(platform::Resources& resources) {
    for (int number = 1; number <= 3 * kGameCount; ++number) {
        resources.AddFile(platform::ResourceFile::kBitmap, std::to_string(number),
                          SheetFileName(ScenarioToolbarSheet(number)));
    }
    for (int game = 0; game < kGameCount; ++game) {
        resources.AddFile(platform::ResourceFile::kBitmap, std::to_string(OrgTreeBitmap(game)),
                          SheetFileName(OrgTreeSheet(game)));
    }
    // The animation dialog's buttons, named after their captions and states.
    for (int id = static_cast<int>(SheetId::kAnimBeginU);
         id <= static_cast<int>(SheetId::kAnimEndF); ++id) {
        const std::string file = SheetFileName(static_cast<SheetId>(id));
        const std::size_t slash = file.rfind('/');
        resources.AddFile(platform::ResourceFile::kBitmap,
                          file.substr(slash + 1, file.size() - slash - 5), file);
    }
    resources.AddFile(platform::ResourceFile::kIcon, kProgramIconLarge,
                      SheetFileName(SheetId::kScenarioIconLg));
    resources.AddFile(platform::ResourceFile::kIcon, kProgramIconSmall,
                      SheetFileName(SheetId::kScenarioIconSm));
}

}  // namespace

ToolbarSet ChooseToolbarSet(bool complete, int screenWidth) {
    if (complete || screenWidth >= 1024) {
        return ToolbarSet::kComplete;
    }
    return screenWidth >= 800 ? ToolbarSet::kMedium : ToolbarSet::kSmall;
}

int GetToolbarBitmap(ToolbarSet set, int game) {
    switch (set) {
        case ToolbarSet::kComplete:
            return CompleteToolbarBitmap(game);
        case ToolbarSet::kMedium:
            return MediumToolbarBitmap(game);
        case ToolbarSet::kSmall:
            break;
    }
    return SmallToolbarBitmap(game);
}

void RegisterScenarioEditorResources() {
    platform::Resources& resources = platform::Resources::Get();
    if (resources.FindMenu("MainMenu")) {
        return;
    }
    AddMenu(resources);
    AddAccelerators(resources);
    for (const StringEntry& entry : kStrings) {
        resources.AddString(entry.id, entry.text);
    }
    AddFiles(resources);
    RegisterMapCursors();
    CParameterDialog::RegisterTemplate();
    CJumpDialog::RegisterTemplate();
    RegisterScenarioDialogTemplates();
    RegisterScriptDialogTemplates();
    RegisterHexDialogTemplates();
    RegisterUnitsDialogTemplates();
    RegisterViewDialogTemplates();
}
