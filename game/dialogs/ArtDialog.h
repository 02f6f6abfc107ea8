// CArtDialog: the modeless list of the artillery of the side to move that can fire now.
#pragma once

#include <memory>

#include "display/windows/MemberCallback.h"
#include "game/shared/ArtilleryListBox.h"
#include "platform/ui/Dialog.h"

class CBattleFire;

// Lives hidden beside the frame; Fill shows it when there is artillery to list. Selecting a
// line reports to the selection callback, a double click or "Find" to the double-click callback.
class CArtDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "ArtDialog";
    static constexpr int kList = 101;
    static constexpr int kFind = 102;

    // The battle is not owned and must outlive the dialog; the callbacks are owned (none
    // reports nothing).
    CArtDialog(CBattleFire& battle, std::unique_ptr<CMemberCallback> onSelect,
               std::unique_ptr<CMemberCallback> onDoubleClick);
    ~CArtDialog() override;

    // Registers the "ArtDialog" template.
    static void RegisterTemplate();
    // Builds the dialog hidden over the owner; false when it cannot be built.
    bool Create(platform::Window* owner);

    // Lists every gun of the side to move that can fire now, columns then rows, marks those with
    // a spotted enemy in reach and forgets the last result's hex. Shown with the first line
    // selected when a gun is listed, else hidden; answers whether one is.
    bool Fill();
    // The entry of the selected line while the dialog is shown, else none.
    const CArtEntry* GetCurrentEntry() const;
    // Takes the selected gun out, marks the targets again and selects the line now in its place
    // (or the last); hides the dialog when none is left. Reports the selection.
    void RemoveCurrent();
    // Hides the dialog and forgets that it was shown.
    void Hide();
    bool IsShowing() const { return m_shown; }
    // The list, for the frame's icon switch; none before Create.
    CArtilleryListBox* GetListBox() const { return m_list; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;
    std::unique_ptr<platform::Control> MakeControl(const platform::ControlTemplate& t) override;

private:
    // Sets the has-target mark of every listed gun afresh.
    void MarkTargets();
    void Select(int index);
    void Report(const std::unique_ptr<CMemberCallback>& callback);

    CBattleFire& m_battle;  // not owned
    std::unique_ptr<CMemberCallback> m_onSelect;
    std::unique_ptr<CMemberCallback> m_onDoubleClick;
    CArtilleryListBox* m_list = nullptr;  // owned by the dialog's controls
    bool m_shown = false;
};
