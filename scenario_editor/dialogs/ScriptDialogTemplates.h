// ScriptDialogTemplates: the templates of the script, name, order and animation dialogs.
#pragma once

// Registers the templates once per process; later calls do nothing.
void RegisterScriptDialogTemplates();
