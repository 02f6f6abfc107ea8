// CEditOrderDialog: one order of a script: its organisation or unit, time, objective and type.
#pragma once

#include <memory>

#include "engine/GameTime.h"
#include "engine/HexLocation.h"
#include "platform/ui/Dialog.h"

class CBattle;
class COobNode;
class COrgTreeCtrl;

class CEditOrderDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "OrderDialog";
    static constexpr int kTree = 101;
    static constexpr int kYear = 102;
    static constexpr int kMonth = 103;
    static constexpr int kDay = 104;
    static constexpr int kHour = 105;
    static constexpr int kMinute = 106;
    static constexpr int kObjective = 107;
    static constexpr int kType = 108;

    // The battle's order of battle fills the tree; it must outlive the dialog.
    explicit CEditOrderDialog(const CBattle& battle);

    COobNode* m_node = nullptr;  // not owned; none when the root or nothing is selected
    CGameTime m_time;
    CHexLocation m_objective;
    int m_type = 2;

    // The hex typed in the "Objective" edit: two numbers of a hex on the map, or "-1 -1".
    // Answers false for anything else.
    static bool ParseObjective(std::string_view text, const CBattle& battle, CHexLocation& hex);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    std::unique_ptr<platform::Control> MakeControl(const platform::ControlTemplate& t) override;

private:
    const CBattle& m_battle;
    COrgTreeCtrl* m_tree = nullptr;  // owned by the dialog's controls
};
