// CSourceDialog: the supply sources of both sides.
#pragma once

#include <vector>

#include "game/dialogs/HexListDialog.h"

class CBattleBase;

class CSourceDialog : public CHexListDialog {
public:
    static constexpr const char* kTemplateName = "SourceDialog";

    // The battle is not owned and must outlive the dialog.
    CSourceDialog(platform::Window* parent, const CBattleBase& battle,
                  std::unique_ptr<CMemberCallback> onSelect);

    // Registers the "SourceDialog" template.
    static void RegisterTemplate();
    // A line per source hex, columns then rows: "side\t(cc, rr)".
    static std::vector<CHexListLine> BuildSourceLines(const CBattleBase& battle);

protected:
    std::vector<CHexListLine> BuildLines() const override;

private:
    const CBattleBase& m_battle;  // not owned
};
