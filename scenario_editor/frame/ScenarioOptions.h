// ScenarioOptions: the scenario editor's settings in the profile's "Options" section.
#pragma once

#include "game/app/OptionTable.h"

// The "Options" keys, in the order ReadScenarioOptions reads them.
enum class ScenarioOption : int {
    kPrompt,     // "prompt": the Open dialog at start when no scenario is named
    kBeep,       // "beep": beep with refusals
    kBlink,      // "blink": the hot spot blinks
    kSmooth,     // "smooth": smooth scrolling
    kIcons,      // "icons": graphical unit icons
    kFaces,      // "faces": leader faces
    kOutlines,   // "outlines": hex outlines
    kLast,       // "last": start in the view shown at the last exit
    kInitial,    // "initial": the view mode shown at start, 0 to 3
    kAuto,       // "auto": auto scroll
    kConfirm,    // "confirm": confirm unit removals
    kComplete,   // "complete": the complete toolbar whatever the screen's width
    kHighlight,  // "highlight": alternative highlighting
    kInfo,       // "info": the information area's position, 0 left, 1 right, 2 top, 3 bottom
    kBases,      // "bases": 3D unit bases drawn
};
inline constexpr int kScenarioOptionCount = 15;

// Where the editor's options live while it runs: the frame's fields, the map window and the
// information area. The editor's core frame implements it; the toggled options are beep,
// blink, smooth, icons, faces and outlines, which switch only when the stored flag differs
// from the map window's own state.
using CScenarioOptionsOwner = COptionOwner<ScenarioOption>;

// The profile's key of an option; empty outside the table.
const char* GetScenarioOptionKey(ScenarioOption option);
// The value a fresh profile gives.
int GetScenarioOptionDefault(ScenarioOption option);

// Reads every key in table order and hands it to its owner: "initial" outside 0-3 reads as 3,
// "info" outside 0-3 as 0.
void ReadScenarioOptions(const platform::Profile& profile, CScenarioOptionsOwner& owner);
// Writes every key in the editor's write order; "initial" is the view shown when "last" is
// set. False when any write failed (the others are still written).
bool WriteScenarioOptions(platform::Profile& profile, const CScenarioOptionsOwner& owner);
