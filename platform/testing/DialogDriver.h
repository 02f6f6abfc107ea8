// DialogDriver: drives the dialogs of a headless run: hooks per dialog, scripted answers.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

class Dialog;

// While a driver lives, every dialog that opens modally runs the hook given for its template
// name (a one-time hook first, else the lasting one); message boxes and the layer's file
// dialogs take the scripted answers in order. What finds no hook or answer is written down as
// unhandled: a dialog is then cancelled, a message box answered with its first button, so
// that a test never hangs. One driver at a time.
class DialogDriver {
public:
    struct MessageBoxRecord {
        std::string text;
        std::string caption;
        unsigned type = 0;
        int answer = 0;
    };

    DialogDriver();
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // Runs every time a dialog of that template name opens.
    void OnDialog(const std::string& name, std::function<void(Dialog&)> hook);
    // Runs the next time only (one-time hooks queue up per name).
    void OnceDialog(const std::string& name, std::function<void(Dialog&)> hook);
    // The answer to the next message box (kIdOk, kIdCancel, kIdYes, kIdNo).
    void AnswerMessageBox(int answer);
    // The names typed, one after the other, into the next open or save dialog, each followed
    // by OK, until the dialog accepts one; when none is accepted the dialog is cancelled.
    void AnswerFileDialog(std::vector<std::string> names);
    // The next file dialog is cancelled.
    void CancelFileDialog() { AnswerFileDialog({}); }

    const std::vector<MessageBoxRecord>& GetMessageBoxes() const { return m_boxes; }
    // Names of dialogs and captions of message boxes that nothing scripted.
    const std::vector<std::string>& GetUnhandled() const { return m_unhandled; }
    // Dialog template names in the order they opened.
    const std::vector<std::string>& GetOpened() const { return m_opened; }

private:
    void Opened(Dialog& dialog);

    std::map<std::string, std::function<void(Dialog&)>> m_lasting;
    std::map<std::string, std::deque<std::function<void(Dialog&)>>> m_once;
    std::deque<int> m_answers;
    std::deque<std::vector<std::string>> m_fileAnswers;
    std::vector<MessageBoxRecord> m_boxes;
    std::vector<std::string> m_unhandled;
    std::vector<std::string> m_opened;
};

}  // namespace platform
