/*
 * Shows the text of each A/I step and decides when the next one follows. ShowText marks a step as
 * pending and may start a timer; the Step button, that timer, Run or a speed key then closes it
 * and invokes the step callback. m_pacing holds the pace and whether the dialog is visible, while
 * m_pending keeps the timer and the keys from continuing a step twice. The parent window is
 * disabled while a step is shown and enabled again by Close.
 */
#include "game/ai/AIDialog.h"

#include <string>

#include "game/ai/AIDialogPlacement.h"
#include "game/dialogs/DialogLayout.h"
#include "platform/core/Event.h"
#include "platform/ui/Resources.h"

namespace {

// "\n" as the edit box wants it, "\r\n".
std::string ToCrLf(const std::string& text) {
    std::string out;
    // Leaves room for one line break in eight characters; a text with more still works, as the
    // string grows.
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        // Expects bare "\n": "a\nb" becomes "a\r\nb", but an existing "\r\n" would gain a second
        // "\r".
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

// Counts from 1 and relies on consecutive key codes: 5 gives kF1 + 4, which is F5.
platform::Key FunctionKey(int n) {
    return static_cast<platform::Key>(static_cast<int>(platform::Key::kF1) + n - 1);
}

}  // namespace

void CAIDialog::RegisterTemplate() {
    using dialog_layout::kButtonGap;
    using dialog_layout::kButtonHeight;
    using dialog_layout::kButtonWidth;
    using dialog_layout::kMargin;
    using platform::ControlKind;
    using platform::Rect;
    // Fits the four buttons below exactly; another button needs a wider dialog.
    constexpr int kWidth = 4 * kButtonWidth + 3 * kButtonGap + 2 * kMargin;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "A/I Action Dialog", kWidth, 112);
    // Placed at the bottom right of the screen, not over the frame.
    t.centered = false;
    const int rowTop = dialog_layout::ButtonRowTop(t);
    t.controls.push_back(
        {ControlKind::kEdit, kText, "",
         Rect::FromSize(kMargin, kMargin, kWidth - 2 * kMargin, rowTop - 2 * kMargin),
         platform::kControlMultiLine | platform::kControlReadOnly | platform::kControlVScroll});
    const struct {
        int id;
        const char* text;
        unsigned style;
    } buttons[] = {{platform::kIdOk, "Step", platform::kControlDefault},
                   {kRun, "Run", 0},
                   {platform::kIdCancel, "Cancel", 0},
                   {platform::kIdHelp, "Help", 0}};
    int left = kMargin;
    for (const auto& button : buttons) {
        t.controls.push_back({ControlKind::kPushButton, button.id, button.text,
                              Rect::FromSize(left, rowTop, kButtonWidth, kButtonHeight),
                              button.style | platform::kControlTabStop});
        left += kButtonWidth + kButtonGap;
    }
    platform::Resources::Get().AddDialog(std::move(t));
}

CAIDialog::CAIDialog() : Dialog(kTemplateName) {}

CAIDialog::~CAIDialog() = default;

void CAIDialog::SetCallbacks(std::unique_ptr<CMemberCallback> step,
                             std::unique_ptr<CMemberCallback> cancel) {
    // Takes ownership of both; either may be empty, as OnOK and OnCancel test before invoking.
    m_step = std::move(step);
    m_cancel = std::move(cancel);
}

bool CAIDialog::OnInitDialog() {
    // Replaces the template's fixed "Run" with the label for the current pace.
    SetControlText(kRun, m_pacing.GetRunLabel());
    // At its corner from the start: the fire reports it owns are centred over it even before
    // its first step shows it.
    PlaceAtCorner();
    return true;
}

void CAIDialog::ShowText(const CText& text) {
    m_text = text;
    m_pending = true;
    SetControlText(kText, ToCrLf(text.str()));
    // Stops once the dialog counts as shown, so a place the person moved it to is kept.
    if (!m_pacing.WasShown()) {
        PlaceAtCorner();
    }
    // When true, the step continues by itself after the delay; otherwise it waits for the person.
    if (m_pacing.OnShowText()) {
        SetTimer(kStepTimer, static_cast<std::uint32_t>(m_pacing.GetDelay()));
    }
    SetControlText(kRun, m_pacing.GetRunLabel());
    // Keeps the player from acting in the main window while a step waits; Close undoes this.
    if (platform::Window* main = GetParent()) {
        main->Enable(false);
    }
    Enable(true);
    // A hidden dialog still takes the text and the timer, so steps go on without its window.
    if (m_pacing.IsVisible() && IsCreated()) {
        Show(true);
        SetFocus();
    }
}

