// CKeptHexList: a hex-list dialog that a main frame keeps while its dialogs exist, shared by the
// game's and the scenario editor's Info menus.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "display/windows/MemberCallback.h"
#include "engine/HexLocation.h"

namespace platform {
class Window;
}

// Choosing a line in the dialog hands its hex to the frame's jump while the dialog stays open.
// The object stays where the frame holds it: the dialog's callback points back to it.
template <class Dialog>
class CKeptHexList {
public:
    using Jump = std::function<void(int column, int row)>;

    // Builds the dialog over `frame` on the battle, which both outlive it.
    template <class Battle>
    void Create(platform::Window* frame, Battle& battle, Jump jump) {
        m_jump = std::move(jump);
        m_dialog = std::make_unique<Dialog>(frame, battle,
                                            NewMemberCallback(this, &CKeptHexList::JumpToChosen));
    }
    // Deletes the dialog.
    void Destroy() { m_dialog.reset(); }
    // Shows the dialog modal over `owner`; nothing while there is none.
    void Show(platform::Window* owner) {
        if (m_dialog) {
            m_dialog->DoModal(owner);
        }
    }
    // The dialog; none before Create and after Destroy.
    Dialog* Get() const { return m_dialog.get(); }

private:
    // The frame's jump ignores a hex off the map, so a line without a hex moves nothing.
    void JumpToChosen() {
        const CHexLocation hex = m_dialog->GetSelectedHex();
        m_jump(hex.m_column, hex.m_row);
    }

    std::unique_ptr<Dialog> m_dialog;
    Jump m_jump;
};
