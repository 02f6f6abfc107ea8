/*
 * Gives the script dialogs one entry point for registration, with an empty body.
 */
#include "scenario_editor/ScriptDialogTemplates.h"

void RegisterScriptDialogTemplates() {}
