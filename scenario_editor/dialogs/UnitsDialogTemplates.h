// UnitsDialogTemplates: the templates of the reinforcement and release dialogs.
#pragma once

// Registers the reinforce, schedule, add-release and release dialogs and the shared unit list.
void RegisterUnitsDialogTemplates();
