#include "game/modes/SessionDialog.h"

CSessionDialog::CSessionDialog(const std::vector<CNetSessionInfo>& sessions)
    : CChoiceDialog(kTemplate, NamesOf(sessions)) {}

CSessionDialog::~CSessionDialog() = default;
