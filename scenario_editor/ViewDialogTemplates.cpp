/*
 * Registers the templates of the three dialogs for organization, finding and locations by calling
 * each class's own function.
 */
#include "scenario_editor/ViewDialogTemplates.h"

#include "game/FindDialog.h"
#include "game/LocationDialog.h"
#include "game/OrgDialog.h"

void RegisterViewDialogTemplates() {
    COrgDialog::RegisterTemplate();
    CFindDialog::RegisterTemplate();
    CLocationDialog::RegisterTemplate();
}
