/*
 * Closes with OK on either of two buttons and remembers whether it was 102, the branch; other
 * commands go to the base dialog.
 */
#include "campaign_editor/NewSituationDialog.h"

CNewSituationDialog::CNewSituationDialog() : platform::Dialog("NewSituationDialog") {}

bool CNewSituationDialog::OnCommand(int id, int code) {
    if (id == 101 || id == 102) {
        m_branch = id == 102;
        EndDialog(platform::kIdOk);
        return true;
    }
    return platform::Dialog::OnCommand(id, code);
}
