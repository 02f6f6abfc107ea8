// CFileDialogParams: what a frame tells the document frame about one type of file.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/FileDialog.h"

class CFileDialogParams {
public:
    // Flags, filter ("Battle Files (*.btl)|*.btl|"), default extension without the point, and
    // whether the file is transferred in binary mode; the offered file name starts empty.
    CFileDialogParams(unsigned flags = 0, std::string_view filter = {},
                      std::string_view defaultExt = {}, bool binary = false)
        : flags(flags), filter(filter), defaultExt(defaultExt), binary(binary) {}

    void SetFilter(std::string_view text) { filter = text; }
    void SetDefaultExt(std::string_view text) { defaultExt = text; }
    void SetFileName(std::string_view text) { fileName = text; }

    // platform::FileDialogFlags, passed to the dialog unchanged.
    unsigned flags;
    std::string filter;
    std::string defaultExt;
    // The name the dialog offers ("battle.btl").
    std::string fileName;
    bool binary;
};

// The options of the file dialogs, which start in the current directory (".").
platform::FileDialogOptions MakeFileDialogOptions(bool save, const std::string& defaultExt,
                                                  const std::string& fileName, unsigned flags,
                                                  const std::string& filter);
