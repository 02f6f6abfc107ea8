#include "game/InfoDialogTemplates.h"

#include "game/ArtDialog.h"
#include "game/CasualtyDialog.h"
#include "game/ObjectiveDialog.h"
#include "game/SelectionDialog.h"
#include "game/SourceDialog.h"
#include "game/TargetDialog.h"
#include "game/UnitListDialog.h"
#include "game/VictoryDialog.h"

void RegisterSharedDialogTemplates(int strengthSide0Title, int strengthSide1Title) {
    CSelectionDialog::RegisterTemplate();
    CStrengthDialog::RegisterTemplate(strengthSide0Title, strengthSide1Title);
    CObjectiveDialog::RegisterTemplate();
    CSourceDialog::RegisterTemplate();
    CUnitListDialog::RegisterTemplate();
}

void RegisterInfoDialogTemplates() {
    RegisterSharedDialogTemplates();
    CVictoryDialog::RegisterTemplate();
    CCasualtyDialog::RegisterTemplate();
    CArtDialog::RegisterTemplate();
    CTargetDialog::RegisterTemplate();
}
