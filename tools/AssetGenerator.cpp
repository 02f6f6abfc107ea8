/*
 * Produces a game folder's pictures and other asset files in one run. GenerateAssets first adapts
 * the figure sheets and info portraits to the folder, then branches: either previews, or sheet
 * after sheet through WriteSheet followed by the registered families. WriteSheet has MakeSheet
 * paint and check a surface, then stores it as a DIB file. An empty string means success
 * throughout; the first failure ends the run, and files written before it stay on disk.
 */
#include "tools/AssetGenerator.h"

#include <filesystem>
#include <system_error>

#include "display/surfaces/DibImage.h"
#include "tools/AssetRegistry.h"
#include "tools/Diagnostic.h"
#include "tools/Preview.h"
#include "tools/painters/FigureSheets.h"
#include "tools/painters/InfoPictures.h"

platform::Surface MakeSheet(SheetId sheet, bool winter, bool diagnostic, std::string* error) {
    const std::string name = SheetFileName(sheet, winter);
    platform::Surface s;
    if (diagnostic) {
        s = PaintDiagnosticSheet(sheet);
    } else if (SheetPainter painter = FindSheetPainter(sheet)) {
        s = painter(sheet, winter);
    } else {
        *error = "No painter for " + name;
        return {};
    }
    if (s.GetSize() != SheetSize(sheet)) {
        *error = "Wrong size painted for " + name;
        return {};
    }
    // Stamped after painting, so it replaces whatever lies there, in a diagnostic sheet too.
    if (GetSheet(sheet).keyed) {
        s.SetPixel(0, 0, kSheetKey);
    }
    return s;
}

namespace {

std::string WriteSheet(const std::string& folder, SheetId sheet, bool winter, bool diagnostic) {
    std::string error;
    platform::Surface s = MakeSheet(sheet, winter, diagnostic, &error);
    if (s.IsEmpty()) {
        return error;
    }
    const std::filesystem::path path = std::filesystem::path(folder) / SheetFileName(sheet, winter);
    // A folder that cannot be made is not reported here: the write below then fails, and its
    // message carries the path.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (!CDibImage::FromSurface(s).Write(path.string())) {
        return "Cannot write " + path.string();
    }
    return {};
}

}  // namespace

std::string GenerateAssets(const std::string& folder, AssetMode mode) {
    // Has to come before painting or previewing, as it sets the row counts of the figure sheets.
    SizeFigureSheetsFromFolder(folder);
    ReadInfoPortraitsFromFolder(folder);
    if (mode == AssetMode::kPreview) {
        std::string error = WritePreviews(folder);
        for (const AssetFamily& family : AssetFamilies()) {
            // After an error the loop calls no more previews, so the first message is the one
            // returned.
            if (error.empty() && family.preview != nullptr) {
                error = family.preview(folder);
            }
        }
        return error;
    }
    const bool diagnostic = mode == AssetMode::kDiagnostic;
    for (int i = 0; i < kSheetCount; ++i) {
        const SheetId sheet = static_cast<SheetId>(i);
        for (bool winter : {false, true}) {
            if (winter && !GetSheet(sheet).snow) {
                continue;
            }
            if (std::string error = WriteSheet(folder, sheet, winter, diagnostic); !error.empty()) {
                return error;
            }
        }
    }
    for (const AssetFamily& family : AssetFamilies()) {
        if (std::string error = family.write(folder); !error.empty()) {
            return error;
        }
    }
    return {};
}
