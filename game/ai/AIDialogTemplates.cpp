#include "game/ai/AIDialogTemplates.h"

#include "game/ai/ADFDialog.h"
#include "game/ai/AIDialog.h"
#include "game/ai/AdvantageDialog.h"

void RegisterAIDialogTemplates() {
    CADFDialog::RegisterTemplate();
    CAdvantageDialog::RegisterTemplate();
    CAIDialog::RegisterTemplate();
}
