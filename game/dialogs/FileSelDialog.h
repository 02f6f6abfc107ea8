// CFileSelDialog: the choice of a scenario or saved battle and of the start mode, with a
// preview of the chosen file.
#pragma once

#include <string>
#include <vector>

#include "game/shared/FilePreview.h"
#include "platform/ui/Dialog.h"

class CFileSelDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "FileSelDialog";
    static constexpr int kNew = 101;
    static constexpr int kOld = 102;
    static constexpr int kNormal = 103;
    static constexpr int kHost = 104;
    static constexpr int kCaller = 105;
    static constexpr int kEmail = 106;
    static constexpr int kHotSeat = 107;
    static constexpr int kFiles = 108;
    static constexpr int kTitle = 109;
    static constexpr int kDesigner = 110;
    static constexpr int kDescription = 111;
    static constexpr int kTurns = 112;

    // Start modes.
    static constexpr int kModeNormal = 0;
    static constexpr int kModeHost = 1;
    static constexpr int kModeCaller = 2;
    static constexpr int kModeEmail = 3;
    static constexpr int kModeHotSeat = 5;

    // Lists the files of `folder` (the game folder, the working directory by default).
    explicit CFileSelDialog(platform::Window* parent, std::string folder = ".");

    // Registers the "FileSelDialog" template.
    static void RegisterTemplate();

    // The pattern of the files listed: "*.scn" for a new battle, else by mode "*.btl",
    // "*.btx", "*.bte" or "*.btt"; empty for the caller, who opens no file.
    static std::string GetPattern(bool newBattle, int mode);
    // The names of the folder's files that match the pattern ("*." and an extension, compared
    // ignoring case), sorted by name; none for an empty pattern.
    static std::vector<std::string> ListFiles(const std::string& folder,
                                              const std::string& pattern);

    // Opens the dialog on this choice instead of a new battle in normal play: the buttons of
    // the status and the mode checked, and the file's line selected when the folder lists it.
    void SetChoice(bool newBattle, int mode, const std::string& fileName);

    // What was chosen; read when the dialog has closed, whatever ended it.
    int GetStartMode() const { return m_startMode; }
    bool IsNewBattle() const { return m_newBattle; }
    // The chosen file's name, empty for none.
    const std::string& GetFileName() const { return m_fileName; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    void FillList();
    // Selects the line of the initial file, when there is one.
    void SelectInitialFile();
    void ShowPreview();
    void OnStatus();
    void OnMode(int mode);

    platform::Window* m_parent;  // not owned
    std::string m_folder;
    int m_startMode = kModeNormal;
    bool m_newBattle = true;
    std::string m_fileName;
    // The choice the dialog opens on.
    bool m_initialNew = true;
    int m_initialMode = kModeNormal;
    std::string m_initialFile;
};
