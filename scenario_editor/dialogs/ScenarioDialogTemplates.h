// ScenarioDialogTemplates: the templates of the scenario editor's dialogs.
#pragma once

// Registers the templates once per process; later calls do nothing.
void RegisterScenarioDialogTemplates();
