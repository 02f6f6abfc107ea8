// The asset generator's registry: who paints each sheet of the layout table and which other
// families of files (sounds, pictures) it writes.
//
// To add a sheet: give it an entry in display/SheetLayout, then, in a file of tools/, register
// its painter at start-up:
//     namespace { const bool kRegistered = RegisterSheetPainter(SheetId::kMySheet, &PaintMine); }
// A program's icon for the desktop's menus and docks is registered with the size-free painter
// of its design:
//     namespace { const bool kRegistered = RegisterDesktopIcon({"myprogram", &PaintMyIcon}); }
// To add a family of files that are not layout sheets (waves, for instance), register a writer:
//     namespace { const bool kRegistered = RegisterAssetFamily({"Sounds", &WriteSounds}); }
// The tools library is linked whole into assetgen and its tests, so such a file needs no other
// mention. Painters and writers must be deterministic: same bytes on every run.
#pragma once

#include <string>
#include <vector>

#include "display/sheets/SheetLayout.h"
#include "platform/draw/Surface.h"

// Paints a whole sheet at SheetSize(sheet); `winter` for its Snow copy. Pixel (0, 0) of a keyed
// sheet is set to the key afterwards.
using SheetPainter = platform::Surface (*)(SheetId sheet, bool winter);

// Writes a family's files below `folder` (the game folder); answers "" or the name of the first
// file it could not write.
using FamilyWriter = std::string (*)(const std::string& folder);

struct AssetFamily {
    const char* name;
    FamilyWriter write;
    FamilyWriter preview = nullptr;  // optional: pictures to look at, written below `folder`
};

// Paints a program's icon as a square of `size` pixels, its corner pixel the transparent key.
using IconPainter = platform::Surface (*)(int size);

struct DesktopIcon {
    const char* program;
    IconPainter paint;
};

// Registers the painter of a sheet (a later registration replaces an earlier one); true.
bool RegisterSheetPainter(SheetId sheet, SheetPainter painter);
// Registers a family; true.
bool RegisterAssetFamily(AssetFamily family);

// Registers a program's desktop icon; true.
bool RegisterDesktopIcon(DesktopIcon icon);

// The painter of a sheet; null when none was registered.
SheetPainter FindSheetPainter(SheetId sheet);
// Every registered family, sorted by name.
std::vector<AssetFamily> AssetFamilies();
// Every registered desktop icon, sorted by program.
std::vector<DesktopIcon> DesktopIcons();
