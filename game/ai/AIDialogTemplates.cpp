/*
 * Calls each dialog class's own RegisterTemplate once, so that name, control ids and layout stay
 * with the class that uses them.
 */
#include "game/ai/AIDialogTemplates.h"

#include "game/ai/ADFDialog.h"
#include "game/ai/AIDialog.h"
#include "game/ai/AdvantageDialog.h"
#include "game/ai/LeaderDialog.h"
#include "game/ai/OrderDialog.h"

void RegisterAIDialogTemplates() {
    CADFDialog::RegisterTemplate();
    CAdvantageDialog::RegisterTemplate();
    CAIDialog::RegisterTemplate();
    CLeaderDialog::RegisterTemplate();
    COrderDialog::RegisterTemplate();
}
