#include "tools/DesktopIcons.h"

#include <filesystem>
#include <system_error>

#include "display/sheets/SheetLayout.h"
#include "display/surfaces/DibImage.h"
#include "platform/testing/Screenshot.h"

namespace {

struct ProgramIcon {
    const char* program;
    std::string file;  // in the game folder
    int size;
};

}  // namespace

std::string WriteDesktopIcons(const std::string& gameFolder, const std::string& out) {
    const ProgramIcon icons[] = {
        {"vondra", "ProgramIconLg.bmp", 32},
        {"vondra", "ProgramIconSm.bmp", 16},
        {"scenedit", SheetFileName(SheetId::kScenarioIconLg), 32},
        {"scenedit", SheetFileName(SheetId::kScenarioIconSm), 16},
        {"campedit", SheetFileName(SheetId::kCampeditIconLg), 32},
        {"campedit", SheetFileName(SheetId::kCampeditIconSm), 16},
    };
    for (const ProgramIcon& icon : icons) {
        const std::string from = gameFolder + "/" + icon.file;
        platform::Surface picture = CDibImage(from).ToSurface();
        if (picture.Width() != icon.size || picture.Height() != icon.size) {
            return "no " + std::to_string(icon.size) + " pixel icon in " + from;
        }
        picture.SetColorKey(picture.GetPixel(0, 0));
        const std::string size = std::to_string(icon.size);
        const std::filesystem::path folder =
            std::filesystem::path(out) / "hicolor" / (size + "x" + size) / "apps";
        std::error_code made;
        std::filesystem::create_directories(folder, made);
        std::string error;
        if (!platform::WritePng(picture, (folder / (std::string(icon.program) + ".png")).string(),
                                &error)) {
            return error;
        }
    }
    return "";
}