void CAIDialog::PlaceAtCorner() {
    if (IsCreated()) {
        MoveTo(CornerPlacement(GetRect().GetSize()));
    }
}

void CAIDialog::TakeNextStep() {
    // Outside a shown step (the steps paced on the map, or none shown yet) the speed keys only
    // change the pace: a second continuation would skip a step.
    if (m_pending) {
        OnOK();
    }
}

void CAIDialog::Close(int result) {
    // Cleared first, so a timer or key handled during the closing finds no step to continue.
    m_pending = false;
    if (IsCreated()) {
        EndDialog(result);
    }
    if (platform::Window* main = GetParent()) {
        main->Enable(true);
    }
    // A timer left over could continue the following step before its own delay is up.
    KillTimer(kStepTimer);
}

// Closes like Cancel but invokes neither callback.
void CAIDialog::Abandon() {
    Close(platform::kIdCancel);
}

void CAIDialog::OnOK() {
    // Closes before invoking: the callback may lead to ShowText for the next step, and closing
    // afterwards would clear its pending mark and timer.
    Close(platform::kIdOk);
    if (m_step) {
        m_step->Invoke();
    }
}

void CAIDialog::OnCancel() {
    Close(platform::kIdCancel);
    if (m_cancel) {
        m_cancel->Invoke();
    }
}

void CAIDialog::OnHelp() {
    // Stops the countdown so the step does not move on while help is being read.
    KillTimer(kStepTimer);
    Dialog::OnHelp();
}

void CAIDialog::OnTimer(int id) {
    if (id != kStepTimer) {
        return;
    }
    // One shot for each step; ShowText starts the timer again when the next one needs it.
    KillTimer(kStepTimer);
    TakeNextStep();
}

bool CAIDialog::OnCommand(int id, int code) {
    if (id == kRun && code == platform::kNoticeClicked) {
        // Asked before ToggleRun changes the answer. Ending a run drops the countdown, so the
        // current step stays until the person continues it.
        if (m_pacing.IsRunning()) {
            KillTimer(kStepTimer);
        }
        const bool running = m_pacing.ToggleRun();
        SetControlText(kRun, m_pacing.GetRunLabel());
        // Starting a run takes the waiting step at once, without its delay.
        if (running) {
            TakeNextStep();
        }
        return true;
    }
    return Dialog::OnCommand(id, code);
}

// Handles F5 to F8 before the target control sees them and returns true to consume them; other
// keys go to Dialog.
bool CAIDialog::OnPreviewKey(const platform::KeyEvent& e, platform::Window& target) {
    if (e.key == FunctionKey(5)) {
        Slower();
    } else if (e.key == FunctionKey(6)) {
        NormalSpeed();
    } else if (e.key == FunctionKey(7)) {
        Faster();
    } else if (e.key == FunctionKey(8)) {
        Hide();
    } else {
        return Dialog::OnPreviewKey(e, target);
    }
    return true;
}

void CAIDialog::Slower() {
    // Read before m_pacing changes, because AfterSpeedKey compares the state before and after.
    const bool wasRunning = m_pacing.IsRunning();
    AfterSpeedKey(wasRunning, m_pacing.Slower());
}

void CAIDialog::NormalSpeed() {
    const bool wasRunning = m_pacing.IsRunning();
    AfterSpeedKey(wasRunning, m_pacing.NormalSpeed());
}

void CAIDialog::Faster() {
    const bool wasRunning = m_pacing.IsRunning();
    AfterSpeedKey(wasRunning, m_pacing.Faster());
}

void CAIDialog::Hide() {
    const bool wasRunning = m_pacing.IsRunning();
    const bool stepNow = m_pacing.Hide();
    // The window goes before a step may be taken, since that step can lead back to ShowText.
    if (IsCreated()) {
        Show(false);
    }
    AfterSpeedKey(wasRunning, stepNow);
}

// Either takes the step now, or times a waiting step when running has just begun. If it was
// already running, no new timer is set here, so a changed delay counts from the next ShowText.
void CAIDialog::AfterSpeedKey(bool wasRunning, bool stepNow) {
    SetControlText(kRun, m_pacing.GetRunLabel());
    if (stepNow) {
        TakeNextStep();
    } else if (m_pending && !wasRunning && m_pacing.IsRunning()) {
        // Running began while a step waits: its timer takes it, also when the dialog is
        // hidden and no Step button could.
        SetTimer(kStepTimer, static_cast<std::uint32_t>(m_pacing.GetDelay()));
    }
}
