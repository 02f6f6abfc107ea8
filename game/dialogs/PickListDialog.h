// CPickListDialog: a dialog around one list whose chosen line the frame hears of while the
// dialog stays open; a double click on a line closes it with OK.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "display/windows/MemberCallback.h"
#include "platform/ui/Dialog.h"

class CPickListDialog : public platform::Dialog {
public:
    static constexpr int kList = 101;

protected:
    // The callback is owned (none reports nothing); the parent is borrowed and outlives the
    // dialog.
    CPickListDialog(std::string templateName, platform::Window* parent,
                    std::unique_ptr<CMemberCallback> onSelect);

    // Takes the item of the chosen line (0-based) and answers true; false for a line that names
    // none, which reports nothing.
    virtual bool TakeLine(std::size_t line) = 0;

    bool OnCommand(int id, int code) override;

    // The window the dialog was made for.
    platform::Window* GetOwnerFrame() const { return m_parent; }

private:
    platform::Window* m_parent;  // not owned
    std::unique_ptr<CMemberCallback> m_onSelect;
};
