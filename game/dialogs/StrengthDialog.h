// CStrengthDialog: the strength of every organisation on the map, one list per side.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

class CBattleBase;
class CStrengthTally;

class CStrengthDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "StrengthDialog";
    static constexpr int kSide0List = 101;
    static constexpr int kSide1List = 102;
    // Where the game's template puts the side titles (the scenario editor's has them swapped).
    static constexpr int kGameSide0Title = 104;
    static constexpr int kGameSide1Title = 103;

    // The battle is not owned and must outlive the dialog; the titles of side 0 and side 1 are
    // the controls given.
    CStrengthDialog(platform::Window* parent, CBattleBase& battle, int side0Title = kGameSide0Title,
                    int side1Title = kGameSide1Title);

    // Registers the "StrengthDialog" template with the side titles at the ids given.
    static void RegisterTemplate(int side0Title = kGameSide0Title,
                                 int side1Title = kGameSide1Title);
    // A tally's line: a tab per level below the top, the total right-aligned in 6 places, a tab,
    // the name and, when part of it is disordered, " [p%]" with the share in good order.
    static std::string FormatLine(const CStrengthTally& tally);
    // Rebuilds the battle's tallies and answers the lines of each side; a side under fog of war
    // has none.
    static std::vector<std::string> BuildLines(CBattleBase& battle, int side);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    platform::Window* m_parent;  // not owned
    CBattleBase& m_battle;       // not owned
    int m_side0Title;
    int m_side1Title;
};
