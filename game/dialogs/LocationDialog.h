// CLocationDialog: the map's named locations; choosing one reports its hex to the frame while
// the dialog stays open.
#pragma once

#include <memory>
#include <vector>

#include "game/dialogs/HexListDialog.h"

class CBattleBase;
class CHexMap;

class CLocationDialog : public CHexListDialog {
public:
    static constexpr const char* kTemplateName = "LocationDialog";

    // The battle is not owned and must outlive the dialog.
    CLocationDialog(platform::Window* parent, const CBattleBase& battle,
                    std::unique_ptr<CMemberCallback> onSelect);

    // Registers the "LocationDialog" template.
    static void RegisterTemplate();
    // A line "text (c, r)" per label of a non-zero size (the labels that name places), in the
    // map's order, with its position truncated to whole columns and rows.
    static std::vector<CHexListLine> BuildLocationLines(const CHexMap& map);

protected:
    std::vector<CHexListLine> BuildLines() const override;

private:
    const CBattleBase& m_battle;  // not owned
};
