/*
 * Paints the registered program icons at a fixed set of sizes and saves them as PNG files in an
 * icon theme's folder tree. Each picture is checked, keyed and written before the next is painted;
 * the first failure ends the run and leaves earlier files in place.
 */
#include "tools/DesktopIcons.h"

#include <filesystem>
#include <system_error>

#include "platform/testing/Screenshot.h"
#include "tools/AssetRegistry.h"

std::string WriteDesktopIcons(const std::string& out) {
    if (DesktopIcons().empty()) {
        return "no program icon is registered";
    }
    for (const DesktopIcon& icon : DesktopIcons()) {
        for (const int size : kDesktopIconSizes) {
            platform::Surface picture = icon.paint(size);
            if (picture.Width() != size || picture.Height() != size) {
                return "the icon of " + std::string(icon.program) + " is not " +
                       std::to_string(size) + " pixels square";
            }
            // The key is read from the painted corner, so this must follow painting and precede
            // the write.
            picture.SetColorKey(picture.GetPixel(0, 0));
            const std::string side = std::to_string(size);
            const std::filesystem::path folder =
                std::filesystem::path(out) / "hicolor" / (side + "x" + side) / "apps";
            std::error_code made;
            std::filesystem::create_directories(folder, made);
            std::string error;
            const std::filesystem::path file = folder / (std::string(icon.program) + ".png");
            if (!platform::WritePng(picture, file.string(), &error)) {
                // WritePng may leave its message empty; the path is named then.
                return error.empty() ? "Cannot write " + file.string() : error;
            }
        }
    }
    return "";
}
