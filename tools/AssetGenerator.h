// The asset generator: every sheet of the layout table and every registered family, written
// below a game folder.
#pragma once

#include <string>

#include "display/sheets/SheetLayout.h"
#include "platform/draw/Surface.h"

enum class AssetMode {
    kArt,         // the game's pictures
    kDiagnostic,  // each cell a flat colour that decodes to (sheet, cell), for display tests
    kPreview,     // PNG contact sheets and mosaics to look at
};

// The sheet as the generator writes it: painted (or diagnostic), its size checked, pixel (0, 0)
// the key when keyed. An empty surface and the reason in `error` when it cannot be made.
platform::Surface MakeSheet(SheetId sheet, bool winter, bool diagnostic, std::string* error);

// Writes everything below `folder` in the given mode; "" or a message naming what failed.
std::string GenerateAssets(const std::string& folder, AssetMode mode);
