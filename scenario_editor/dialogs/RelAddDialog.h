// CRelAddDialog: a new release: an organisation or unit chosen in the tree, a date and time and
// a probability.
#pragma once

#include <memory>

#include "display/windows/MemberCallback.h"
#include "engine/GameTime.h"
#include "scenario_editor/dialogs/ReadBackDialog.h"

class CBattle;
class COobNode;
class COrgTreeCtrl;

class CRelAddDialog : public CReadBackDialog {
public:
    static constexpr const char* kTemplateName = "RelAddDialog";
    static constexpr int kTree = 101;

    // The battle is not owned and must outlive the dialog; the callback (owned) runs at every
    // change of the tree's selection.
    CRelAddDialog(CBattle& battle, std::unique_ptr<CMemberCallback> onSelect);
    ~CRelAddDialog() override;

    // Registers the "RelAddDialog" template.
    static void RegisterTemplate();

    // The node selected in the tree now, or none.
    COobNode* GetTreeSelection() const;

    CGameTime m_time;
    int m_probability = 100;
    COobNode* m_node = nullptr;  // chosen at closing; not owned

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    std::unique_ptr<platform::Control> MakeControl(const platform::ControlTemplate& t) override;

private:
    void ReadControls() override;

    CBattle& m_battle;               // not owned
    COrgTreeCtrl* m_tree = nullptr;  // a child control
    std::unique_ptr<CMemberCallback> m_onSelect;
};
