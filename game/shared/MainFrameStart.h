// MainFrameStart: the steps that start the game's and the two editors' main frames.
#pragma once

#include <string_view>

#include "platform/core/Application.h"
#include "platform/ui/Frame.h"

// The game whose main program lies in the working folder, as FindMainProgram answers it;
// -1 after the editors' message that there is none.
int FindFolderGame();

// The frame becomes the application's main window, shown maximised and painted at once, so
// that its first paint runs the program's start-up.
void ShowMainFrame(platform::Application& app, platform::Frame& frame);

// The screen window's size and maximised state as the program's last run left them, from the
// profile's "Window" section ("<program>.width", "<program>.height", "<program>.maximized"):
// called before the frame is made, which lays itself out by the screen's size. Nothing when the
// screen is not a desktop window or the profile holds no size.
void RestoreKeptScreen(platform::Application& app, std::string_view program);
// The screen window's placement into the profile for the next run, when it is a desktop window.
void KeepScreen(const platform::Application& app, std::string_view program);
