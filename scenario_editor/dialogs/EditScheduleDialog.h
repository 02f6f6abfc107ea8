// CEditScheduleDialog: the scheduled reinforcement groups, one line each, with their units,
// their changes and their deletion.
#pragma once

#include <memory>
#include <vector>

#include "display/windows/MemberCallback.h"
#include "engine/HexLocation.h"
#include "platform/ui/Dialog.h"

class CBattle;
class CReinforcementGroup;

class CEditScheduleDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "ScheduleDialog";
    static constexpr int kList = 101;
    static constexpr int kDelete = 102;
    static constexpr int kModify = 103;

    // The battle is not owned and must outlive the dialog; the callback is owned.
    CEditScheduleDialog(CBattle& battle, std::unique_ptr<CMemberCallback> onSelect);
    ~CEditScheduleDialog() override;

    // Registers the "ScheduleDialog" template.
    static void RegisterTemplate();

    // The hex recorded for the selected line; (-1, -1) with no selection.
    CHexLocation GetSelectedHex() const;
    // The group of the selected line, or none.
    CReinforcementGroup* GetSelectedGroup() const;
    bool IsDeleted() const { return m_deleted; }
    bool IsChanged() const { return m_changed; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    void OnModify();
    void OnDelete();
    void ShowUnits();

    CBattle& m_battle;  // not owned
    std::vector<CHexLocation> m_hexes;
    std::unique_ptr<CMemberCallback> m_onSelect;
    bool m_deleted = false;
    bool m_changed = false;
};
