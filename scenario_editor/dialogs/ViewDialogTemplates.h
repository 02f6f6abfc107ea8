// ViewDialogTemplates: the templates of the View menu's dialogs, shared with the game.
#pragma once

// Registers the organisation, find and location dialogs' templates.
void RegisterViewDialogTemplates();
