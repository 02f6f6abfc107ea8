// ScenarioEditorResources: the scenario editor's menu, accelerators, strings, toolbar sets and
// the files of its bitmaps and icons.
#pragma once

#include "scenario_editor/frame/ScenarioToolbarSets.h"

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
