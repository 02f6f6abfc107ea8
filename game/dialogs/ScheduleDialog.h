// CScheduleDialog: the reinforcements still to come, one line per group that the player may
// know of; choosing a line shows its entry hex, a double click lists the group's units.
#pragma once

#include <memory>
#include <vector>

#include "display/windows/MemberCallback.h"
#include "engine/HexLocation.h"
#include "platform/ui/Dialog.h"

class CBattleBase;

class CScheduleDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "ScheduleDialog";
    static constexpr int kList = 101;

    // The parent and the battle are borrowed and outlive the dialog; the callback is owned (none
    // reports nothing).
    CScheduleDialog(platform::Window* parent, const CBattleBase& battle,
                    std::unique_ptr<CMemberCallback> onSelect);
    ~CScheduleDialog() override;

    // Registers the game's "ScheduleDialog" template.
    static void RegisterTemplate();

    // The entry hex of the current line; none without one.
    CHexLocation GetSelectedHex() const;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    // The units of the current line's group; nothing without a line.
    void ShowGroupUnits();

    platform::Window* m_parent;   // not owned
    const CBattleBase& m_battle;  // not owned
    std::vector<CHexLocation> m_hexes;
    std::unique_ptr<CMemberCallback> m_onSelect;
};
