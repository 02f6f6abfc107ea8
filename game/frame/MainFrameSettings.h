// CMainFrameSettings: layer 3 of the game's main frame, the settings layer: the Settings menu's
// display and behaviour options, the initial view, the information area's place and a read-only
// look at the optional rules.
#pragma once

#include "game/frame/MainFrameCore.h"

// Every command here changes one option at once; none is refused in any play mode and none
// marks the battle modified. The options live in the core frame, the map window, the
// information area and the battle.
class CMainFrameSettings : public CMainFrameCore {
public:
    CMainFrameSettings(bool campaign, int campaignSide);

    bool OnCommand(int id, int code) override;
    // Check marks of 1101 to 1304: each option's value, the initial view only while "Last View"
    // is off, the information area's place; all enabled.
    bool OnUpdateCommand(platform::CommandState& state) override;

    // Flips the music option: switched off, the music stops and its name is forgotten;
    // switched on, the next piece starts.
    void OnBackgroundMusic();
    // Flips the complete-toolbar option, builds the toolbar anew and lays the frame out again.
    void OnCompleteToolbar();
    // Makes `view` (0 to 3) the initial view and switches "Last View" off.
    void SetInitialView(int view);
    // Moves the information area (0 left, 1 right, 2 top, 3 bottom) and lays the frame out on
    // its current client size.
    void SetInfoAreaPosition(int position);
    // The optional-rules dialog, read-only, on the battle's word; the word stays as it was.
    void OnOptionalRules();
};
