// CReportDialog: a report text (fire, melee, command, end of phase, the peer's) in a read-only
// multi-line box over an OK button, optionally closing by itself after a delay.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Dialog.h"

class CReportDialog : public platform::Dialog {
public:
    // The templates, all captioned "Report Dialog": OK centred under the text, or OK and
    // Cancel side by side.
    static constexpr const char* kCommandTemplate = "CommandDialog";
    static constexpr const char* kOkTemplate = "ReportOKDialog";
    static constexpr const char* kOkCancelTemplate = "ReportOKCancelDialog";
    static constexpr int kTextId = 101;
    // The converted text holds at most this many characters (a terminator follows in the
    // original buffer of 10,241 bytes).
    static constexpr std::size_t kMaxReportChars = 10240;
    static constexpr int kAutoCloseTimer = 1;
    static constexpr int kDefaultDelay = 1500;

    // Registers the three templates (idempotent).
    static void RegisterTemplates();

    // A report from one of the templates over `parent`. `centreOnParent` false makes the
    // modeless form, placed at a quarter of the screen's width and three quarters of its
    // height and hidden until SetReport.
    CReportDialog(std::string templateName, platform::Window* parent, bool centreOnParent);
    // The modeless form, built later by its owner with CreateModeless (hidden) from
    // "ReportOKDialog".
    explicit CReportDialog(bool centreOnParent);
    ~CReportDialog() override;

    // Keeps the title and converts the text; the modeless form also shows the text, takes a
    // non-empty title as its caption and shows itself.
    void SetReport(std::string_view text, std::string_view title);
    // Runs the dialog modally over the parent given at construction; the answer of DoModal.
    int Run();

    // The text as the box shows it: every newline with text after it becomes CR LF, a final
    // newline is dropped, at most kMaxReportChars characters, a CR LF pair whole or not at all.
    static std::string ConvertReportText(std::string_view text);

    const std::string& GetReportText() const { return m_text; }
    const std::string& GetTitle() const { return m_title; }

    // Set by the caller before the dialog runs.
    bool m_autoClose = false;
    int m_autoCloseDelay = kDefaultDelay;

protected:
    bool OnInitDialog() override;
    void OnTimer(int id) override;
    // While counting down: stop the count-down, rename the button "OK" and stay open.
    void OnOK() override;

private:
    void Place();

    platform::Window* m_parent = nullptr;  // not owned
    std::string m_text;
    std::string m_title;
    bool m_centreOnParent;
};
