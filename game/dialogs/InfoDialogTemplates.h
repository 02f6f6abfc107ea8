// InfoDialogTemplates: the templates of the dialogs that show the battle's state.
#pragma once

#include "game/dialogs/StrengthDialog.h"

// The templates the game and the scenario editor share: "SelectionDialog", "StrengthDialog"
// (with the side titles at the ids given), "ObjectiveDialog", "SourceDialog", "UnitListDialog"
// and the finding dialogs "OrgDialog", "FindDialog" and "LocationDialog".
void RegisterSharedDialogTemplates(int strengthSide0Title = CStrengthDialog::kGameSide0Title,
                                   int strengthSide1Title = CStrengthDialog::kGameSide1Title);
// The game's: the shared ones with the game's side titles, then "VictoryDialog",
// "CasualtyDialog", "ArtDialog", "TargetDialog", the start dialogs "FileSelDialog",
// "ChooseDialog" and "CampaignDialog", "RuleDialog1", "PhaseDialog", the Units menu's
// "ScheduleDialog", "ArrivedDialog" and "ReleaseDialog", and the organisation tree's bitmap
// "Sides1".
void RegisterInfoDialogTemplates();
