/*
 * Builds the editor's resource tables in code and hands them to the process-wide
 * platform::Resources object. RegisterScenarioEditorResources runs the helpers: the menu tree, the
 * key table, the command strings, the bitmap and icon files, then the cursors and dialog
 * templates. Command ids tie the tables together, since the same id can stand in a menu item, a
 * key entry and a string, and the frame's OnCommand acts on it. Names tie the resources to the
 * frame, which loads its accelerators and icons by name. ChooseToolbarSet and GetToolbarBitmap
 * stand apart and pick a toolbar bitmap.
 */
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
#include "scenario_editor/frame/CommandIds.h"

namespace {

using platform::Key;
using platform::MenuItemTemplate;

// Makes a leaf of the menu tree. Its list of sub-items stays empty, and the command is the id that
// the frame's OnCommand receives when the item is chosen.
MenuItemTemplate Item(const char* text, int command) {
    MenuItemTemplate item;
    item.text = text;
    item.command = command;
    return item;
}

// Makes a branch of the menu tree, a caption with its own items and no command set. The list is
// taken by value and moved in, which lets calls nest, as with Conditions inside Scenario.
MenuItemTemplate Popup(const char* text, std::vector<MenuItemTemplate> items) {
    MenuItemTemplate popup;
    popup.text = text;
    popup.items = std::move(items);
    return popup;
}

// A dividing line is an item with everything left at its default: no text, no command set and no
// sub-items. A real entry therefore goes through Item or Popup, which set at least the text.
MenuItemTemplate Separator() {
    return MenuItemTemplate{};
}

// Builds the menu bar as one nested list and registers it. A new item needs more than its line
// here: an id, a text in kStrings, and a layer of the frame whose OnCommand handles the id. The
// keys written in captions such as "General Help (F1)" are plain text; the key itself works
// through AddAccelerators, so both have to change together.
void AddMenu(platform::Resources& resources) {
    platform::MenuTemplate menu;
    // RegisterScenarioEditorResources looks for this very name to learn whether it has run before,
    // so a new name here needs the same change there; otherwise each call would register
    // everything again.
    menu.name = "MainMenu";
    // The order here is the order of the menu. One caption can stand for different commands: "2D
    // Normal View" under View carries kCommand2DNormalView and shows that view, while under
    // Initial View it carries kCommandInitial2DNormalView and sets the view the editor starts in.
    menu.items = {
        Popup("File", {Item("New...", kCommandNew), Item("Open...", kCommandOpen),
                       Item("Save", kCommandSave), Item("Save As...", kCommandSaveAs), Separator(),
                       Item("Write OB Id's to File...", kCommandWriteObIds), Separator(),
                       Item("Exit", kCommandExit)}),
        Popup("Scenario",
              {Item("Header...", kCommandHeader), Item("Description...", kCommandDescription),
               Popup("Conditions", {Item("Normal", kCommandNormal), Item("Snow", kCommandSnow)}),
               Separator(), Item("Restore Units", kCommandRestoreUnits),
               Item("Duplicate Leaders...", kCommandDuplicateLeaders)}),
        Popup("Command", {Item("To Top of Stack", kCommandToTop),
                          Item("To Bottom of Stack", kCommandToBottom),
                          Item("Leaders To Top", kCommandLeadersToTop),
                          Item("Turn Clockwise", kCommandTurnClockwise),
                          Item("Turn Counterclockwise", kCommandTurnCounterclockwise),
                          Item("About Face", kCommandAboutFace),
                          Item("Change Formation", kCommandFormation),
                          Item("Change Extended Order", kCommandExtendedOrder),
                          Item("Increase Strength", kCommandIncreaseStrength),
                          Item("Decrease Strength", kCommandDecreaseStrength),
                          Item("Increase Fatigue", kCommandIncreaseFatigue),
                          Item("Decrease Fatigue", kCommandDecreaseFatigue),
                          Item("Toggle Disrupted", kCommandToggleDisrupted),
                          Item("Toggle Rout", kCommandToggleRout),
                          Item("Increase Ammo", kCommandIncreaseAmmo),
                          Item("Decrease Ammo", kCommandDecreaseAmmo),
                          Item("Toggle Fixed", kCommandToggleFixed),
                          Item("Toggle Has Boats", kCommandToggleHasBoats),
                          Item("Split Leader", kCommandSplitLeader),
                          Separator(),
                          Item("Remove From Map", kCommandRemove),
                          Separator(),
                          Item("Display Unit Dialog", kCommandUnitDialog)}),
        Popup("Hexes", {Item("Add/Remove Bridge", kCommandBridge),
                        Item("Add/Remove Breastworks", kCommandBreastworks),
                        Item("Add/Remove Objective", kCommandObjective),
                        Item("Add/Remove Supply Source", kCommandSupplySource)}),
        Popup("Units", {Item("Scheduled", kCommandScheduled),
                        Item("Add Reinforcement", kCommandAddReinforcement),
                        Item("Add Release", kCommandAddRelease),
                        Item("View/Delete Releases", kCommandViewReleases)}),
        Popup("Info", {Item("Strength...", kCommandInfoStrength),
                       Item("Objectives...", kCommandInfoObjectives),
                       Item("Supply Sources...", kCommandInfoSupplySources)}),
        Popup("Scripts", {Item("View/Edit", kCommandViewEditScripts)}),
        Popup(
            "View",
            {Item("Units Off", kCommandUnitsOff), Item("Unit Bases Off", kCommandUnitBasesOff),
             Item("Leaders On Top", kCommandLeadersOnTop), Item("Objectives", kCommandObjectives),
             Item("Supply Sources", kCommandSupplySources), Item("Locations...", kCommandLocations),
             Item("Visible Hexes", kCommandVisibleHexes),
             Item("Command Range", kCommandCommandRange),
             Item("Full Screen Map", kCommandFullScreenMap),
             Item("Map Contours", kCommandMapContours),
             Item("Show Organization...", kCommandShowOrganization),
             Item("Find Leader or Units...", kCommandFindUnits),
             Item("Jump Dialog...", kCommandJumpDialog),
             Popup("Highlight", {Item("Fixed Units", kCommandHighlightFixed),
                                 Item("Low on or Out of Ammo", kCommandHighlightLowAmmo),
                                 Item("Disrupted Units", kCommandHighlightDisrupted),
                                 Item("High Fatigue Units", kCommandHighlightHighFatigue),
                                 Item("Non-Full Strength Units", kCommandHighlightNonFullStrength),
                                 Item("Supply Wagons", kCommandHighlightSupplyWagons),
                                 Item("Organization", kCommandHighlightOrganization),
                                 Item("Has Boats", kCommandHighlightHasBoats)}),
             Separator(), Item("2D Normal View", kCommand2DNormalView),
             Item("2D Zoom-Out View", kCommand2DZoomOutView),
             Item("3D Normal View", kCommand3DNormalView),
             Item("3D Zoom-Out View", kCommand3DZoomOutView)}),
        Popup("Settings",
              {Item("Prompt for Scenario", kCommandPromptForScenario),
               Item("Beep on Error", kCommandBeepOnError),
               Item("Blink Hot Spot", kCommandBlinkHotSpot),
               Item("Smooth Scroll", kCommandSmoothScroll), Item("Auto Scroll", kCommandAutoScroll),
               Item("Graphical Unit Icons", kCommandGraphicalUnitIcons),
               Item("Leader Faces", kCommandLeaderFaces), Item("Hex Outlines", kCommandHexOutlines),
               Item("Confirm Unit Removals", kCommandConfirmRemovals),
               Item("Complete Toolbar", kCommandCompleteToolbar),
               Item("Alternative Highlighting", kCommandAlternativeHighlighting),
               Popup("Initial View", {Item("Last View", kCommandInitialLastView),
                                      Item("2D Normal View", kCommandInitial2DNormalView),
                                      Item("2D Zoom-Out View", kCommandInitial2DZoomOutView),
                                      Item("3D Normal View", kCommandInitial3DNormalView),
                                      Item("3D Zoom-Out View", kCommandInitial3DZoomOutView)}),
               Popup("Hex Info Area",
                     {Item("Left", kCommandInfoAreaLeft), Item("Right", kCommandInfoAreaRight),
                      Item("Top", kCommandInfoAreaTop), Item("Bottom", kCommandInfoAreaBottom)})}),
        Popup("Help",
              {Item("General Help (F1)", kCommandGeneralHelp),
               Item("Parameter Data (F2)", kCommandParameterData), Item("About", kCommandAbout)}),
    };
    resources.AddMenu(std::move(menu));
}

// A plain cast, which relies on the key codes of letters and digits being their character codes.
// Pass capitals: a lower-case 'b' is 98 instead of 66 and would name a different key.
Key Letter(char c) {
    return static_cast<Key>(c);
}

// Counts on from kNumpad0, so Keypad(7) is the code seven above it. This relies on the ten keypad
// keys having consecutive codes, and nothing checks the range: the caller has to keep digit within
// 0 to 9.
Key Keypad(int digit) {
    return static_cast<Key>(static_cast<int>(Key::kNumpad0) + digit);
}

// Fills one table in two steps, first the keypad from an array, then the remaining keys from a
// list. Several keys may lead to one command: keypad 4, Delete and L all turn units
// counterclockwise, while keypad 6, Page Down and R turn them clockwise.
void AddAccelerators(platform::Resources& resources) {
    platform::AcceleratorTable table;
    // CScenarioFrame::OnCreate loads the table by this name, so the two strings have to match.
    table.name = "ProgramAccel";
    // The index is the digit on the key: 0 changes formation, 4 and 6 turn, 5 turns about, and the
    // other six move the selected units to a neighbouring hex. The array's size is fixed at ten,
    // so a left-out entry would still compile; the digits after it would get their neighbour's
    // command and key 9 would get command 0.
    const std::array<int, 10> keypad = {kCommandFormation,
                                        kCommandKeypad1,
                                        kCommandKeypad2,
                                        kCommandKeypad3,
                                        kCommandTurnCounterclockwise,
                                        kCommandAboutFace,
                                        kCommandTurnClockwise,
                                        kCommandKeypad7,
                                        kCommandKeypad8,
                                        kCommandKeypad9};
    for (int digit = 0; digit < 10; ++digit) {
        table.entries.push_back({Keypad(digit), 0, keypad[static_cast<std::size_t>(digit)]});
    }
    // F2 is reached as F1 plus one, which needs the two codes to be consecutive. The characters
    // '1' to '4' choose a view and are other keys than the keypad digits above: '1' shows the 2D
    // zoom-out view, whereas keypad 1 moves units.
    table.entries.insert(table.entries.end(), {{Key::kF1, 0, kCommandGeneralHelp},
                                               {static_cast<Key>(static_cast<int>(Key::kF1) + 1), 0,
                                                kCommandParameterData},
                                               {Key::kDelete, 0, kCommandTurnCounterclockwise},
                                               {Key::kPageDown, 0, kCommandTurnClockwise},
                                               {Key::kHome, 0, kCommandForward},
                                               {Key::kEnd, 0, kCommandBackward},
                                               {Letter('B'), 0, kCommandBackward},
                                               {Letter('D'), 0, kCommandDecreaseStrength},
                                               {Letter('E'), 0, kCommandToggleFixed},
                                               {Letter('F'), 0, kCommandForward},
                                               {Letter('I'), 0, kCommandIncreaseStrength},
                                               {Letter('L'), 0, kCommandTurnCounterclockwise},
                                               {Letter('R'), 0, kCommandTurnClockwise},
                                               {Letter('X'), 0, kCommandRemove},
                                               {Letter('Z'), 0, kCommandTrackMouse},
                                               {Letter('1'), 0, kCommand2DZoomOutView},
                                               {Letter('2'), 0, kCommand2DNormalView},
                                               {Letter('3'), 0, kCommand3DZoomOutView},
                                               {Letter('4'), 0, kCommand3DNormalView},
                                               {Key::kSpace, 0, kCommandSelection}});
    resources.AddAccelerators(std::move(table));
}

// Pairs a command id with its text. The pointer refers to a string literal, which lives as long as
// the program, so an entry owns nothing and the table can be constexpr. The text of kCommandIdle
// is a bare "Ready" without a tool tip part. An id needs no menu item to have a text:
// kCommandZoomIn and kCommandPlaceMode, for instance, do not occur in AddMenu.
struct StringEntry {
    int id;
    const char* text;
};

// The status-bar description, "\n" and the tool tip of each command.
constexpr StringEntry kStrings[] = {
    {kCommandNew, "Create a new scenario from the game's map and order of battle\nNew"},
    {kCommandOpen, "Open an existing scenario\nOpen"},
    {kCommandSave, "Save the scenario\nSave"},
    {kCommandSaveAs, "Save the scenario under a new name\nSave As"},
    {kCommandWriteObIds, "Write the order of battle's ids to a text file\nWrite Ids"},
    {kCommandExit, "Quit the scenario editor\nExit"},
    {kCommandHeader, "Edit the scenario's title, date, turns and values\nHeader"},
    {kCommandDescription, "Edit the scenario's author and description\nDescription"},
    {kCommandConditions, "Set the weather of the scenario\nConditions"},
    {kCommandRestoreUnits, "Put units lost or removed back to full strength\nRestore Units"},
    {kCommandDuplicateLeaders, "List leaders that appear more than once\nDuplicate Leaders"},
    {kCommandNormal, "Normal weather conditions\nNormal"},
    {kCommandSnow, "Winter conditions with frozen water\nSnow"},
    {kCommandToTop, "Move selected units to top of stack\nTo Top"},
    {kCommandToBottom, "Move selected units to bottom of stack\nTo Bottom"},
    {kCommandLeadersToTop, "Move the hex's leaders to top of stack\nLeaders Top"},
    {kCommandTurnClockwise, "Turn selected units clockwise\nTurn Clockwise"},
    {kCommandTurnCounterclockwise, "Turn selected units counterclockwise\nTurn Counterclockwise"},
    {kCommandAboutFace, "Turn selected units about face\nAbout Face"},
    {kCommandFormation, "Change the formation of selected units\nChange Formation"},
    {kCommandExtendedOrder, "Change the extended order of selected units\nExtended Order"},
    {kCommandIncreaseStrength, "Increase the strength of selected units\nIncrease Strength"},
    {kCommandDecreaseStrength, "Decrease the strength of selected units\nDecrease Strength"},
    {kCommandIncreaseFatigue, "Increase the fatigue of selected units\nIncrease Fatigue"},
    {kCommandDecreaseFatigue, "Decrease the fatigue of selected units\nDecrease Fatigue"},
    {kCommandToggleDisrupted, "Toggle the disrupted state of selected units\nToggle Disrupted"},
    {kCommandToggleRout, "Toggle the routed state of selected units\nToggle Rout"},
    {kCommandDecreaseAmmo, "Decrease the ammunition of selected units\nDecrease Ammo"},
    {kCommandIncreaseAmmo, "Increase the ammunition of selected units\nIncrease Ammo"},
    {kCommandToggleFixed, "Toggle the fixed state of selected units\nToggle Fixed"},
    {kCommandToggleHasBoats, "Toggle whether selected units have boats\nToggle Boats"},
    {kCommandSplitLeader, "Split a leader into a separate copy\nSplit Leader"},
    {kCommandRemove, "Remove selected units from the map\nRemove Units"},
    {kCommandUnitDialog, "Show the unit dialog\nUnit Dialog"},
    {kCommandBridge, "Add or remove a bridge at the hot spot\nBridge"},
    {kCommandBreastworks, "Add or remove breastworks at the hot spot\nBreastworks"},
    {kCommandObjective, "Add or remove an objective at the hot spot\nObjective"},
    {kCommandSupplySource, "Add or remove a supply source at the hot spot\nSupply Source"},
    {kCommandScheduled, "View the scheduled reinforcements\nScheduled Reinforcements"},
    {kCommandAddReinforcement, "Add a reinforcement group\nAdd Reinforcement"},
    {kCommandAddRelease, "Add a release of fixed units\nAdd Release"},
    {kCommandViewReleases, "View or delete the releases\nView Releases"},
    {kCommandInfoStrength, "Show the strength of both sides\nStrength Info"},
    {kCommandInfoObjectives, "Show the objectives and their values\nObjectives Info"},
    {kCommandInfoSupplySources, "Show the supply sources\nSupply Info"},
    {kCommandViewEditScripts, "View or edit the computer opponent's scripts\nScripts"},
    {kCommandUnitsOff, "Toggle display of units\nUnits Off"},
    {kCommandUnitBasesOff, "Toggle dipplay of 3D unit bases\nToggle Bases"},
    {kCommandLeadersOnTop, "Toggle display of leaders on top of stacks\nLeaders On Top"},
    {kCommandObjectives, "Toggle display of objectives\nObjectives"},
    {kCommandSupplySources, "Toggle display of supply sources\nSupply Sources"},
    {kCommandLocations, "Show the map's locations\nLocations"},
    {kCommandVisibleHexes, "Shade the hexes the hot spot cannot see\nVisible Hexes"},
    {kCommandCommandRange, "Shade the hexes outside the leader's command range\nCommand Range"},
    {kCommandFullScreenMap, "Toggle the full screen map\nFull Screen"},
    {kCommandMapContours, "Toggle display of map contours\nMap Contours"},
    {kCommandShowOrganization, "Show the order of battle's organization\nShow Organization"},
    {kCommandFindUnits, "Find a leader or units on the map\nFind Units"},
    {kCommandJumpDialog, "Jump to a place on the whole map\nJump Map"},
    {kCommand2DZoomOutView, "Show the 2D zoom-out view\n2D Zoom-Out"},
    {kCommand2DNormalView, "Show the 2D normal view\n2D Normal"},
    {kCommand3DNormalView, "Show the 3D normal view\n3D Normal"},
    {kCommand3DZoomOutView, "Show the 3D zoom-out view\n3D Zoom-Out"},
    {kCommandHighlightDisrupted, "Highlight disrupted units\nDisrupted Units"},
    {kCommandHighlightSupplyWagons, "Highlight supply wagons\nSupply Wagons"},
    {kCommandHighlightNonFullStrength, "Highlight units below full strength\nNon-Full Strength"},
    {kCommandHighlightFixed, "Highlight fixed units\nFixed Units"},
    {kCommandHighlightOrganization, "Highlight the selected unit's organization\nOrganization"},
    {kCommandHighlightLowAmmo, "Highlight units low on or out of ammunition\nLow Ammo"},
    {kCommandHighlightHighFatigue, "Highlight units with high fatigue\nHigh Fatigue"},
    {kCommandHighlightHasBoats, "Highlight units that have boats\nHas Boats"},
    {kCommandPromptForScenario, "Show the Open dialog at start\nPrompt Scenario"},
    {kCommandBeepOnError, "Beep when an action is refused\nBeep Error"},
    {kCommandBlinkHotSpot, "Blink the hot spot\nBlink Hot Spot"},
    {kCommandSmoothScroll, "Scroll the map smoothly\nSmooth Scroll"},
    {kCommandAutoScroll, "Scroll the map when the cursor touches the screen's edge\nAuto Scroll"},
    {kCommandGraphicalUnitIcons, "Show units as graphical icons\nUnit Icons"},
    {kCommandLeaderFaces, "Show leader faces\nLeader Faces"},
    {kCommandHexOutlines, "Show hex outlines\nHex Outlines"},
    {kCommandConfirmRemovals, "Ask before units are removed from the map\nConfirm Removals"},
    {kCommandCompleteToolbar,
     "Show the complete toolbar whatever the screen's width\nComplete Toolbar"},
    {kCommandAlternativeHighlighting, "Use the alternative highlighting\nAlternative Highlighting"},
    {kCommandInitialLastView, "Start in the view used last\nLast View"},
    {kCommandInitial2DZoomOutView, "Start in the 2D zoom-out view\n2D Zoom-Out"},
    {kCommandInitial2DNormalView, "Start in the 2D normal view\n2D Normal"},
    {kCommandInitial3DNormalView, "Start in the 3D normal view\n3D Normal"},
    {kCommandInitial3DZoomOutView, "Start in the 3D zoom-out view\n3D Zoom-Out"},
    {kCommandInfoAreaLeft, "Display Hex Info on left of screen\nHex Info Left"},
    {kCommandInfoAreaRight, "Display Hex Info on right of screen\nHex Info Right"},
    {kCommandInfoAreaTop, "Display Hex Info on top of screen\nHex Info Top"},
    {kCommandInfoAreaBottom, "Display Hex INfo on bottom of screen\nHex Info Bottom"},
    {kCommandGeneralHelp, "Show the help contents\nGeneral Help"},
    {kCommandParameterData, "List the parameter data\nParameter Data"},
    {kCommandAbout, "Show the editor's name and version\nAbout"},
    {kCommandZoomIn, "Increase magnification of map\nZoom-In"},
    {kCommandZoomOut, "Decrease magnification of map\nZoom-Out"},
    {kCommandPlaceMode, "Toggle between move and place mode\nMove/Place Mode"},
    {kCommandIdle, "Ready"},
};

// Bitmap resource numbers: the toolbars 1 to 15, the organisation-tree images 16 to 20.
void AddFiles(platform::Resources& resources) {
    // Three toolbar sets for each game make 3 * kGameCount bitmaps; with numbers up to 15 that is
    // five games. The loop starts at 1 and includes the last number, because resource numbers,
    // unlike game rows, begin at 1. Each bitmap is registered under its number as decimal text, so
    // toolbar 7 is named "7".
    for (int number = 1; number <= 3 * kGameCount; ++number) {
        resources.AddFile(platform::ResourceFile::kBitmap, std::to_string(number),
                          SheetFileName(ScenarioToolbarSheet(number)));
    }
    // Here the counter is the game row from 0, and OrgTreeBitmap turns it into the resource
    // number; with five games, rows 0 to 4 cover the numbers 16 to 20.
    for (int game = 0; game < kGameCount; ++game) {
        resources.AddFile(platform::ResourceFile::kBitmap, std::to_string(OrgTreeBitmap(game)),
                          SheetFileName(OrgTreeSheet(game)));
    }
    // The animation dialog's buttons, named after their captions and states.
    for (int id = static_cast<int>(SheetId::kAnimBeginU);
         id <= static_cast<int>(SheetId::kAnimEndF); ++id) {
        // The loop walks the enumerators by number, so the animation buttons' sheets must stay
        // consecutive in SheetId, from kAnimBeginU to kAnimEndF; an unrelated sheet put between
        // them would be registered as a button too.
        const std::string file = SheetFileName(static_cast<SheetId>(id));
        const std::size_t slash = file.rfind('/');
        // Cuts the folder and a four-character ending such as ".bmp" off the path. For
        // "a/Name.bmp" the size is 10 and slash is 1, so the name starts at 2 and is 10 - 1 - 5 =
        // 4 characters long: "Name". A path without a slash works too: npos + 1 wraps to 0 and the
        // length becomes the size minus 4. An ending of another length would give a wrong name.
        resources.AddFile(platform::ResourceFile::kBitmap,
                          file.substr(slash + 1, file.size() - slash - 5), file);
    }
    // CScenarioFrame::OnCreate asks for both icons through the same two constants, so the names
    // agree as long as both places use them.
    resources.AddFile(platform::ResourceFile::kIcon, kProgramIconLarge,
                      SheetFileName(SheetId::kScenarioIconLg));
    resources.AddFile(platform::ResourceFile::kIcon, kProgramIconSmall,
                      SheetFileName(SheetId::kScenarioIconSm));
}

}  // namespace

