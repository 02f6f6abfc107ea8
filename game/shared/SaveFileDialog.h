// CSaveFileDialog: the dialog that chooses the file to save to, centred over its parent.
#pragma once

#include <string>

#include "platform/ui/FileDialog.h"

class CSaveFileDialog : public platform::FileDialog {
public:
    // Starts in the current directory ("."); `flags` are platform::FileDialogFlags.
    CSaveFileDialog(const std::string& defaultExt, const std::string& fileName, unsigned flags,
                    const std::string& filter, platform::Window* parent);

protected:
    bool OnInitDialog() override;

private:
    platform::Window* m_parent;  // not owned
};
