/*
 * Registers three dialog templates by calling each dialog class's own RegisterTemplate; no layout
 * is built here.
 */
#include "scenario_editor/dialogs/ViewDialogTemplates.h"

#include "game/dialogs/FindDialog.h"
#include "game/dialogs/LocationDialog.h"
#include "game/dialogs/OrgDialog.h"

void RegisterViewDialogTemplates() {
    COrgDialog::RegisterTemplate();
    CFindDialog::RegisterTemplate();
    CLocationDialog::RegisterTemplate();
}
