#include "game/frame/MainMenu.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"

namespace {

using Item = platform::MenuItemTemplate;

Item Command(const char* text, int command) {
    return Item{text, command, {}, false, false};
}
Item Separator() {
    return Item{};
}
Item Popup(const char* text, std::vector<Item> items) {
    return Item{text, 0, std::move(items), false, false};
}

// The map's layers and views, and the highlight choices.
Item ViewMenu() {
    return Popup("&View",
                 {Command("&Units Off", 701),
                  Command("Unit &Bases Off", 702),
                  Command("&Leaders On Top", 703),
                  Command("&Objectives", 704),
                  Command("&Supply Sources", 705),
                  Command("Lo&cations...", 706),
                  Separator(),
                  Command("&Visible Hexes", 707),
                  Command("Co&mmand Range", 708),
                  Command("&Full Screen Map", 709),
                  Command("Map Co&ntours", 710),
                  Separator(),
                  Command("Show &Organization...", 711),
                  Command("F&ind Leader or Units...", 712),
                  Command("&Jump Dialog...\tJ", 713),
                  Command("&A/I Orders", 714),
                  Command("Name of M&usic", 715),
                  Separator(),
                  Popup("&Highlight",
                        {Command("Fixed Units", 807), Command("Spotted Units", 801),
                         Command("Low on or Out of Ammo", 810), Command("Fired/Fought Units", 802),
                         Command("Moved Units", 803), Command("Disrupted Units", 804),
                         Command("Detached Units", 812), Command("High Fatigue Units", 811),
                         Command("Isolated Units", 808), Command("Non-Full Strength Units", 806),
                         Command("Supply Wagons", 805), Command("Organization", 809),
                         Command("Has Boats", 814), Command("Commanded Units", 815)}),
                  Separator(),
                  Command("2D Zoom-Out View\t1", 716),
                  Command("2D Normal View\t2", 717),
                  Command("3D Normal View\t4", 718),
                  Command("3D Zoom-Out View\t3", 719),
                  Separator(),
                  Command("Next Stack\tN", 1503)});
}

// The options kept in the profile.
Item SettingsMenu() {
    return Popup(
        "&Settings",
        {Command("&Introduction", 1101),
         Command("&Prompt for Scenario", 1102),
         Command("&Beep on Error", 1103),
         Command("Blin&k Hot Spot", 1104),
         Command("&Smooth Scroll", 1105),
         Command("&Auto Scroll", 1106),
         Command("Sound &Effects", 1107),
         Command("Background &Music", 1108),
         Command("&Graphical Unit Icons", 1109),
         Command("&Leader Faces", 1110),
         Command("&Hex Outlines", 1111),
         Command("Auto Sa&ve", 1112),
         Command("&Complete Toolbar", 1113),
         Command("Ask Before A&dvancing", 1114),
         Command("Alternative Highligh&ting", 1115),
         Command("PBEM E&ncryption", 1116),
         Command("Alte&rnative Scrolling", 1117),
         Command("&On Map Results", 1118),
         Separator(),
         Popup("&Initial View", {Command("Last View", 1201), Command("2D Zoom-Out View", 1202),
                                 Command("2D Normal View", 1203), Command("3D Normal View", 1204),
                                 Command("3D Zoom-Out View", 1205)}),
         Popup("He&x Info Area", {Command("Left", 1301), Command("Right", 1302),
                                  Command("Top", 1303), Command("Bottom", 1304)}),
         Separator(),
         Command("Optional &Rules...", 1206)});
}

std::vector<Item> MenuBar() {
    return {
        Popup("&File", {Command("&New...", 101), Command("&Open...", 102), Command("&Save", 103),
                        Command("Save &As...", 104), Separator(),
                        Command("File &Selection...", 105), Command("S&napshot...", 106),
                        Command("&Replay...", 107), Separator(), Command("E&xit", 108)}),
        // Second on the bar: the phase wording renames it by its position.
        Popup("&Turn", {Command("&Next", 202)}),
        Popup("&Command",
              {Command("To &Top of Stack", 301), Command("To &Bottom of Stack", 302),
               Command("&Leaders To Top", 303), Separator(), Command("Turn &Clockwise\tR", 304),
               Command("Turn Counterc&lockwise\tL", 305), Command("&About Face", 306),
               Command("Change &Formation", 307), Command("Change &Extended Order", 308),
               Separator(), Command("&Remove From Map\tX", 309),
               Command("Artiller&y Dialog...", 310), Command("&Undo Last Movement\tU", 311)}),
        Popup("&Melee", {Command("&Begin Melee", 401), Command("&Clear Melee", 402),
                         Command("&Add to Melee", 403), Command("&Resolve Melee", 404),
                         Command("Show &Odds", 405)}),
        Popup("&Units",
              {Command("&Scheduled", 501), Command("&Arrived", 502), Command("&Releases", 503)}),
        Popup("&Info", {Command("&Strength...", 601), Command("&Objectives...", 602),
                        Command("S&upply Sources...", 603), Command("&Leader Casualties...", 604),
                        Command("&Removed Units...", 605), Command("&Victory...", 606)}),
        ViewMenu(),
        SettingsMenu(),
        Popup("M&odes",
              {Command("Direct-Play &Host", 1001), Command("Direct-Play &Caller", 1002),
               Command("Play by &E-Mail", 1003), Command("Two-Player Hot-&Seat", 1004),
               Command("&Record Battle", 1005), Separator(), Command("New Encryption &Key", 1006),
               Command("Resync &with Remote", 1007), Command("Restart Re&play", 1008), Separator(),
               Command("Place PBEM Termination &Bid", 1009),
               Command("Respond to PBEM &Termination Bid", 1010), Separator(),
               Command("Co&mmunication Dialog...", 1011), Command("Set Multi-Player T&imer", 1012),
               Command("M&ulti-Player Dialog...", 1013),
               Command("Scroll to View Enemy &Action", 1014)}),
        // The side items are named after the sides when the frame is made.
        Popup(
            "&A/I",
            {Command("Side 0 (Manual)", 900), Command("Side 0 (Commander Control)...", 901),
             Command("Side 0 (Automatic)", 902), Command("Side 0 (Automatic with Fog-of-War)", 903),
             Separator(), Command("Side 1 (Manual)", 904),
             Command("Side 1 (Commander Control)...", 905), Command("Side 1 (Automatic)", 906),
             Command("Side 1 (Automatic with Fog-of-War)", 907), Separator(),
             Command("Set &Advantage", 908), Command("Adjust Auto &Defensive Fire", 909),
             Command("Activate A/&I", 910)}),
        Popup("&Help", {Command("&General Help (F1)", 1401), Command("&Parameter Data (F2)", 1402),
                        Command("&About Farrowmark...", 1403)}),
    };
}

// The prompt: the item's text without mnemonic marks, key name and trailing dots.
std::string PromptOf(const std::string& text) {
    std::string label = platform::MenuLabel(text);
    std::string out;
    for (char c : label) {
        if (c != '&') {
            out += c;
        }
    }
    while (!out.empty() && out.back() == '.') {
        out.pop_back();
    }
    return out;
}

void AddStrings(platform::Resources& resources, const std::vector<Item>& items) {
    for (const Item& item : items) {
        if (!item.items.empty()) {
            AddStrings(resources, item.items);
        } else if (item.command != 0 && resources.GetString(item.command).empty()) {
            const std::string prompt = PromptOf(item.text);
            resources.AddString(item.command, prompt + "\n" + prompt);
        }
    }
}

}  // namespace

void RegisterMainMenu() {
    platform::Resources& resources = platform::Resources::Get();
    std::vector<Item> bar = MenuBar();
    // Toolbar-only commands and the turn command in its phase wording.
    resources.AddString(201, "Advance to next phase\nNext Phase");
    resources.AddString(202, "Advance to next phase\nNext Phase");
    resources.AddString(1614, "Toggle Move/Fire Mode\nMove/Fire Mode");
    resources.AddString(1501, "Zoom-In\nZoom-In");
    resources.AddString(1502, "Zoom-Out\nZoom-Out");
    AddStrings(resources, bar);
    resources.AddMenu({kMainMenuName, std::move(bar)});
}
