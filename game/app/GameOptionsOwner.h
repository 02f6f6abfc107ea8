// CGameOptionsOwner: the game's options and where they live while it runs.
#pragma once

#include "game/app/OptionTable.h"

// The "Options" keys, in the order ReadGameOptions reads them.
enum class GameOption : int {
    kIntro,      // "intro": play the introduction
    kPrompt,     // "prompt": show the file-selection dialog at start
    kBeep,       // "beep": the map window beeps with refusals
    kBlink,      // "blink": the 2D hot spot blinks
    kSmooth,     // "smooth": smooth scrolling
    kIcons,      // "icons": graphical unit icons
    kFaces,      // "faces": leader faces
    kOutlines,   // "outlines": hex outlines
    kSound,      // "sound": sound effects
    kMusic,      // "music": background music
    kSave,       // "save": auto save
    kLast,       // "last": start in the view shown at the last exit
    kInitial,    // "initial": the view mode shown at start, 0 to 3
    kAuto,       // "auto": auto scroll
    kComplete,   // "complete": complete toolbar
    kHighlight,  // "highlight": alternative highlighting
    kEncrypt,    // "encrypt": encrypt play-by-e-mail files
    kInfo,       // "info": the information area's position, 0 left, 1 right, 2 top, 3 bottom
    kAsk,        // "ask": ask before advancing
    kBases,      // "bases": 3D unit bases drawn
    kAltScroll,  // "altscroll": alternative scrolling
    kOnMap,      // "onmap": combat results on the map
};
inline constexpr int kGameOptionCount = 22;

// Where the game's options live while it runs: the frame's fields, the map window, the
// information area and the battle object. The game's frame implements it; the toggled options
// are beep, blink, smooth, icons, faces and outlines.
using CGameOptionsOwner = COptionOwner<GameOption>;
