// CNewSituationDialog: asks whether a new situation is a terminal or a branch.
#pragma once

#include "platform/ui/Dialog.h"

class CNewSituationDialog : public platform::Dialog {
public:
    CNewSituationDialog();
    // After OK: true when "Branch" was pressed.
    bool IsBranch() const { return m_branch; }

protected:
    bool OnCommand(int id, int code) override;

private:
    bool m_branch = false;
};
