// CDocumentFrame: layer 1 of the game's and the scenario editor's main frames, and the base of
// the campaign editor's: the current file, its modified flag, and New, Open, Save, Save As and
// Exit around the derived frame's reader and writer.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "game/shared/FileDialogParams.h"
#include "platform/ui/Frame.h"

// The derived frame decides what a file is; this base decides the order of prompts, dialogs,
// streams and error messages. A save replaces the file only once the whole document has been
// written and closed; a failed read forgets the file's name, so that a later Save asks for one.
class CDocumentFrame : public platform::Frame {
public:
    explicit CDocumentFrame(std::string_view fileName = {});

    // May the current document be discarded? Asks to save it when it is modified; true when it
    // is not, after No, and after Yes when the save cleared the modified flag.
    virtual bool SaveModified();
    // Save: writes to the current file, or runs Save As when there is none.
    virtual void SaveFile();
    // Save As: asks for a name, offering the save record's file name, and writes there.
    virtual void SaveFileAs();
    // After New has emptied the file name; the base does nothing.
    virtual void OnNewFile() {}
    // After a save replaced the file: it is whole under its own name now. The base does
    // nothing.
    virtual void OnFileWritten() {}
    // Reads the whole document; false is a read error. The base reads nothing.
    virtual bool ReadFile(std::istream& in);
    // Writes the whole document; false is a write error. The base writes nothing.
    virtual bool WriteFile(std::ostream& out);
    // Describe the file type for opening and for saving; the base leaves the record alone.
    virtual void GetOpenParams(CFileDialogParams& params);
    virtual void GetSaveParams(CFileDialogParams& params);

    // The New command.
    void NewFile();
    // The Open command.
    void OpenFile();
    // Reads the current file through ReadFile, reporting failures; true when it was read.
    bool ReadCurrentFile();
    // Writes the current file through WriteFile, reporting failures; true when it was written.
    bool WriteCurrentFile();
    // The Exit command: asks the frame to close.
    void OnExit();

    void SetFileName(std::string_view fileName) { m_fileName = std::string(fileName); }
    const std::string& GetFileName() const { return m_fileName; }
    bool IsModified() const { return m_modified; }
    // How many writes went through since the frame was made: a caller compares two counts to
    // learn whether a save between them reached the file.
    int GetSaveCount() const { return m_saveCount; }
    void SetModified(bool modified) { m_modified = modified; }
    bool IsBinary() const { return m_binary; }

protected:
    // Closes the frame only when SaveModified agrees.
    void OnClose() override;

private:
    // The save record, its binary flag taken over.
    CFileDialogParams TakeSaveParams();
    // Runs the dialog between repaints; on OK the chosen path becomes the file name.
    bool RunFileDialog(platform::FileDialog& dialog);
    void ShowFileError(std::string_view text, std::string_view caption);

    bool m_modified = false;
    int m_saveCount = 0;
    std::string m_fileName;  // full path; empty when there is none
    bool m_binary = false;
};
