// CObjectiveDialog: the objective hexes of the map with their owners and values.
#pragma once

#include <string>
#include <vector>

#include "game/dialogs/HexListDialog.h"

class CBattleBase;

class CObjectiveDialog : public CHexListDialog {
public:
    static constexpr const char* kTemplateName = "ObjectiveDialog";

    // The battle is not owned and must outlive the dialog.
    CObjectiveDialog(platform::Window* parent, const CBattleBase& battle,
                     std::unique_ptr<CMemberCallback> onSelect);

    // Registers the "ObjectiveDialog" template.
    static void RegisterTemplate();
    // How the lines show an exit hex's points: the game pads them to three places and shows
    // "??" while the hex's owner plays under fog of war; the editor always shows them unpadded.
    enum class ExitPoints { kGame, kEditor };

    // A line per hex with an objective, columns then rows: "owner\t(cc, rr) \tvalue = vvv"; an
    // exit hex shows its points and " X".
    static std::vector<CHexListLine> BuildObjectiveLines(const CBattleBase& battle,
                                                         ExitPoints exits = ExitPoints::kGame);

protected:
    std::vector<CHexListLine> BuildLines() const override;

private:
    const CBattleBase& m_battle;  // not owned
};
