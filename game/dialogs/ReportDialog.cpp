/*
 * Shows a text report in a read-only box, with OK alone or with OK and Cancel. SetReport stores
 * the title and the converted text; OnInitDialog puts them into the controls, or SetReport does so
 * itself when a box not centred on its parent is already open. While the auto-close flag is set,
 * the OK button reads "Stop" and its first press only ends the count-down. OnTimer and OnOK both
 * clear that flag, so a later press closes the box.
 */
#include "game/dialogs/ReportDialog.h"

#include <algorithm>

#include "game/dialogs/DialogLayout.h"
#include "platform/core/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/EditBox.h"

namespace {

constexpr int kWidth = 250;
constexpr int kHeight = 101;
constexpr int kTextLeft = 4;
constexpr int kTextTop = 4;
constexpr int kTextWidth = 240;
constexpr int kTextHeight = 70;

platform::DialogTemplate MakeReportTemplate(const char* name, bool withCancel) {
    using dialog_layout::kButtonGap;
    using dialog_layout::kButtonHeight;
    using dialog_layout::kButtonWidth;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(name, "Report Dialog", kWidth, kHeight);
    // The dialog places itself when it opens.
    t.centered = false;
    t.controls.push_back({platform::ControlKind::kEdit, CReportDialog::kTextId, "",
                          platform::Rect::FromSize(kTextLeft, kTextTop, kTextWidth, kTextHeight),
                          platform::kControlMultiLine | platform::kControlReadOnly |
                              platform::kControlVScroll | platform::kControlTabStop});
    const int top = dialog_layout::ButtonRowTop(t);
    const unsigned okStyle =
        platform::kControlDefault | platform::kControlGroup | platform::kControlTabStop;
    if (!withCancel) {
        t.controls.push_back({platform::ControlKind::kPushButton, platform::kIdOk, "OK",
                              platform::Rect::FromSize((kWidth - kButtonWidth) / 2, top,
                                                       kButtonWidth, kButtonHeight),
                              okStyle});
        return t;
    }
    // Centres the two buttons and the gap between them as one block.
    const int left = (kWidth - 2 * kButtonWidth - kButtonGap) / 2;
    t.controls.push_back({platform::ControlKind::kPushButton, platform::kIdOk, "OK",
                          platform::Rect::FromSize(left, top, kButtonWidth, kButtonHeight),
                          okStyle});
    t.controls.push_back({platform::ControlKind::kPushButton, platform::kIdCancel, "Cancel",
                          platform::Rect::FromSize(left + kButtonWidth + kButtonGap, top,
                                                   kButtonWidth, kButtonHeight),
                          platform::kControlTabStop});
    return t;
}

}  // namespace

void CReportDialog::RegisterTemplates() {
    platform::Resources& resources = platform::Resources::Get();
    resources.AddDialog(MakeReportTemplate(kCommandTemplate, false));
    resources.AddDialog(MakeReportTemplate(kOkTemplate, false));
    resources.AddDialog(MakeReportTemplate(kOkCancelTemplate, true));
}

CReportDialog::CReportDialog(std::string templateName, platform::Window* parent,
                             bool centreOnParent)
    : platform::Dialog(std::move(templateName)),
      m_parent(parent),
      m_centreOnParent(centreOnParent) {}

CReportDialog::CReportDialog(bool centreOnParent)
    : platform::Dialog(std::string(kOkTemplate)), m_centreOnParent(centreOnParent) {}

CReportDialog::~CReportDialog() {
    // Done here rather than left to the base destructor, where virtual calls would no longer reach
    // this class's overrides.
    Destroy();
}

std::string CReportDialog::ConvertReportText(std::string_view text) {
    std::string out;
    // Allows one added '\r' for every eight characters, but no more than the cap; a text with more
    // line breaks just makes the string grow.
    out.reserve(std::min(text.size() + text.size() / 8, kMaxReportChars));
    for (std::size_t i = 0; i < text.size() && out.size() < kMaxReportChars; ++i) {
        const char c = text[i];
        if (c != '\n') {
            out.push_back(c);
            continue;
        }
        // A line break at the very end is dropped, so that no empty line follows the report:
        // "a\nb\n" becomes "a\r\nb". Only the last one goes; "a\n\n" keeps its first break.
        if (i + 1 == text.size()) {
            break;
        }
        // The pair is never split at the cap.
        if (out.size() + 2 > kMaxReportChars) {
            break;
        }
        out += "\r\n";
    }
    return out;
}

void CReportDialog::SetReport(std::string_view text, std::string_view title) {
    m_title = std::string(title);
    m_text = ConvertReportText(text);
    // In these cases the stored title and text wait for OnInitDialog.
    if (m_centreOnParent || !IsCreated()) {
        return;
    }
    SetControlText(kTextId, m_text);
    // An empty title leaves the caption as it was.
    if (!m_title.empty()) {
        SetText(m_title);
    }
    Show(true);
}

int CReportDialog::Run() {
    return DoModal(m_parent);
}

bool CReportDialog::OnInitDialog() {
    platform::Dialog::OnInitDialog();
    if (!m_title.empty()) {
        SetText(m_title);
    }
    if (platform::EditBox* box = GetEdit(kTextId)) {
        box->SetText(m_text);
    }
    Place();
    if (m_autoClose) {
        // A negative delay is raised to 0 before the cast, which would otherwise turn it into a
        // very long wait.
        SetTimer(kAutoCloseTimer, static_cast<std::uint32_t>(std::max(0, m_autoCloseDelay)));
        SetControlText(platform::kIdOk, "Stop");
    }
    // The button takes the focus, so that the report shows from its first line, unselected,
    // and Enter answers it.
    if (platform::Button* ok = GetButton(platform::kIdOk)) {
        ok->SetFocus();
        return false;
    }
    return true;
}

void CReportDialog::Place() {
    const platform::Size size = GetRect().GetSize();
    if (m_centreOnParent) {
        CenterOver(GetParent());
        return;
    }
    // Stands in for the screen size when there is no current application.
    platform::Size screen{1024, 768};
    if (platform::Application* app = platform::Application::Current()) {
        screen = app->GetScreenSize();
    }
    // Puts the centre of the box a quarter across and three quarters down the screen. On 1024 x
    // 768 that point is (256, 576), so a 400 x 200 box has its corner at (56, 476).
    MoveTo({screen.width / 4 - size.width / 2, screen.height * 3 / 4 - size.height / 2});
}

void CReportDialog::OnTimer(int id) {
    if (id != kAutoCloseTimer) {
        return;
    }
    // The count-down ran out: close as OK does, not as the "Stop" button does.
    KillTimer(kAutoCloseTimer);
    m_autoClose = false;
    SetControlText(platform::kIdOk, "OK");
    // Calls the base directly, since this class's OnOK is where a press of "Stop" is handled.
    platform::Dialog::OnOK();
}

void CReportDialog::OnOK() {
    // During the count-down this press is the "Stop" button: the box stays open, and the next
    // press closes it.
    if (m_autoClose) {
        KillTimer(kAutoCloseTimer);
        m_autoClose = false;
        SetControlText(platform::kIdOk, "OK");
        return;
    }
    platform::Dialog::OnOK();
}
