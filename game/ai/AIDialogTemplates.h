// The templates of the computer opponent's dialogs in the game; the scenario editor registers
// its own.
#pragma once

void RegisterAIDialogTemplates();
