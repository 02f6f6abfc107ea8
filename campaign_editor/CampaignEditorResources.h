// CampaignEditorResources: the campaign editor's templates, menus, accelerators and strings.
#pragma once

#include "campaign_editor/CommandIds.h"

// The id of the campaign tree in the frame and in the branching window.
inline constexpr int kCampaignTreeId = 101;
// The tree's context menu.
inline constexpr const char* kContextMenuName = "400";
// "ProgramIcon", large and small.
inline constexpr const char* kProgramIconLarge = "ProgramIconLg";
inline constexpr const char* kProgramIconSmall = "ProgramIconSm";

// Registers everything once per process; later calls do nothing.
void RegisterCampaignEditorResources();
