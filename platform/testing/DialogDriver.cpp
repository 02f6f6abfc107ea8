/*
 * Answers dialogs and message boxes from scripts by installing two callbacks in the shared UI
 * hooks for as long as the driver lives. An opening dialog is tried against the one-time hooks for
 * its name, then the lasting one, then the file answers if it is a file dialog, and is otherwise
 * cancelled. Scripts must be queued before the dialog opens, since the callbacks answer at once.
 */
#include "platform/testing/DialogDriver.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHooks.h"

namespace platform {

DialogDriver::DialogDriver() {
    UiHooks& hooks = GetUiHooks();
    hooks.dialogOpened = [this](Dialog& d) { Opened(d); };
    hooks.messageBox = [this](const std::string& text, const std::string& caption,
                              unsigned type) -> std::optional<int> {
        int answer;
        if (!m_answers.empty()) {
            answer = m_answers.front();
            m_answers.pop_front();
        } else {
            unsigned buttons = type & kMessageButtonsMask;
            // Boxes with a Yes button get Yes and the others OK, even where the box has no OK
            // button.
            answer = buttons == kMessageYesNo || buttons == kMessageYesNoCancel ? kIdYes : kIdOk;
            m_unhandled.push_back("message box: " + caption);
        }
        m_boxes.push_back({text, caption, type, answer});
        return answer;
    };
}

DialogDriver::~DialogDriver() {
    // The callbacks hold this driver's address, so they must go with it; hooks set by others are
    // cleared too.
    GetUiHooks() = UiHooks{};
}

void DialogDriver::OnDialog(const std::string& name, std::function<void(Dialog&)> hook) {
    m_lasting[name] = std::move(hook);
}

void DialogDriver::OnceDialog(const std::string& name, std::function<void(Dialog&)> hook) {
    m_once[name].push_back(std::move(hook));
}

void DialogDriver::AnswerMessageBox(int answer) {
    m_answers.push_back(answer);
}

void DialogDriver::AnswerFileDialog(std::vector<std::string> names) {
    m_fileAnswers.push_back(std::move(names));
}

void DialogDriver::Opened(Dialog& dialog) {
    const std::string& name = dialog.GetTemplateName();
    m_opened.push_back(name);
    auto once = m_once.find(name);
    if (once != m_once.end() && !once->second.empty()) {
        // The hook leaves the queue before it runs, so it can queue another for the same name or
        // open that dialog again without running twice.
        std::function<void(Dialog&)> hook = std::move(once->second.front());
        once->second.pop_front();
        hook(dialog);
        return;
    }
    auto lasting = m_lasting.find(name);
    if (lasting != m_lasting.end()) {
        // A copy runs: the hook may replace itself (OnDialog) while it runs.
        std::function<void(Dialog&)> hook = lasting->second;
        hook(dialog);
        return;
    }
    if (auto* file = dynamic_cast<FileDialog*>(&dialog);
        file != nullptr && !m_fileAnswers.empty()) {
        std::vector<std::string> names = std::move(m_fileAnswers.front());
        m_fileAnswers.pop_front();
        // An empty list, as CancelFileDialog queues it, skips the loop and goes straight to the
        // cancel.
        for (const std::string& n : names) {
            if (file->Accept(n)) {
                return;
            }
        }
        dialog.EndDialog(kIdCancel);
        return;
    }
    m_unhandled.push_back("dialog: " + name);
    dialog.EndDialog(kIdCancel);
}

}  // namespace platform
