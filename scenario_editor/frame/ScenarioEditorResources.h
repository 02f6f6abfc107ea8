// ScenarioEditorResources: the scenario editor's menu, accelerators, strings, toolbar sets and
// the files of its bitmaps and icons.
#pragma once

#include "display/sheets/ScenarioToolbarSets.h"

// Commands the frame's own layers handle; the editing commands keep their plain numbers.
enum ScenarioCommand : int {
    kCmdNew = 101,
    kCmdOpen = 102,
    kCmdSave = 103,
    kCmdSaveAs = 104,
    kCmdWriteObIds = 105,
    kCmdExit = 106,
    kCmdSnow = 302,
    kCmdLeaderFaces = 1107,
    kCmdCompleteToolbar = 1110,
    kCmdGeneralHelp = 1401,
    kCmdParameterData = 1402,
    kCmdAbout = 1403,
    kCmdTrackMouse = 1502,
    kCmdPlaceMode = 1701,
    kCmdIdle = 57345,  // the "Ready" text
};

// The set the toolbar shows: the complete one with the option or on a screen at least 1024
// pixels wide, the medium one from 800 pixels, else the small one.
ToolbarSet ChooseToolbarSet(bool complete, int screenWidth);
// The bitmap resource of the set for game row `game`.
int GetToolbarBitmap(ToolbarSet set, int game);

// "ProgramIcon", large and small.
inline constexpr const char* kProgramIconLarge = "ProgramIcon";
inline constexpr const char* kProgramIconSmall = "ProgramIconSm";

// Registers everything once per process, the dialog templates included; later calls do
// nothing.
void RegisterScenarioEditorResources();
