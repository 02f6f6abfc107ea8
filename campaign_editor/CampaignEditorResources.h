// CampaignEditorResources: the campaign editor's templates, menus, accelerators and strings.
#pragma once

// Commands of the campaign editor.
enum CampaignCommand : int {
    kCmdFileNew = 101,
    kCmdFileOpen = 102,
    kCmdFileSave = 103,
    kCmdFileSaveAs = 104,
    kCmdFileExit = 105,
    kCmdHelpContents = 301,
    kCmdHelpAbout = 302,
    kCmdDataAdd = 501,
    kCmdDataEdit = 502,
    kCmdDataDelete = 503,
    kCmdDataRaise = 504,
    kCmdDataLower = 505,
    kCmdDataGoto = 506,
    kCmdDataBranching = 507,
    kCmdDataCheck = 508,
};

// The id of the campaign tree in the frame and in the branching window.
inline constexpr int kCampaignTreeId = 101;
// The tree's context menu.
inline constexpr const char* kContextMenuName = "400";
// "ProgramIcon", large and small.
inline constexpr const char* kProgramIconLarge = "ProgramIconLg";
inline constexpr const char* kProgramIconSmall = "ProgramIconSm";

// Registers everything once per process; later calls do nothing.
void RegisterCampaignEditorResources();
