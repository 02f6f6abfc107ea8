/*
 * Gives the hex dialogs one entry point for registration, with an empty body.
 */
#include "scenario_editor/HexDialogTemplates.h"

void RegisterHexDialogTemplates() {}
