// MainFrameStart: the steps that start the game's and the two editors' main frames.
#pragma once

#include "platform/core/Application.h"
#include "platform/ui/Frame.h"

// The game whose main program lies in the working folder, as FindMainProgram answers it;
// -1 after the editors' message that there is none.
int FindFolderGame();

// The frame becomes the application's main window, shown maximised and painted at once, so
// that its first paint runs the program's start-up.
void ShowMainFrame(platform::Application& app, platform::Frame& frame);