// The option wins over the width: with complete set, even a 640 pixel screen gets the complete
// set. Without it both limits are inclusive: 1024 gives the complete set, 1023 and 800 the medium
// one, 799 the small one. The larger limit is tested first, since 1024 would also pass the test
// for 800.
ToolbarSet ChooseToolbarSet(bool complete, int screenWidth) {
    if (complete || screenWidth >= 1024) {
        return ToolbarSet::kComplete;
    }
    return screenWidth >= 800 ? ToolbarSet::kMedium : ToolbarSet::kSmall;
}

// Goes through one helper per set to get a resource number, whose decimal text is the form of name
// AddFiles registers. kSmall leaves the switch and shares the final return with any value outside
// the enumerators, so every path returns a number.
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

// Has to run before a frame is created or a dialog opened: CScenarioFrame::OnCreate loads
// accelerators and icons by name, and OnParameterData opens its dialog by template name.
void RegisterScenarioEditorResources() {
    platform::Resources& resources = platform::Resources::Get();
    // The menu stands for the whole set: once it is found, nothing else is looked at. Registering
    // a "MainMenu" elsewhere first would make this call skip everything.
    if (resources.FindMenu("MainMenu")) {
        return;
    }
    AddMenu(resources);
    AddAccelerators(resources);
    // The string's id is the command's own id, so a command's text can be looked up without a
    // second table.
    for (const StringEntry& entry : kStrings) {
        resources.AddString(entry.id, entry.text);
    }
    AddFiles(resources);
    RegisterMapCursors();
    // The parameter and jump dialogs register through their own classes; the editor's dialogs come
    // in groups, one function for each header of templates included above. Only a new group needs
    // a new line here.
    CParameterDialog::RegisterTemplate();
    CJumpDialog::RegisterTemplate();
    RegisterScenarioDialogTemplates();
    RegisterScriptDialogTemplates();
    RegisterHexDialogTemplates();
    RegisterUnitsDialogTemplates();
    RegisterViewDialogTemplates();
}
