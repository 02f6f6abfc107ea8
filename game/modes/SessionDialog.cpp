/*
 * Reduces the sessions to their names and passes them to CNameListDialog.
 */
#include "game/modes/SessionDialog.h"

CSessionDialog::CSessionDialog(const std::vector<CNetSessionInfo>& sessions)
    : CNameListDialog(kTemplate, NamesOf(sessions)) {}

CSessionDialog::~CSessionDialog() = default;
