#include "game/shared/DocumentFrame.h"

#include <fstream>
#include <istream>
#include <ostream>

#include "game/shared/FileDialogParams.h"
#include "game/shared/OpenFileDialog.h"
#include "game/shared/SaveFileDialog.h"
#include "platform/core/Application.h"
#include "platform/services/AtomicFileWriter.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr const char* kReadError = "File Read Error";
constexpr const char* kWriteError = "File Write Error";

}  // namespace

CDocumentFrame::CDocumentFrame(std::string_view fileName) : m_fileName(fileName) {}

bool CDocumentFrame::ReadFile(std::istream& in) {
    (void)in;
    return true;
}

bool CDocumentFrame::WriteFile(std::ostream& out) {
    (void)out;
    return true;
}

void CDocumentFrame::GetOpenParams(CFileDialogParams& params) {
    (void)params;
}

void CDocumentFrame::GetSaveParams(CFileDialogParams& params) {
    (void)params;
}

bool CDocumentFrame::SaveModified() {
    // Nothing to lose.
    if (!m_modified) {
        return true;
    }
    // A program told to end (a signal) asks nothing: the changes are given up, as after No.
    if (platform::Application* app = platform::Application::Current();
        app != nullptr && app->IsTerminating()) {
        m_modified = false;
        return true;
    }
    // The prompt, and the repaint under it.
    const int answer =
        platform::ShowMessageBox(this, "Do you want to save the current file?", "File Has Changed",
                                 platform::kMessageYesNoCancel | platform::kMessageIconQuestion);
    UpdateNow();
    // Cancel.
    if (answer != platform::kIdYes && answer != platform::kIdNo) {
        return false;
    }
    // Only a save that went through lets the document go.
    if (answer == platform::kIdYes) {
        SaveFile();
        return !m_modified;
    }
    // Not saved: the changes are given up.
    m_modified = false;
    return true;
}

void CDocumentFrame::NewFile() {
    if (!SaveModified()) {
        return;
    }
    m_fileName.clear();
    m_modified = false;
    OnNewFile();
}

void CDocumentFrame::OpenFile() {
    // The current document first.
    if (!SaveModified()) {
        return;
    }
    // The derived frame's file type.
    CFileDialogParams params(0, "", "", false);
    GetOpenParams(params);
    m_binary = params.binary;
    // The dialog; Cancel changes nothing.
    COpenFileDialog dialog(params.defaultExt, params.fileName, params.flags, params.filter, this);
    if (!RunFileDialog(dialog)) {
        return;
    }
    ReadCurrentFile();
}

void CDocumentFrame::SaveFile() {
    // No name yet: ask for one.
    if (m_fileName.empty()) {
        SaveFileAs();
        return;
    }
    // Write without a dialog.
    TakeSaveParams();
    WriteCurrentFile();
}

void CDocumentFrame::SaveFileAs() {
    // The derived frame's file type.
    const CFileDialogParams params = TakeSaveParams();
    // The dialog offers the record's name, not the current one.
    CSaveFileDialog dialog(params.defaultExt, params.fileName, params.flags, params.filter, this);
    if (!RunFileDialog(dialog)) {
        return;
    }
    WriteCurrentFile();
}

CFileDialogParams CDocumentFrame::TakeSaveParams() {
    CFileDialogParams params(0, "", "", false);
    GetSaveParams(params);
    m_binary = params.binary;
    return params;
}

bool CDocumentFrame::RunFileDialog(platform::FileDialog& dialog) {
    UpdateNow();
    const int result = dialog.DoModal(this);
    UpdateNow();
    if (result != platform::kIdOk) {
        return false;
    }
    m_fileName = dialog.GetPath();
    return true;
}

bool CDocumentFrame::ReadCurrentFile() {
    // A missing file is not created; the name stays, so the message can be acted on.
    std::ifstream in(m_fileName, m_binary ? std::ios::in | std::ios::binary : std::ios::in);
    if (!in.is_open() || !in.good()) {
        ShowFileError("Unable to open file", kReadError);
        return false;
    }
    // A half-read file is forgotten: the derived reader has reset its document, and a
    // later Save must not overwrite the file with it.
    if (!ReadFile(in)) {
        m_fileName.clear();
        ShowFileError("Error reading file", kReadError);
        return false;
    }
    m_modified = false;
    return true;
}

bool CDocumentFrame::WriteCurrentFile() {
    // A temporary file beside the target takes the write.
    platform::AtomicFileWriter writer(m_fileName, m_binary);
    if (!writer.IsOpen()) {
        ShowFileError("Unable to open file", kWriteError);
        return false;
    }
    // A failed writer leaves the previous file as it was.
    if (!WriteFile(writer.GetStream())) {
        writer.Abandon();
        ShowFileError("Error writing file", kWriteError);
        return false;
    }
    // The target is replaced only after the close succeeded.
    if (!writer.Commit()) {
        ShowFileError("Error closing file", kWriteError);
        return false;
    }
    m_modified = false;
    ++m_saveCount;
    OnFileWritten();
    return true;
}

void CDocumentFrame::OnExit() {
    Post(platform::Message{platform::kMessageClose, 0, 0});
}

void CDocumentFrame::OnClose() {
    if (SaveModified()) {
        Frame::OnClose();
    }
}

void CDocumentFrame::ShowFileError(std::string_view text, std::string_view caption) {
    platform::ShowMessageBox(this, text, caption,
                             platform::kMessageOk | platform::kMessageIconWarning);
    UpdateNow();
}
