#include "game/InfoDialogTemplates.h"

void RegisterSharedDialogTemplates(int, int) {}

void RegisterInfoDialogTemplates() {}
