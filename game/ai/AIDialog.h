// CAIDialog: the computer's action dialog. It shows the narrative of each computer step and
// paces the steps: by the Step button, or by itself at a chosen speed, or hidden.
#pragma once

#include <memory>

#include "display/windows/MemberCallback.h"
#include "engine/Text.h"
#include "game/ai/AIStepPacing.h"
#include "platform/ui/Dialog.h"

class CAIDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "AIDialog";
    static constexpr int kText = 1401;
    static constexpr int kRun = 1402;
    static constexpr int kStepTimer = 1;

    static void RegisterTemplate();

    CAIDialog();
    ~CAIDialog() override;

    // What Step and Cancel run after the dialog has closed.
    void SetCallbacks(std::unique_ptr<CMemberCallback> step,
                      std::unique_ptr<CMemberCallback> cancel);

    // Shows a step's text and hands control to the dialog: the main window is disabled until
    // the step is taken.
    void ShowText(const CText& text);
    const CText& GetText() const { return m_text; }

    // The speed keys, also the frame's commands.
    void Slower();
    void NormalSpeed();
    void Faster();
    void Hide();

    // The battle changed: a shown step is dropped without its callback, the main window given
    // back.
    void Abandon();

    int GetDelay() const { return m_pacing.GetDelay(); }
    int GetReportDelay(bool computerPlays) const { return m_pacing.GetReportDelay(computerPlays); }
    bool IsRunning() const { return m_pacing.IsRunning(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnHelp() override;
    void OnTimer(int id) override;
    bool OnCommand(int id, int code) override;
    bool OnPreviewKey(const platform::KeyEvent& e, platform::Window& target) override;

private:
    // Closes the dialog, gives the main window back and stops the timer.
    void Close(int result);
    // Takes the next step at once, as the Step button does, when a step's text waits.
    void TakeNextStep();
    void PlaceAtCorner();
    // After a speed key: the Run label, and the waiting step taken now or timed.
    void AfterSpeedKey(bool wasRunning, bool stepNow);

    CText m_text;
    CAIStepPacing m_pacing;
    // A step's text is shown and its step not yet taken.
    bool m_pending = false;
    std::unique_ptr<CMemberCallback> m_step;
    std::unique_ptr<CMemberCallback> m_cancel;
};
