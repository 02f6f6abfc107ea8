/*
 * Gives the scenario dialogs one entry point for registration, with an empty body.
 */
#include "scenario_editor/ScenarioDialogTemplates.h"

void RegisterScenarioDialogTemplates() {}
