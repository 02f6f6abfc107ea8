/*
 * Registers dialog templates and one bitmap with the platform's resources, where dialogs find them
 * by name, so this has to run before such a dialog is opened. The shared group is a function of
 * its own, which the game's function calls first and then extends. The dialog classes keep their
 * own layouts; only the set of them is decided here.
 */
#include "game/dialogs/InfoDialogTemplates.h"

#include "game/ai/AIDialogTemplates.h"
#include "game/dialogs/ArtDialog.h"
#include "game/dialogs/CampaignDialog.h"
#include "game/dialogs/CasualtyDialog.h"
#include "game/dialogs/ChooseDialog.h"
#include "game/dialogs/FileSelDialog.h"
#include "game/dialogs/FindDialog.h"
#include "game/dialogs/LocationDialog.h"
#include "game/dialogs/ObjectiveDialog.h"
#include "game/dialogs/OrgDialog.h"
#include "game/dialogs/PhaseDialog.h"
#include "game/dialogs/ReinforcementDialogTemplates.h"
#include "game/dialogs/RuleDialog1.h"
#include "game/dialogs/SelectionDialog.h"
#include "game/dialogs/SourceDialog.h"
#include "game/dialogs/TargetDialog.h"
#include "game/dialogs/UnitListDialog.h"
#include "game/dialogs/VictoryDialog.h"
#include "game/modes/ModesDialogTemplates.h"
#include "platform/ui/Resources.h"

// The two ids matter to the strength dialog alone; the other templates are the same for both
// callers.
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
    // Without arguments the defaults declared in the header apply, which are the game's side
    // titles.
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
    // The organisation dialog loads its tree images by name when it opens, so the bitmap is
    // registered along with the templates.
    platform::Resources::Get().AddFile(platform::ResourceFile::kBitmap, COrgDialog::kGameImages,
                                       "Sides1.bmp");
}
