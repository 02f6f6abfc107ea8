/*
 * Lays out and runs the chat window. A line confirmed in the input field gets the sender's name,
 * joins the history and is then announced through the callback, whose receiver fetches the text
 * and the side-only choice from the dialog. AddText shows the window, trims the history and
 * flashes the title until a timer ends the flash.
 */
#include "game/modes/CommDialog.h"

#include <algorithm>
#include <string>

#include "game/dialogs/DialogLayout.h"
#include "game/dialogs/DialogPlacement.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/Resources.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHistoryHeight = 96;
constexpr int kInputHeight = 14;
constexpr int kCheckHeight = 10;
constexpr int kGap = 4;

}  // namespace

void CCommDialog::RegisterTemplate() {
    using dialog_layout::kMargin;
    // The rows stack downwards, each placed from the one above: 96 + 4 + 14 + 4 + 10 makes 128
    // units of height between the two margins.
    const int inner = kWidth - 2 * kMargin;
    const int inputTop = kMargin + kHistoryHeight + kGap;
    const int checkTop = inputTop + kInputHeight + kGap;
    platform::DialogTemplate t = dialog_layout::MakeTemplate(kTemplate, "Comm Dialog", kWidth,
                                                             checkTop + kCheckHeight + kMargin);
    // The dialog places itself when it opens.
    t.centered = false;
    t.controls = {
        {platform::ControlKind::kEdit, kHistoryId, "",
         platform::Rect::FromSize(kMargin, kMargin, inner, kHistoryHeight),
         platform::kControlMultiLine | platform::kControlReadOnly | platform::kControlVScroll},
        {platform::ControlKind::kEdit, kInputId, "",
         platform::Rect::FromSize(kMargin, inputTop, inner, kInputHeight),
         platform::kControlTabStop | platform::kControlGroup},
        {platform::ControlKind::kCheckBox, kSideOnlyId, "Send to my side only",
         platform::Rect::FromSize(kMargin, checkTop, inner, kCheckHeight),
         platform::kControlAuto | platform::kControlTabStop | platform::kControlGroup},
    };
    platform::Resources::Get().AddDialog(std::move(t));
}

CCommDialog::CCommDialog(std::unique_ptr<CMemberCallback> send)
    : platform::Dialog(std::string(kTemplate)), m_send(std::move(send)) {}

CCommDialog::~CCommDialog() {
    // The window goes while the object is still a CCommDialog, so a virtual call made on the way
    // still reaches this class.
    Destroy();
}

void CCommDialog::SetSenderName(const CText& name) {
    m_senderName = name;
}

bool CCommDialog::OnInitDialog() {
    platform::Dialog::OnInitDialog();
    if (platform::EditBox* input = GetEdit(kInputId)) {
        input->SetLimit(kMaxText);
    }
    CenterAtThreeQuarters(*this, GetParent());
    return true;
}

void CCommDialog::AddText(std::string_view text) {
    platform::EditBox* history = GetEdit(kHistoryId);
    if (!IsCreated() || history == nullptr) {
        return;
    }
    Show(true);
    std::string all = history->GetText().substr(0, kMaxText);
    if (!all.empty()) {
        all += "\r\n";
    }
    all += text;
    // The oldest text goes first.
    if (all.size() > kMaxText) {
        // With 1000 characters held and 40 arriving, the line break makes 1042, so the first 19
        // are cut, even in mid-line.
        all.erase(0, all.size() - kMaxText);
    }
    history->SetText(all);
    history->ScrollToLine(std::max(0, history->GetLineCount() - 1));
    // The title bar catches the eye for a moment, so that a line arriving behind the map is
    // noticed.
    FlashCaption(true);
    SetTimer(kFlashTimer, kFlashDelay);
}

std::string CCommDialog::GetHistory() const {
    const platform::EditBox* history = GetEdit(kHistoryId);
    return history != nullptr ? history->GetText() : std::string();
}

void CCommDialog::OnOK() {
    platform::EditBox* input = GetEdit(kInputId);
    if (input == nullptr) {
        return;
    }
    const std::string line = input->GetText().substr(0, kMaxText);
    m_sideOnly = IsButtonChecked(kSideOnlyId);
    m_message =
        m_sideOnly ? "(" + m_senderName + "): " + CText(line) : m_senderName + ": " + CText(line);
    input->SetText("");
    AddText(m_message);
    // The message and the side choice are stored before this call, because the receiver reads them
    // through GetMessage and IsSideOnly.
    if (m_send != nullptr) {
        m_send->Invoke();
    }
}

void CCommDialog::OnTimer(int id) {
    if (id != kFlashTimer) {
        platform::Dialog::OnTimer(id);
        return;
    }
    // Ended at its first tick, so the title is restored once for each flash.
    KillTimer(kFlashTimer);
    FlashCaption(false);
}
