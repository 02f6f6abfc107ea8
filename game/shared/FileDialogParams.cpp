/*
 * Packs the settings of an open or save dialog into one options record, each value copied
 * unchanged; only the start folder is fixed, to the current directory.
 */
#include "game/shared/FileDialogParams.h"

platform::FileDialogOptions MakeFileDialogOptions(bool save, const std::string& defaultExt,
                                                  const std::string& fileName, unsigned flags,
                                                  const std::string& filter) {
    platform::FileDialogOptions options;
    options.save = save;
    options.filter = filter;
    options.defaultExtension = defaultExt;
    options.fileName = fileName;
    options.folder = ".";
    options.flags = flags;
    return options;
}
