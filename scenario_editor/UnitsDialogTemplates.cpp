/*
 * Gives the unit dialogs one entry point for registration, with an empty body.
 */
#include "scenario_editor/UnitsDialogTemplates.h"

void RegisterUnitsDialogTemplates() {}
