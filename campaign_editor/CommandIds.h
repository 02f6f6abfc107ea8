// CommandIds: every command of the campaign editor's main frame, the one table that its menus,
// accelerators, toolbar, string table and handlers name. The numbers are those of the menu
// resources and of the help file, so they never change.
#pragma once

enum CampaignCommand : int {
    // File.
    kCommandNew = 101,
    kCommandOpen = 102,
    kCommandSave = 103,
    kCommandSaveAs = 104,
    kCommandExit = 105,

    // Help.
    kCommandHelpContents = 301,
    kCommandAbout = 302,

    // Data, and the tree's context menu.
    kCommandDataAdd = 501,
    kCommandDataEdit = 502,
    kCommandDataDelete = 503,
    kCommandDataRaise = 504,
    kCommandDataLower = 505,
    kCommandDataGoto = 506,
    kCommandDataBranching = 507,
    kCommandDataCheck = 508,
};
