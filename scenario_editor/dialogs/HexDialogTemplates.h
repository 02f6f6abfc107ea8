// HexDialogTemplates: the templates of the hex editing and information dialogs.
#pragma once

// Registers the set objective, supply source, breastworks and bridge dialogs and the shared
// strength, objective and supply-source lists with the editor's side titles.
void RegisterHexDialogTemplates();
