/*
 * Finds an icon's file by its registered name, loads the picture and keys out its background
 * colour.
 */
#include "game/shared/ProgramIcon.h"

#include "display/sheets/PictureFolder.h"
#include "display/surfaces/DibImage.h"
#include "platform/ui/Resources.h"

platform::Surface LoadProgramIcon(const std::string& name) {
    const auto file = platform::Resources::Get().FindFile(platform::ResourceFile::kIcon, name);
    if (!file) {
        return {};
    }
    platform::Surface icon = CDibImage(PicturePath(*file)).ToSurface();
    // An empty picture has no corner pixel to read.
    if (!icon.IsEmpty()) {
        icon.SetColorKey(icon.GetPixel(0, 0));
    }
    return icon;
}
