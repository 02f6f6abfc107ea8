/*
 * Registers the map window's move and fire cursor files under their resource numbers as text,
 * taking each file name from the sheet table by way of MapCursorSheet.
 */
#include "display/sheets/MapCursors.h"

#include <string>

#include "platform/ui/Resources.h"

void RegisterMapCursors() {
    for (int resource : {kMoveCursorResource, kFireCursorResource}) {
        platform::Resources::Get().AddFile(platform::ResourceFile::kCursor,
                                           std::to_string(resource),
                                           GetSheet(MapCursorSheet(resource)).fileName);
    }
}

SheetId MapCursorSheet(int resource) {
    return resource == kFireCursorResource ? SheetId::kFireCursor : SheetId::kMoveCursor;
}
