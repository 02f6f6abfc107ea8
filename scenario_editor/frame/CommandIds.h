// CommandIds: every command of the scenario editor's main frame, the one table that its menu,
// accelerators, toolbars, string table and handlers name. The numbers are those of the menu
// resources and of the help file, so they never change; commands of one menu are numbered in a
// row, which the handlers of the highlights, entry edits, views and keypad moves count on.
#pragma once

enum ScenarioCommand : int {
    // File.
    kCommandNew = 101,
    kCommandOpen = 102,
    kCommandSave = 103,
    kCommandSaveAs = 104,
    kCommandWriteObIds = 105,
    kCommandExit = 106,

    // Scenario; Conditions is its submenu.
    kCommandHeader = 201,
    kCommandDescription = 202,
    kCommandConditions = 203,
    kCommandRestoreUnits = 204,
    kCommandDuplicateLeaders = 205,
    kCommandNormal = 301,
    kCommandSnow = 302,

    // Command; the entry edits run from Increase Strength to Toggle Has Boats.
    kCommandToTop = 401,
    kCommandToBottom = 402,
    kCommandLeadersToTop = 403,
    kCommandTurnClockwise = 404,
    kCommandTurnCounterclockwise = 405,
    kCommandAboutFace = 406,
    kCommandFormation = 407,
    kCommandExtendedOrder = 408,
    kCommandIncreaseStrength = 409,
    kCommandDecreaseStrength = 410,
    kCommandIncreaseFatigue = 411,
    kCommandDecreaseFatigue = 412,
    kCommandToggleDisrupted = 413,
    kCommandToggleRout = 414,
    kCommandDecreaseAmmo = 415,
    kCommandIncreaseAmmo = 416,
    kCommandToggleFixed = 417,
    kCommandToggleHasBoats = 418,
    kCommandSplitLeader = 419,
    kCommandRemove = 420,
    kCommandUnitDialog = 421,

    // Hexes.
    kCommandBridge = 501,
    kCommandBreastworks = 502,
    kCommandObjective = 503,
    kCommandSupplySource = 504,

    // Units.
    kCommandScheduled = 601,
    kCommandAddReinforcement = 602,
    kCommandAddRelease = 603,
    kCommandViewReleases = 604,

    // Info.
    kCommandInfoStrength = 701,
    kCommandInfoObjectives = 702,
    kCommandInfoSupplySources = 703,

    // Scripts.
    kCommandViewEditScripts = 801,

    // View.
    kCommandUnitsOff = 901,
    kCommandUnitBasesOff = 902,
    kCommandLeadersOnTop = 903,
    kCommandObjectives = 904,
    kCommandSupplySources = 905,
    kCommandLocations = 906,
    kCommandVisibleHexes = 907,
    kCommandCommandRange = 908,
    kCommandFullScreenMap = 909,
    kCommandMapContours = 910,
    kCommandShowOrganization = 911,
    kCommandFindUnits = 912,
    kCommandJumpDialog = 913,
    kCommand2DZoomOutView = 914,
    kCommand2DNormalView = 915,
    kCommand3DNormalView = 916,
    kCommand3DZoomOutView = 917,

    // View > Highlight: the highlight type is the command less the first.
    kCommandFirstHighlight = 1001,
    kCommandHighlightDisrupted = 1004,
    kCommandHighlightSupplyWagons = 1005,
    kCommandHighlightNonFullStrength = 1006,
    kCommandHighlightFixed = 1007,
    kCommandHighlightOrganization = 1009,
    kCommandHighlightLowAmmo = 1010,
    kCommandHighlightHighFatigue = 1011,
    kCommandHighlightHasBoats = 1014,
    kCommandLastHighlight = kCommandHighlightHasBoats,

    // Settings.
    kCommandPromptForScenario = 1101,
    kCommandBeepOnError = 1102,
    kCommandBlinkHotSpot = 1103,
    kCommandSmoothScroll = 1104,
    kCommandAutoScroll = 1105,
    kCommandGraphicalUnitIcons = 1106,
    kCommandLeaderFaces = 1107,
    kCommandHexOutlines = 1108,
    kCommandConfirmRemovals = 1109,
    kCommandCompleteToolbar = 1110,
    kCommandAlternativeHighlighting = 1111,
    // Settings > Initial View.
    kCommandInitialLastView = 1201,
    kCommandInitial2DZoomOutView = 1202,
    kCommandInitial2DNormalView = 1203,
    kCommandInitial3DNormalView = 1204,
    kCommandInitial3DZoomOutView = 1205,
    // Settings > Hex Info Area: the position is the command less the first.
    kCommandInfoAreaLeft = 1301,
    kCommandInfoAreaRight = 1302,
    kCommandInfoAreaTop = 1303,
    kCommandInfoAreaBottom = 1304,

    // Help.
    kCommandGeneralHelp = 1401,
    kCommandParameterData = 1402,
    kCommandAbout = 1403,

    // Toolbar buttons and keys without a menu item.
    kCommandZoomIn = 1500,
    kCommandZoomOut = 1501,
    kCommandTrackMouse = 1502,
    // The moves of keypad keys 1, 2, 3, 7, 8 and 9, then forward and backward within the hex.
    kCommandKeypad1 = 1601,
    kCommandKeypad2 = 1602,
    kCommandKeypad3 = 1603,
    kCommandKeypad7 = 1604,
    kCommandKeypad8 = 1605,
    kCommandKeypad9 = 1606,
    kCommandKeypadFirst = kCommandKeypad1,
    kCommandKeypadLast = kCommandKeypad9,
    kCommandForward = 1607,
    kCommandBackward = 1608,
    kCommandPlaceMode = 1701,
    kCommandSelection = 1702,

    // Not a command: the string of the status bar's "Ready".
    kCommandIdle = 57345,
};
