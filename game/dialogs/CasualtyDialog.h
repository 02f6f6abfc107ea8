// CCasualtyDialog: the leaders each side has lost, killed, wounded or captured.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "display/windows/MemberCallback.h"
#include "engine/HexLocation.h"
#include "platform/ui/Dialog.h"

class CBattleBase;
class CLossRecord;

class CCasualtyDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "CasualtyDialog";
    static constexpr int kSide0List = 101;
    static constexpr int kSide1List = 102;
    static constexpr int kSide0Title = 103;
    static constexpr int kSide1Title = 104;

    // The battle is not owned and must outlive the dialog; the callback is owned.
    CCasualtyDialog(platform::Window* parent, const CBattleBase& battle,
                    std::unique_ptr<CMemberCallback> onSelect);

    // Registers the "CasualtyDialog" template.
    static void RegisterTemplate();
    // "K", "W" or "C", the loss value as " (n VP)" under the leader points rule, "-" and the
    // leader's name.
    static std::string FormatLine(const CBattleBase& battle, const CLossRecord& record);

    // The hex of the casualty chosen last, or none.
    CHexLocation GetSelectedHex() const { return m_selected; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    platform::Window* m_parent;   // not owned
    const CBattleBase& m_battle;  // not owned
    std::unique_ptr<CMemberCallback> m_onSelect;
    std::vector<CHexLocation> m_hexes[2];  // per list, in line order
    CHexLocation m_selected;
};
