// CReleaseDialog: the scheduled releases of fixed units that the player may know of; choosing a
// line shows the released unit on the map, a double click closes the dialog.
#pragma once

#include <memory>

#include "display/windows/MemberCallback.h"
#include "platform/ui/Dialog.h"

class CBattleBase;
class COobNode;

class CReleaseDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "ReleaseDialog";
    static constexpr int kList = 101;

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
    bool OnCommand(int id, int code) override;

private:
    platform::Window* m_parent;   // not owned
    const CBattleBase& m_battle;  // not owned
    std::unique_ptr<CMemberCallback> m_onSelect;
    const COobNode* m_selectedUnit = nullptr;  // not owned
};
