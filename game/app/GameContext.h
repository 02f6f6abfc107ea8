// CGameContext: the game's process-wide values that outlive any one frame (the scenario editor
// keeps its first paint here too).
#pragma once

// One per process; the frame and the application read and write it directly.
struct CGameContext {
    // The campaign battle's result handed back to the launcher; -1 while there is none.
    int campaignResult = -1;
    // The campaign state handed back with the result.
    int campaignState = 0;
    // True until the first paint of the main window (the game's or the editor's) has run the
    // start-up.
    bool firstPaint = true;
    // True while no command report is open (a second one is dropped).
    bool commandReportFree = true;
};

// The process's context.
CGameContext& GetGameContext();
// Puts every value back to its start (tests).
void ResetGameContext();
