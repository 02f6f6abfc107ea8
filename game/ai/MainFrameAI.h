// CMainFrameAI: the computer opponent's layer: the A/I menu's control modes and the stepping of
// a computer turn. Until it lands both sides are Manual and the computer never acts.
#pragma once

#include "game/modes/MainFrameModes.h"

class CMainFrameAI : public CMainFrameModes {
public:
    CMainFrameAI(bool campaign, int campaignSide);

    // Automatic defensive fire at the hex with its reports; true when a unit fired.
    virtual bool AutomaticFireAt(int column, int row);
    // Begins the computer's turn when the side to move is not Manual.
    void RunAIIfComputerSide() {}
    void BeginAITurn() {}
    // The Activate A/I command.
    void OnActivateAI() {}
    // A right click gives the order dialog its target; true when the dialog took it.
    virtual bool SetOrderDialogTarget(int column, int row);
    // Chooses the leaders a person commands under Commander Control.
    void AskCommanderLeaders(int side) { (void)side; }

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;
};
