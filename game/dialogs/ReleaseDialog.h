// CReleaseDialog: the scheduled releases of fixed units that the player may know of; choosing a
// line shows the released unit on the map, a double click closes the dialog.
#pragma once

#include <memory>

#include "game/dialogs/PickListDialog.h"

class CBattleBase;
class COobNode;

class CReleaseDialog : public CPickListDialog {
public:
    static constexpr const char* kTemplateName = "ReleaseDialog";

    // The parent and the battle are borrowed and outlive the dialog; the callback is owned (none
    // reports nothing).
    CReleaseDialog(platform::Window* parent, const CBattleBase& battle,
                   std::unique_ptr<CMemberCallback> onSelect);
    ~CReleaseDialog() override;

    // Registers the game's "ReleaseDialog" template.
    static void RegisterTemplate();

    // The unit of the line chosen last; none before a choice in this opening.
    const COobNode* GetSelectedUnit() const { return m_selectedUnit; }

protected:
    bool OnInitDialog() override;
    bool TakeLine(std::size_t line) override;

private:
    const CBattleBase& m_battle;               // not owned
    const COobNode* m_selectedUnit = nullptr;  // not owned
};
