// CCommDialog: the chat window of network play: a history of the lines said so far, an input
// line, and a check box that keeps a line within one's own side.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "display/windows/MemberCallback.h"
#include "engine/Text.h"
#include "platform/ui/Dialog.h"

// Modeless, built hidden by its owner with CreateModeless(parent, false); it shows itself when
// a line arrives. Enter sends the input line through the send callback.
class CCommDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplate = "CommDialog";
    static constexpr int kInputId = 101;
    static constexpr int kHistoryId = 102;
    static constexpr int kSideOnlyId = 103;
    // The history and a sent line hold at most this many characters.
    static constexpr std::size_t kMaxText = 1023;
    // The timer that restores the title bar after its flash.
    static constexpr int kFlashTimer = 7;
    static constexpr int kFlashDelay = 100;

    // Registers the template (idempotent).
    static void RegisterTemplate();

    // The callback is owned; it sends GetMessage and IsSideOnly to the other players.
    explicit CCommDialog(std::unique_ptr<CMemberCallback> send);
    ~CCommDialog() override;

    // The name that heads this computer's own lines.
    void SetSenderName(const CText& name);
    // Shows the dialog, appends the line to the history (its oldest text dropped beyond
    // kMaxText characters) and flashes the title; nothing without a window.
    void AddText(std::string_view text);

    // The line last sent, as the history shows it: "name: text", or "(name): text" for one's
    // own side only.
    const CText& GetMessage() const { return m_message; }
    bool IsSideOnly() const { return m_sideOnly; }
    // The history's text; empty without a window.
    std::string GetHistory() const;

protected:
    bool OnInitDialog() override;
    // Enter: sends the input line.
    void OnOK() override;
    void OnTimer(int id) override;

private:
    std::unique_ptr<CMemberCallback> m_send;
    CText m_senderName;
    CText m_message;
    bool m_sideOnly = false;
};
