// ToolbarStrip: the buttons and picture strip of the game's and the two editors' toolbars.
#pragma once

#include <span>
#include <string>

#include "platform/ui/Toolbar.h"

// The width of the screen the program runs on; 0 while no application runs.
int ToolbarScreenWidth();

// Gives `toolbar` the picture strip registered as the bitmap `bitmap` (white shows the bar
// through), when it can be read, and one button a command in order: 0 is a separator, every
// other command takes the strip's next cell, and the button of `checkable` stays down when
// pressed.
void FillToolbar(platform::Toolbar& toolbar, const std::string& bitmap,
                 std::span<const int> commands, int checkable);
