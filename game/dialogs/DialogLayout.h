// DialogLayout: the house style of the game's dialog templates: "MS Sans Serif" 8, margins of 7
// dialog units, 50 x 14 buttons in one row at the bottom, OK first and Help at the right end.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/ui/Resources.h"

namespace dialog_layout {

inline constexpr int kMargin = 7;
inline constexpr int kButtonWidth = 50;
inline constexpr int kButtonHeight = 14;
inline constexpr int kButtonGap = 4;

struct Button {
    int id;
    std::string text;
};

// A template of the given client size in the house font.
platform::DialogTemplate MakeTemplate(std::string name, std::string caption, int width, int height);
// The top of the button row, and of the area above it that the controls may use.
int ButtonRowTop(const platform::DialogTemplate& t);
// Appends the bottom row: `buttons` from the left margin in order (the first is the default),
// then Help (kIdHelp) at the right end when `help` is set.
void AddButtonRow(platform::DialogTemplate& t, std::initializer_list<Button> buttons, bool help);

// The controls of the advantage row of the start dialogs.
struct AdvantageIds {
    int slider;
    int side0Name;
    int side1Name;
};
// Appends the advantage row at `top`, across the template between the margins: "Advantage"
// centred, and below it the slider between side 0's name (left) and side 1's (right), the names
// `nameDrop` below `top` and the slider `sliderDrop`.
void AddAdvantageRow(platform::DialogTemplate& t, int top, int nameDrop, int sliderDrop,
                     AdvantageIds ids);

}  // namespace dialog_layout
