/*
 * A file dialog set up for saving, by the true handed to MakeFileDialogOptions, that centres
 * itself over its parent once the base class has initialised it.
 */
#include "game/shared/SaveFileDialog.h"

#include "game/shared/FileDialogParams.h"

CSaveFileDialog::CSaveFileDialog(const std::string& defaultExt, const std::string& fileName,
                                 unsigned flags, const std::string& filter,
                                 platform::Window* parent)
    : FileDialog(MakeFileDialogOptions(true, defaultExt, fileName, flags, filter)),
      m_parent(parent) {}

bool CSaveFileDialog::OnInitDialog() {
    FileDialog::OnInitDialog();
    CenterOver(m_parent);
    return true;
}
