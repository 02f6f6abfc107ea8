/*
 * A file dialog set up for opening, by the false handed to MakeFileDialogOptions, that centres
 * itself over its parent once the base class has initialised it.
 */
#include "game/shared/OpenFileDialog.h"

#include "game/shared/FileDialogParams.h"

COpenFileDialog::COpenFileDialog(const std::string& defaultExt, const std::string& fileName,
                                 unsigned flags, const std::string& filter,
                                 platform::Window* parent)
    : FileDialog(MakeFileDialogOptions(false, defaultExt, fileName, flags, filter)),
      m_parent(parent) {}

bool COpenFileDialog::OnInitDialog() {
    FileDialog::OnInitDialog();
    CenterOver(m_parent);
    return true;
}
