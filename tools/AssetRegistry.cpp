/*
 * Keeps sheet painters, asset families and desktop icons in three process-wide tables for the
 * generator to query. Registration fills them during static initialisation, whose order across
 * files is not fixed, so the listing functions sort by name to make the order of distinct names
 * independent of it.
 */
#include "tools/AssetRegistry.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Function-local statics: registrations run during static initialisation of other files.
std::array<SheetPainter, kSheetCount>& Painters() {
    // Value-initialised, so a sheet without a registration reads as null.
    static std::array<SheetPainter, kSheetCount> painters{};
    return painters;
}

std::vector<AssetFamily>& Families() {
    static std::vector<AssetFamily> families;
    return families;
}

std::vector<DesktopIcon>& Icons() {
    static std::vector<DesktopIcon> icons;
    return icons;
}

}  // namespace

bool RegisterSheetPainter(SheetId sheet, SheetPainter painter) {
    const int index = static_cast<int>(sheet);
    // An id outside the table is ignored; the result is true regardless, as it serves to
    // initialise a constant.
    if (index >= 0 && index < kSheetCount) {
        Painters()[static_cast<std::size_t>(index)] = painter;
    }
    return true;
}

bool RegisterAssetFamily(AssetFamily family) {
    Families().push_back(family);
    return true;
}

bool RegisterDesktopIcon(DesktopIcon icon) {
    Icons().push_back(icon);
    return true;
}

SheetPainter FindSheetPainter(SheetId sheet) {
    const int index = static_cast<int>(sheet);
    if (index < 0 || index >= kSheetCount) {
        return nullptr;
    }
    return Painters()[static_cast<std::size_t>(index)];
}

std::vector<AssetFamily> AssetFamilies() {
    // Sorts a copy: the registry itself keeps registration order, which stable_sort preserves
    // between equal names.
    std::vector<AssetFamily> families = Families();
    std::stable_sort(
        families.begin(), families.end(),
        [](const AssetFamily& a, const AssetFamily& b) { return std::strcmp(a.name, b.name) < 0; });
    return families;
}

std::vector<DesktopIcon> DesktopIcons() {
    std::vector<DesktopIcon> icons = Icons();
    std::stable_sort(icons.begin(), icons.end(), [](const DesktopIcon& a, const DesktopIcon& b) {
        return std::strcmp(a.program, b.program) < 0;
    });
    return icons;
}
