/*
 * Hands the connections' names to the base list under its own template.
 */
#include "game/modes/ConnectionDialog.h"

CConnectionDialog::CConnectionDialog(const std::vector<CNetConnection>& connections)
    : CNameListDialog(kTemplate, NamesOf(connections)) {}

CConnectionDialog::~CConnectionDialog() = default;
