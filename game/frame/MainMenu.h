// MainMenu: the game's menu bar "MainMenu" and the prompts and tooltips of its commands.
#pragma once

// The menu's name in the resources.
inline constexpr const char* kMainMenuName = "MainMenu";

// Registers "MainMenu" (File, Turn, Command, Melee, Units, Info, View, Settings, Modes, A/I,
// Help) and a status prompt and tooltip for every command of the menu and the toolbar.
// Idempotent.
void RegisterMainMenu();
