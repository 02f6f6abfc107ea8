// CMainFrameMelee: layer 10 of the game's main frame, the melee layer: declaring a defending hex,
// committing attackers, showing the odds and resolving, from the Melee menu and from the map's
// melee orders.
#pragma once

#include <vector>

#include "engine/Text.h"
#include "game/frame/MainFrameCommand.h"

class CMainFrameMelee : public CMainFrameCommand {
public:
    CMainFrameMelee(bool campaign, int campaignSide);

    // Declares the hex as the defending hex; a refusal goes to the status bar and nothing
    // else changes.
    void BeginMeleeAt(int column, int row);
    // Whether a melee order from the hot-spot hex may be given against the clicked hex: it is
    // adjacent and was fired on while empty, shows or hides suspected units of the other side,
    // or is the declared defending hex.
    bool IsMeleeTarget(int hotColumn, int hotRow, int column, int row) const;
    // The selected units of the hot spot attack the clicked hex: a move that captures lone
    // leaders in the Movement phase, otherwise a melee built and its status shown.
    void MeleeOrder(int column, int row);
    // Declares the clicked hex (unless it is already the defending hex) and commits the
    // 1-based positions of the hot-spot hex one at a time. `result` gets the refusal lines and
    // the odds; `added` is set when some unit was committed. A declaration made here that took
    // no unit is cleared again.
    void BuildMelee(CText& result, int hotColumn, int hotRow, const std::vector<int>& positions,
                    int column, int row, bool& added);

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;

private:
    void OnClearMelee();
    void OnAddToMelee();
    void OnResolveMelee();
    void ShowOdds();
};
