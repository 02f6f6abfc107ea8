/*
 * Gathers the dialogs' template registrations into two calls, one for a shared set and one for the
 * full set that includes it. A dialog's template has to be registered before the dialog is created
 * by its name, so these calls belong at the start of the program.
 */
#include "game/InfoDialogTemplates.h"

#include "game/ArtDialog.h"
#include "game/CampaignDialog.h"
#include "game/CasualtyDialog.h"
#include "game/ChooseDialog.h"
#include "game/FileSelDialog.h"
#include "game/FindDialog.h"
#include "game/LocationDialog.h"
#include "game/ObjectiveDialog.h"
#include "game/OrgDialog.h"
#include "game/PhaseDialog.h"
#include "game/ReinforcementDialogTemplates.h"
#include "game/RuleDialog1.h"
#include "game/SelectionDialog.h"
#include "game/SourceDialog.h"
#include "game/TargetDialog.h"
#include "game/UnitListDialog.h"
#include "game/VictoryDialog.h"
#include "game/ai/AIDialogTemplates.h"
#include "game/modes/ModesDialogTemplates.h"
#include "platform/ui/Resources.h"

// The two title values go only to the strength dialog; the other registrations take no argument.
void RegisterSharedDialogTemplates(int strengthSide0Title, int strengthSide1Title) {
    CSelectionDialog::RegisterTemplate();
    CStrengthDialog::RegisterTemplate(strengthSide0Title, strengthSide1Title);
    CObjectiveDialog::RegisterTemplate();
    CSourceDialog::RegisterTemplate();
    CUnitListDialog::RegisterTemplate();
    COrgDialog::RegisterTemplate();
    CFindDialog::RegisterTemplate();
    CLocationDialog::RegisterTemplate();
}

void RegisterInfoDialogTemplates() {
    // Passes no titles, so the declaration's default values apply. A caller of this function need
    // not register the shared set itself.
    RegisterSharedDialogTemplates();
    CVictoryDialog::RegisterTemplate();
    CCasualtyDialog::RegisterTemplate();
    CArtDialog::RegisterTemplate();
    CTargetDialog::RegisterTemplate();
    CFileSelDialog::RegisterTemplate();
    CChooseDialog::RegisterTemplate();
    CCampaignDialog::RegisterTemplate();
    CRuleDialog1::RegisterTemplate();
    CPhaseDialog::RegisterTemplate();
    RegisterReinforcementDialogTemplates();
    RegisterModesDialogTemplates();
    RegisterAIDialogTemplates();
    // Ties the image id that COrgDialog names to its bitmap file, which the shared registration
    // alone does not do.
    platform::Resources::Get().AddFile(platform::ResourceFile::kBitmap, COrgDialog::kGameImages,
                                       "Sides1.bmp");
}
