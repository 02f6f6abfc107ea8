/*
 * Builds the menu bar as a tree of item templates and stores it in the resources under
 * kMainMenuName, together with the texts of its commands. Command, Separator and Popup make the
 * single items, ViewMenu and SettingsMenu the two longest menus, and MenuBar joins everything into
 * the top level. RegisterMainMenu writes a few fixed texts, lets AddStrings walk the tree and
 * derive the others from the item labels through PromptOf, and hands the tree over last.
 */
#include "game/frame/MainMenu.h"

#include <string>
#include <utility>
#include <vector>

#include "game/frame/CommandIds.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"

namespace {

using Item = platform::MenuItemTemplate;

// Makes a leaf: the empty item list is what tells it from a popup in AddStrings. In the text an
// ampersand marks the mnemonic letter and a tab sets off the key name shown beside the item;
// neither is meant to reach the prompt.
Item Command(const char* text, int command) {
    return Item{text, command, {}, false, false};
}
// A default item, without text or sub-items. It gets no prompt, because AddStrings passes over a
// leaf whose command is 0.
Item Separator() {
    return Item{};
}
// The list is taken by value and moved in, so a nested menu is passed up without a further copy at
// this step. The popup has no command of its own, only the 0, and so no prompt; its items get
// theirs when AddStrings goes down into the list.
Item Popup(const char* text, std::vector<Item> items) {
    return Item{text, 0, std::move(items), false, false};
}

// The map's layers and views, and the highlight choices.
Item ViewMenu() {
    // CMainFrameView computes with some of these ids: a highlight is its distance from
    // kCommandFirstHighlight, a view its distance from kCommand2DZoomOutView. Moving items about
    // changes only the menu, but a new highlight needs an id inside the highlight range to reach
    // OnHighlight. The keys beside the four views are label text that binds nothing here, and they
    // run 1, 2, 4, 3 in menu order.
    return Popup(
        "&View",
        {Command("&Units Off", kCommandUnitsOff),
         Command("Unit &Bases Off", kCommandUnitBasesOff),
         Command("&Leaders On Top", kCommandLeadersOnTop),
         Command("&Objectives", kCommandObjectives),
         Command("&Supply Sources", kCommandSupplySources),
         Command("Lo&cations...", kCommandLocations),
         Separator(),
         Command("&Visible Hexes", kCommandVisibleHexes),
         Command("Co&mmand Range", kCommandCommandRange),
         Command("&Full Screen Map", kCommandFullScreenMap),
         Command("Map Co&ntours", kCommandMapContours),
         Separator(),
         Command("Show &Organization...", kCommandShowOrganization),
         Command("F&ind Leader or Units...", kCommandFindUnits),
         Command("&Jump Dialog...\tJ", kCommandJumpDialog),
         Command("&A/I Orders", kCommandAiOrders),
         Command("Name of M&usic", kCommandNameOfMusic),
         Separator(),
         Popup("&Highlight", {Command("Fixed Units", kCommandHighlightFixed),
                              Command("Spotted Units", kCommandHighlightSpotted),
                              Command("Low on or Out of Ammo", kCommandHighlightLowAmmo),
                              Command("Fired/Fought Units", kCommandHighlightFiredFought),
                              Command("Moved Units", kCommandHighlightMoved),
                              Command("Disrupted Units", kCommandHighlightDisrupted),
                              Command("Detached Units", kCommandHighlightDetached),
                              Command("High Fatigue Units", kCommandHighlightHighFatigue),
                              Command("Isolated Units", kCommandHighlightIsolated),
                              Command("Non-Full Strength Units", kCommandHighlightNonFullStrength),
                              Command("Supply Wagons", kCommandHighlightSupplyWagons),
                              Command("Organization", kCommandHighlightOrganization),
                              Command("Has Boats", kCommandHighlightHasBoats),
                              Command("Commanded Units", kCommandHighlightCommandedUnits)}),
         Separator(),
         Command("2D Zoom-Out View\t1", kCommand2DZoomOutView),
         Command("2D Normal View\t2", kCommand2DNormalView),
         Command("3D Normal View\t4", kCommand3DNormalView),
         Command("3D Zoom-Out View\t3", kCommand3DZoomOutView),
         Separator(),
         Command("Next Stack\tN", kCommandNextStack)});
}

// The options kept in the profile.
Item SettingsMenu() {
    // Initial View and Hex Info Area are popups inside this popup, so their choices lie one level
    // deeper than the other settings. AddStrings reaches them by a second recursion and names them
    // by their own label alone: Left under Hex Info Area gets the prompt Left, without the name of
    // the menu around it.
    return Popup(
        "&Settings",
        {Command("&Introduction", kCommandIntroduction),
         Command("&Prompt for Scenario", kCommandPromptForScenario),
         Command("&Beep on Error", kCommandBeepOnError),
         Command("Blin&k Hot Spot", kCommandBlinkHotSpot),
         Command("&Smooth Scroll", kCommandSmoothScroll),
         Command("&Auto Scroll", kCommandAutoScroll),
         Command("Sound &Effects", kCommandSoundEffects),
         Command("Background &Music", kCommandBackgroundMusic),
         Command("&Graphical Unit Icons", kCommandGraphicalUnitIcons),
         Command("&Leader Faces", kCommandLeaderFaces),
         Command("&Hex Outlines", kCommandHexOutlines),
         Command("Auto Sa&ve", kCommandAutoSave),
         Command("&Complete Toolbar", kCommandCompleteToolbar),
         Command("Ask Before A&dvancing", kCommandAskBeforeAdvancing),
         Command("Alternative Highligh&ting", kCommandAlternativeHighlighting),
         Command("PBEM E&ncryption", kCommandPbemEncryption),
         Command("Alte&rnative Scrolling", kCommandAlternativeScrolling),
         Command("&On Map Results", kCommandOnMapResults),
         Separator(),
         Popup("&Initial View", {Command("Last View", kCommandInitialLastView),
                                 Command("2D Zoom-Out View", kCommandInitial2DZoomOutView),
                                 Command("2D Normal View", kCommandInitial2DNormalView),
                                 Command("3D Normal View", kCommandInitial3DNormalView),
                                 Command("3D Zoom-Out View", kCommandInitial3DZoomOutView)}),
         Popup("He&x Info Area",
               {Command("Left", kCommandInfoAreaLeft), Command("Right", kCommandInfoAreaRight),
                Command("Top", kCommandInfoAreaTop), Command("Bottom", kCommandInfoAreaBottom)}),
         Separator(),
         Command("Optional &Rules...", kCommandOptionalRules)});
}

// The list order is the order of the menus, so a menu put in before Turn would move it away from
// the position the phase wording uses. Leaders To Top under Command shares its id with the View
// menu's Leaders On Top when that is clicked with Alt held, because CMainFrameView passes such a
// click on under this command.
std::vector<Item> MenuBar() {
    return {
        Popup("&File",
              {Command("&New...", kCommandNew), Command("&Open...", kCommandOpen),
               Command("&Save", kCommandSave), Command("Save &As...", kCommandSaveAs), Separator(),
               Command("File &Selection...", kCommandFileSelection),
               Command("S&napshot...", kCommandSnapshot), Command("&Replay...", kCommandReplay),
               Separator(), Command("E&xit", kCommandExit)}),
        // Second on the bar: the phase wording renames it by its position.
        Popup("&Turn", {Command("&Next", kCommandNextTurn)}),
        Popup("&Command", {Command("To &Top of Stack", kCommandToTop),
                           Command("To &Bottom of Stack", kCommandToBottom),
                           Command("&Leaders To Top", kCommandLeadersToTop), Separator(),
                           Command("Turn &Clockwise\tR", kCommandTurnClockwise),
                           Command("Turn Counterc&lockwise\tL", kCommandTurnCounterclockwise),
                           Command("&About Face", kCommandAboutFace),
                           Command("Change &Formation", kCommandFormation),
                           Command("Change &Extended Order", kCommandExtendedOrder), Separator(),
                           Command("&Remove From Map\tX", kCommandRemove),
                           Command("Artiller&y Dialog...", kCommandArtillery),
                           Command("&Undo Last Movement\tU", kCommandUndo)}),
        Popup("&Melee", {Command("&Begin Melee", kCommandBeginMelee),
                         Command("&Clear Melee", kCommandClearMelee),
                         Command("&Add to Melee", kCommandAddToMelee),
                         Command("&Resolve Melee", kCommandResolveMelee),
                         Command("Show &Odds", kCommandShowOdds)}),
        Popup("&Units",
              {Command("&Scheduled", kCommandScheduled), Command("&Arrived", kCommandArrived),
               Command("&Releases", kCommandReleases)}),
        Popup("&Info", {Command("&Strength...", kCommandInfoStrength),
                        Command("&Objectives...", kCommandInfoObjectives),
                        Command("S&upply Sources...", kCommandInfoSupplySources),
                        Command("&Leader Casualties...", kCommandInfoLeaderCasualties),
                        Command("&Removed Units...", kCommandInfoRemovedUnits),
                        Command("&Victory...", kCommandInfoVictory)}),
        ViewMenu(),
        SettingsMenu(),
        Popup("M&odes", {Command("Direct-Play &Host", kCommandNetworkHost),
                         Command("Direct-Play &Caller", kCommandNetworkCaller),
                         Command("Play by &E-Mail", kCommandPlayByEmail),
                         Command("Two-Player Hot-&Seat", kCommandHotSeat),
                         Command("&Record Battle", kCommandRecordBattle), Separator(),
                         Command("New Encryption &Key", kCommandNewEncryptionKey),
                         Command("Resync &with Remote", kCommandResync),
                         Command("Restart Re&play", kCommandRestartReplay), Separator(),
                         Command("Place PBEM Termination &Bid", kCommandPlaceBid),
                         Command("Respond to PBEM &Termination Bid", kCommandRespondToBid),
                         Separator(), Command("Co&mmunication Dialog...", kCommandCommDialog),
                         Command("Set Multi-Player T&imer", kCommandMultiPlayerTimer),
                         Command("M&ulti-Player Dialog...", kCommandMultiPlayerDialog),
                         Command("Scroll to View Enemy &Action", kCommandScrollToEnemyAction)}),
        // The side items are named after the sides when the frame is made.
        Popup("&A/I", {Command("Side 0 (Manual)", kCommandSide0Manual),
                       Command("Side 0 (Commander Control)...", kCommandSide0CommanderControl),
                       Command("Side 0 (Automatic)", kCommandSide0Automatic),
                       Command("Side 0 (Automatic with Fog-of-War)", kCommandSide0AutomaticWithFog),
                       Separator(), Command("Side 1 (Manual)", kCommandSide1Manual),
                       Command("Side 1 (Commander Control)...", kCommandSide1CommanderControl),
                       Command("Side 1 (Automatic)", kCommandSide1Automatic),
                       Command("Side 1 (Automatic with Fog-of-War)", kCommandSide1AutomaticWithFog),
                       Separator(), Command("Set &Advantage", kCommandSetAdvantage),
                       Command("Adjust Auto &Defensive Fire", kCommandAutoDefensiveFire),
                       Command("Activate A/&I", kCommandActivateAI)}),
        Popup("&Help", {Command("&General Help (F1)", kCommandGeneralHelp),
                        Command("&Parameter Data (F2)", kCommandParameterData),
                        Command("&About Farrowmark...", kCommandAbout)}),
    };
}

// The prompt: the item's text without mnemonic marks, key name and trailing dots.
std::string PromptOf(const std::string& text) {
    // The key name has to go in this step, since the code below removes only ampersands and
    // trailing dots. With the tab and the J still in place, the dots of the Jump Dialog item would
    // not be at the end and would stay.
    std::string label = platform::MenuLabel(text);
    std::string out;
    for (char c : label) {
        // Marks are dropped wherever they stand, because the mnemonic letter may lie inside a
        // word: Lo&cations... becomes Locations... here.
        if (c != '&') {
            out += c;
        }
    }
    // Takes dots from the end one at a time, so Locations... ends as Locations, while a dot inside
    // the text would stay. The empty test comes first because back() may not be called on an empty
    // string, which a label of nothing but dots would lead to.
    while (!out.empty() && out.back() == '.') {
        out.pop_back();
    }
    return out;
}

// Walks the tree depth first and adds a text for each command that has none yet. A text already
// present wins, so the fixed ones from RegisterMainMenu stay, and if two items shared a command
// the first one met would supply the wording.
void AddStrings(platform::Resources& resources, const std::vector<Item>& items) {
    for (const Item& item : items) {
        if (!item.items.empty()) {
            // A popup only passes the walk on. Fixed Units, for example, is reached from the bar
            // through View and then Highlight.
            AddStrings(resources, item.items);
        } else if (item.command != 0 && resources.GetString(item.command).empty()) {
            // Reached only by a leaf with a nonzero command and no text so far; an empty popup
            // would be passed over like a separator.
            const std::string prompt = PromptOf(item.text);
            // The part before the newline is the status prompt, the part after it the tooltip. A
            // menu item uses the same words for both, so Save &As... is stored as Save As twice,
            // with the newline between.
            resources.AddString(item.command, prompt + "\n" + prompt);
        }
    }
}

}  // namespace

// The fixed texts are written on every call, whereas a repeated call finds the label texts in
// place and leaves them alone.
void RegisterMainMenu() {
    platform::Resources& resources = platform::Resources::Get();
    std::vector<Item> bar = MenuBar();
    // Toolbar-only commands and the turn command in its phase wording.
    resources.AddString(kCommandNextPhase, "Advance to next phase\nNext Phase");
    // The menu shows this command as &Next, from which AddStrings would make a bare Next. Setting
    // the text beforehand keeps the phase wording in both prompt and tooltip.
    resources.AddString(kCommandNextTurn, "Advance to next phase\nNext Phase");
    // This command and the two zooms below have no item in the tree, so the walk would not meet
    // them and their texts must be given by hand.
    resources.AddString(kCommandMoveFireMode, "Toggle Move/Fire Mode\nMove/Fire Mode");
    resources.AddString(kCommandZoomIn, "Zoom-In\nZoom-In");
    resources.AddString(kCommandZoomOut, "Zoom-Out\nZoom-Out");
    // Has to follow the fixed texts, which it would otherwise fill from the labels, and to precede
    // the move below, which gives the tree away.
    AddStrings(resources, bar);
    resources.AddMenu({kMainMenuName, std::move(bar)});
}
