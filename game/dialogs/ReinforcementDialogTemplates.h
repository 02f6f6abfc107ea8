// ReinforcementDialogTemplates: the game's templates of the Units menu's dialogs.
#pragma once

// "ScheduleDialog", "ArrivedDialog" and "ReleaseDialog", as the game shows them (the scenario
// editor registers its own editing dialogs under the first and the last of these names).
void RegisterReinforcementDialogTemplates();
