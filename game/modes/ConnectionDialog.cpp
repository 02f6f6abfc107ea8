#include "game/modes/ConnectionDialog.h"

CConnectionDialog::CConnectionDialog(const std::vector<CNetConnection>& connections)
    : CChoiceDialog(kTemplate, NamesOf(connections)) {}

CConnectionDialog::~CConnectionDialog() = default;
