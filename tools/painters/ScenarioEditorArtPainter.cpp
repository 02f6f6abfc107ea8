// The scenario editor's pictures: the three toolbars (21, 27 and 35 buttons of 20 pixels, one
// picture per command, the same pictures in every game row's bitmaps), each game row's
// organisation-tree images in its side colours, and the program icon (a flag planted on a hex
// map) at 32 and 16 pixels. Toolbars and tree images are drawn on white, the mask colour the
// editor gives them, so no stroke uses pure white; the icons are keyed.
#include <map>

#include "display/sheets/SheetLayout.h"
#include "engine/GameInfo.h"
#include "platform/draw/DrawContext.h"
#include "scenario_editor/frame/ScenarioToolbarSets.h"
#include "tools/AssetRegistry.h"
#include "tools/drawing/Canvas.h"
#include "tools/drawing/CellPad.h"
#include "tools/drawing/IconCanvas.h"
#include "tools/drawing/Palette.h"
#include "tools/painters/SidesPainter.h"

namespace {

using art::CellPad;
using platform::Color;
using platform::Point;
using platform::Rgb;

constexpr Color kPaper = Rgb(246, 240, 220);
constexpr Color kLeather = Rgb(150, 92, 48);
constexpr Color kBlue = Rgb(44, 88, 170);
constexpr Color kRed = Rgb(200, 36, 36);
constexpr Color kGreen = Rgb(44, 140, 60);
constexpr Color kGold = Rgb(214, 172, 58);
constexpr Color kHighlight = Rgb(250, 220, 40);
constexpr Color kSteel = Rgb(120, 124, 136);
constexpr Color kWood = Rgb(138, 94, 52);
constexpr Color kEarth = Rgb(150, 120, 70);
constexpr Color kWater = Rgb(90, 140, 200);
constexpr Color kMeadow = Rgb(120, 170, 90);
constexpr Color kCounter = art::kCounterSides[0];
constexpr Color kPurple = Rgb(130, 50, 140);

// A unit counter standing for "the selected units".
void Counter(CellPad& p, int left = 4, int top = 6) {
    p.Box(left, top, left + 12, top + 9, kCounter);
    p.Line({{left + 2, top + 2}, {left + 9, top + 6}}, kPaper);
    p.Line({{left + 9, top + 2}, {left + 2, top + 6}}, kPaper);
}

void Slash(CellPad& p) {
    p.Line({{2, 17}, {17, 2}}, kRed, 2);
}

void HexOutline(CellPad& p, Color fill) {
    p.Polygon({{5, 3}, {14, 3}, {18, 10}, {14, 17}, {5, 17}, {1, 10}}, fill);
}

// A turning arrow: a bent shaft from the bottom, its head on the left or the right.
void Turn(CellPad& p, bool clockwise) {
    const int dir = clockwise ? 1 : -1;
    const int x0 = 10 - 5 * dir;
    p.Line({{x0, 17}, {x0, 8}, {10, 4}, {10 + 4 * dir, 4}}, kBlue, 2);
    p.Polygon({{10 + 4 * dir, 1}, {10 + 8 * dir, 4}, {10 + 4 * dir, 7}}, kBlue);
}

void Magnifier(CellPad& p, bool plus) {
    p.Ring(2, 2, 13, 13, art::kInk, 2);
    p.Line({{12, 12}, {17, 17}}, kWood, 3);
    p.Line({{5, 7}, {10, 7}}, kBlue, 2);
    if (plus) {
        p.Line({{7, 5}, {7, 10}}, kBlue, 2);
    }
}

void Zigzag(CellPad& p, Color color) {
    p.Line({{2, 12}, {6, 5}, {10, 14}, {14, 5}, {18, 12}}, color, 2);
}

void Pin(CellPad& p, Color head) {
    p.Oval(6, 2, 14, 10, head);
    p.Line({{10, 10}, {10, 18}}, kSteel, 2);
}

void Cartridge(CellPad& p) {
    p.Box(6, 4, 14, 17, kPaper);
    p.Fill(7, 5, 13, 9, kRed);
    p.Line({{8, 12}, {12, 12}}, art::kInk);
}

void Flag(CellPad& p, Color color) {
    p.Line({{5, 2}, {5, 18}}, art::kInk, 2);
    p.Polygon({{6, 2}, {16, 2}, {13, 6}, {16, 10}, {6, 10}}, color);
}

// One command's picture.
struct CommandPainter {
    int command;
    void (*paint)(CellPad&);
};

constexpr CommandPainter kCommandPainters[] = {
    {kCommandPlaceMode,  // place mode: a counter with the place cross beside it
     [](CellPad& p) {
         Counter(p, 2, 8);
         p.Line({{15, 1}, {15, 9}}, kRed, 2);
         p.Line({{11, 5}, {19, 5}}, kRed, 2);
     }},
    {kCommandNew,  // new: a blank sheet
     [](CellPad& p) {
         p.Polygon({{4, 2}, {12, 2}, {16, 6}, {16, 18}, {4, 18}}, kPaper);
         p.Polygon({{12, 2}, {12, 6}, {16, 6}}, kGold);
     }},
    {kCommandOpen,  // open: a folder
     [](CellPad& p) {
         p.Polygon({{2, 5}, {8, 5}, {10, 7}, {17, 7}, {17, 16}, {2, 16}}, kGold);
         p.Polygon({{4, 10}, {19, 10}, {16, 16}, {2, 16}}, kLeather);
     }},
    {kCommandSave,  // save: a disk
     [](CellPad& p) {
         p.Box(3, 3, 17, 17, kBlue);
         p.Fill(6, 4, 14, 9, kPaper);
         p.Fill(7, 12, 13, 17, kSteel);
     }},
    {kCommandTurnCounterclockwise, [](CellPad& p) { Turn(p, false); }},
    {kCommandTurnClockwise, [](CellPad& p) { Turn(p, true); }},
    {kCommandAboutFace,  // about face: up, over and down
     [](CellPad& p) {
         p.Line({{5, 17}, {5, 6}, {10, 3}, {15, 6}, {15, 12}}, kBlue, 2);
         p.Polygon({{11, 12}, {19, 12}, {15, 17}}, kBlue);
     }},
    {kCommandFormation,  // a column of three blocks
     [](CellPad& p) {
         for (int y = 2; y <= 12; y += 5) {
             p.Box(7, y, 13, y + 4, kCounter);
         }
     }},
    {kCommandExtendedOrder,  // a loose line of skirmishers
     [](CellPad& p) {
         for (int x = 2; x <= 15; x += 4) {
             p.Oval(x, 8 + (x % 8 == 2 ? -3 : 2), x + 4, 12 + (x % 8 == 2 ? -3 : 2), kCounter);
         }
     }},
    {kCommandIncreaseStrength,
     [](CellPad& p) {
         Counter(p, 1, 9);
         p.Line({{15, 2}, {15, 10}}, kGreen, 2);
         p.Line({{11, 6}, {19, 6}}, kGreen, 2);
     }},
    {kCommandDecreaseStrength,
     [](CellPad& p) {
         Counter(p, 1, 9);
         p.Line({{11, 6}, {19, 6}}, kRed, 2);
     }},
    {kCommandIncreaseFatigue,  // fatigue up: a rising bar
     [](CellPad& p) {
         p.Box(4, 10, 9, 18, kGold);
         p.Box(11, 4, 16, 18, kRed);
     }},
    {kCommandDecreaseFatigue,  // fatigue down: a falling bar
     [](CellPad& p) {
         p.Box(4, 4, 9, 18, kRed);
         p.Box(11, 10, 16, 18, kGold);
     }},
    {kCommandToggleDisrupted, [](CellPad& p) { Zigzag(p, kRed); }},
    {kCommandToggleRout,  // rout: a counter fleeing to the left
     [](CellPad& p) {
         Counter(p, 7, 6);
         p.Line({{1, 10}, {6, 10}}, kRed, 2);
         p.Polygon({{0, 10}, {4, 6}, {4, 14}}, kRed);
     }},
    {kCommandToggleFixed, [](CellPad& p) { Pin(p, kRed); }},
    {kCommandRemove,
     [](CellPad& p) {
         p.Line({{4, 4}, {15, 15}}, kRed, 3);
         p.Line({{15, 4}, {4, 15}}, kRed, 3);
     }},
    {kCommandBridge,  // a bridge over water
     [](CellPad& p) {
         p.Fill(1, 12, 19, 18, kWater);
         p.Box(1, 8, 19, 12, kWood);
         p.Line({{4, 12}, {4, 16}}, kWood, 2);
         p.Line({{15, 12}, {15, 16}}, kWood, 2);
     }},
    {kCommandBreastworks,  // breastworks: a bank of earth with stakes
     [](CellPad& p) {
         p.Polygon({{1, 16}, {5, 9}, {15, 9}, {19, 16}}, kEarth);
         for (int x = 6; x <= 14; x += 4) {
             p.Line({{x, 9}, {x + 2, 4}}, kWood, 2);
         }
     }},
    {kCommandObjective,
     [](CellPad& p) {
         HexOutline(p, kMeadow);
         p.Polygon({{10, 5},
                    {12, 9},
                    {15, 9},
                    {12, 12},
                    {13, 15},
                    {10, 13},
                    {7, 15},
                    {8, 12},
                    {5, 9},
                    {8, 9}},
                   kGold);
     }},
    {kCommandViewEditScripts,  // a script: a written scroll
     [](CellPad& p) {
         p.Box(4, 2, 16, 18, kPaper);
         for (int y = 5; y <= 14; y += 3) {
             p.Line({{6, y}, {14, y}}, kBlue);
         }
     }},
    {kCommandZoomIn, [](CellPad& p) { Magnifier(p, true); }},
    {kCommandZoomOut, [](CellPad& p) { Magnifier(p, false); }},
    {kCommandUnitsOff,
     [](CellPad& p) {
         Counter(p);
         Slash(p);
     }},
    {kCommandUnitBasesOff,  // a 3D base with a slash
     [](CellPad& p) {
         p.Polygon({{2, 12}, {6, 8}, {18, 8}, {14, 12}}, kEarth);
         Slash(p);
     }},
    {kCommandLeadersOnTop,  // a leader's hat on a stack
     [](CellPad& p) {
         Counter(p, 4, 10);
         p.Polygon({{3, 9}, {6, 4}, {10, 2}, {14, 4}, {17, 9}, {10, 10}}, art::kInk);
     }},
    {kCommandObjectives, [](CellPad& p) { Flag(p, kGold); }},
    {kCommandVisibleHexes,  // an eye
     [](CellPad& p) {
         p.Oval(1, 5, 19, 15, kPaper);
         p.Oval(6, 6, 14, 14, kBlue);
         p.Fill(9, 9, 11, 11, art::kInk);
     }},
    {kCommandFullScreenMap,  // the corners of a full screen
     [](CellPad& p) {
         p.Line({{2, 7}, {2, 2}, {7, 2}}, kBlue, 2);
         p.Line({{12, 2}, {17, 2}, {17, 7}}, kBlue, 2);
         p.Line({{17, 12}, {17, 17}, {12, 17}}, kBlue, 2);
         p.Line({{7, 17}, {2, 17}, {2, 12}}, kBlue, 2);
     }},
    {kCommandJumpDialog,  // a jump onto a hex
     [](CellPad& p) {
         HexOutline(p, kMeadow);
         p.Line({{1, 1}, {9, 9}}, kPurple, 2);
         p.Polygon({{11, 11}, {5, 10}, {10, 5}}, kPurple);
     }},
    {kCommandHighlightFixed, [](CellPad& p) { Pin(p, kHighlight); }},
    {kCommandHighlightDisrupted,
     [](CellPad& p) {
         Zigzag(p, kHighlight);
         p.Line({{2, 15}, {18, 15}}, art::kInk);
     }},
    {kCommandHighlightLowAmmo,
     [](CellPad& p) {
         Cartridge(p);
         p.Fill(15, 2, 19, 6, kHighlight);
     }},
    {kCommandHighlightOrganization,  // an organisation: a tree of three boxes
     [](CellPad& p) {
         p.Box(7, 1, 13, 6, kHighlight);
         p.Line({{10, 6}, {10, 9}, {4, 9}, {4, 12}}, art::kInk);
         p.Line({{10, 9}, {16, 9}, {16, 12}}, art::kInk);
         p.Box(1, 12, 7, 17, kCounter);
         p.Box(13, 12, 19, 17, kCounter);
     }},
    {kCommandGeneralHelp,  // help: a question mark
     [](CellPad& p) {
         p.Line({{5, 6}, {7, 3}, {10, 2}, {13, 3}, {15, 6}, {14, 9}, {10, 11}, {10, 13}}, kBlue, 3);
         p.Box(9, 15, 12, 18, kBlue, kBlue);
     }},
};

// Each command's picture; a command without one draws a plain mark (no set has such a
// command).
void PaintCommand(CellPad& p, int command) {
    for (const CommandPainter& entry : kCommandPainters) {
        if (entry.command == command) {
            entry.paint(p);
            return;
        }
    }
    p.Fill(8, 8, 12, 12, art::kInk);
}

platform::Surface PaintToolbar(SheetId sheet, bool) {
    const int number = static_cast<int>(sheet) - static_cast<int>(SheetId::kScenarioToolbar1) + 1;
    platform::Surface s = art::BlankSheet(sheet);
    platform::DrawContext dc(s);
    int cell = 0;
    for (const int command : GetToolbarCommands(GetBitmapToolbarSet(number))) {
        if (command != 0) {
            CellPad pad(dc, CellRect(sheet, cell++));
            PaintCommand(pad, command);
        }
    }
    return s;
}

platform::Surface PaintOrgTree(SheetId sheet, bool) {
    const int row = static_cast<int>(sheet) - static_cast<int>(SheetId::kOrgTree0);
    const art::SideColours& sides = art::kRowSides[row];
    return PaintSidePictograms(sides.side[0], sides.side[1]);
}

// A hex of meadow with a flag planted in it, drawn for a square of `n` pixels.
platform::Surface PaintProgramIcon(SheetId sheet, bool /*winter*/) {
    platform::Surface s = art::BlankSheet(sheet);
    platform::DrawContext dc(s);
    CellPad p(dc, CellRect(sheet, 0));
    const int n = SheetSize(sheet).width;
    const auto at = [n](int v32) { return v32 * n / 32; };
    p.Polygon({{at(8), at(6)},
               {at(24), at(6)},
               {at(31), at(18)},
               {at(24), at(30)},
               {at(8), at(30)},
               {at(1), at(18)}},
              kMeadow);
    p.Line({{at(12), at(27)}, {at(12), at(2)}}, art::kInk, n >= 32 ? 2 : 1);
    p.Polygon(
        {{at(13), at(2)}, {at(28), at(2)}, {at(24), at(8)}, {at(28), at(14)}, {at(13), at(14)}},
        kRed);
    return s;
}

// The same design at the desktop's sizes: the sheets' own below 33 pixels, drawn anew above.
platform::Surface PaintDesktopIcon(int size) {
    if (size == SheetSize(SheetId::kScenarioIconLg).width) {
        return PaintProgramIcon(SheetId::kScenarioIconLg, false);
    }
    if (size == SheetSize(SheetId::kScenarioIconSm).width) {
        return PaintProgramIcon(SheetId::kScenarioIconSm, false);
    }
    art::IconCanvas c(size, kSheetKey);
    c.Polygon({{8, 6}, {24, 6}, {31, 18}, {24, 30}, {8, 30}, {1, 18}}, kMeadow, art::kInk, 0.6);
    c.Stroke({{12, 27}, {12, 2}}, 2, art::kInk);
    c.Polygon({{13, 2}, {28, 2}, {24, 8}, {28, 14}, {13, 14}}, kRed, art::kInk, 0.6);
    return c.Picture();
}

const bool kRegistered = [] {
    RegisterDesktopIcon({"scenedit", &PaintDesktopIcon});
    for (int number = 1; number <= 3 * kGameCount; ++number) {
        RegisterSheetPainter(ScenarioToolbarSheet(number), &PaintToolbar);
    }
    for (int game = 0; game < kGameCount; ++game) {
        RegisterSheetPainter(OrgTreeSheet(game), &PaintOrgTree);
    }
    RegisterSheetPainter(SheetId::kScenarioIconLg, &PaintProgramIcon);
    RegisterSheetPainter(SheetId::kScenarioIconSm, &PaintProgramIcon);
    return true;
}();

}  // namespace
