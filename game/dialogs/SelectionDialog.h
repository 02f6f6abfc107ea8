// CSelectionDialog: the choice of units in one hex.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/HexLocation.h"
#include "platform/ui/Dialog.h"

class CBattleZoneOfControl;
class CHexStackListBox;
class CStackEntry;

class CSelectionDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "SelectionDialog";
    static constexpr int kList = 101;

    // The battle is not owned and must outlive the dialog.
    CSelectionDialog(platform::Window* parent, const CBattleZoneOfControl& battle);
    ~CSelectionDialog() override;

    // Registers the "SelectionDialog" template.
    static void RegisterTemplate();
    // An entry's line: "[strength weapon] " (or "[???] " under fog of war for its side), the
    // name and ", organisation" when it belongs to one; "Unknown" when its side is hidden and
    // the hex lies outside that side's enemy zone of control.
    static std::string FormatLine(const CBattleZoneOfControl& battle, const CStackEntry& entry,
                                  CHexLocation hex);

    // The hex and the list indices (from 0) to select at the opening; indices past the hex's
    // stack are dropped.
    void SetSelection(const std::vector<int>& indices, CHexLocation hex);
    // The list indices selected when the dialog closed (at most the hex's stack size).
    std::vector<int> GetSelection() const { return m_selection; }
    // Pictures by kind and formation (the default) or the map's symbols.
    void SetGraphicalIcons(bool graphical) { m_graphicalIcons = graphical; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnDestroy() override;
    std::unique_ptr<platform::Control> MakeControl(const platform::ControlTemplate& t) override;

private:
    int StackSize() const;

    platform::Window* m_parent;            // not owned
    const CBattleZoneOfControl& m_battle;  // not owned
    CHexLocation m_hex;
    std::vector<int> m_selection;
    bool m_graphicalIcons = true;
    CHexStackListBox* m_list = nullptr;  // owned by the dialog's controls
};
