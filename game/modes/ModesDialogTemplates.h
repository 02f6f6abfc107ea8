// ModesDialogTemplates: the templates of the network, e-mail and replay dialogs.
#pragma once

// Registers every template of the play modes' dialogs; registering again replaces them.
void RegisterModesDialogTemplates();
