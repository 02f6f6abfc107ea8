// CArrivedDialog: the reinforcement groups of the side to move that have arrived and wait to be
// placed; a double click places the group at once, OK places the chosen one.
#pragma once

#include <memory>
#include <vector>

#include "display/windows/MemberCallback.h"
#include "platform/ui/Dialog.h"

class CBattleBase;

class CArrivedDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "ArrivedDialog";
    static constexpr int kList = 101;

    // The parent and the battle are borrowed and outlive the dialog; the placement callback is
    // owned and runs on a double click.
    CArrivedDialog(platform::Window* parent, CBattleBase& battle,
                   std::unique_ptr<CMemberCallback> onPlace);
    ~CArrivedDialog() override;

    // Registers the game's "ArrivedDialog" template.
    static void RegisterTemplate();

    // The 1-based group number of the line chosen last, or of the line chosen when the dialog
    // closed; 0 for none.
    int GetSelectedGroup() const;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnDestroy() override;

private:
    // The arrived groups of the side to move, one line each, numbered from 1.
    void Fill();
    void RememberSelection();

    platform::Window* m_parent;  // not owned
    CBattleBase& m_battle;       // not owned
    std::vector<int> m_groups;   // the group number of each line
    int m_selected = -1;         // the remembered line, -1 none
    std::unique_ptr<CMemberCallback> m_onPlace;
};
