// FileDialog: the layer's own open and save dialogs.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

namespace platform {

enum FileDialogFlags : unsigned {
    kFileMustExist = 1,        // only an existing file is accepted
    kFileOverwritePrompt = 2,  // an existing file must be confirmed before it is replaced
    kFileHideReadOnly = 4,     // accepted for the programs' sake; the dialogs have no such box
    kFileNoChangeDir = 8,      // likewise: the working directory never changes anyway
};

struct FileDialogOptions {
    bool save = false;
    std::string title;             // empty: "Open" or "Save As"
    std::string filter;            // "description|pattern|..." pairs; patterns may hold ";"
    std::string defaultExtension;  // without the point; added to a name without extension
    std::string fileName;          // offered at the start; a pattern ("*.cpd") filters instead
    std::string folder = ".";      // the folder shown first
    unsigned flags = 0;
};

// Lists the folder's subfolders and the files matching the chosen type (ignoring case, sorted
// by name). OK with a name: a pattern filters the list, a folder is entered, anything else is
// the answer after the must-exist and overwrite checks. The working directory never changes;
// the answer is the folder joined with the name ("name" alone for the starting folder ".").
class FileDialog : public Dialog {
public:
    // The template names the dialogs open with (for tests' hooks).
    static constexpr const char* kOpenName = "FileOpenDialog";
    static constexpr const char* kSaveName = "FileSaveDialog";
    // Control ids.
    static constexpr int kNameEdit = 101;
    static constexpr int kFileList = 102;
    static constexpr int kFolderText = 103;
    static constexpr int kTypeCombo = 104;
    static constexpr int kFolderList = 105;

    explicit FileDialog(FileDialogOptions options);

    // The chosen path (after OK).
    const std::string& GetPath() const { return m_path; }
    const std::string& GetFolder() const { return m_folder; }
    // Applies a typed name as OK would; answers true when the dialog ended.
    bool Accept(const std::string& name);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;

private:
    void Refill();
    std::vector<std::string> CurrentPatterns() const;
    std::string Join(const std::string& name) const;

    FileDialogOptions m_options;
    std::vector<std::pair<std::string, std::string>> m_types;  // description, patterns
    std::string m_pattern;  // a typed pattern that overrides the type
    std::string m_folder;
    std::string m_path;
};

// Shorthands: the chosen path, or empty when cancelled.
std::string ChooseOpenFile(Window* owner, FileDialogOptions options);
std::string ChooseSaveFile(Window* owner, FileDialogOptions options);

}  // namespace platform
