// CAIStepPacing: how fast the computer's steps follow each other while a person watches: the
// delay between two steps, whether they follow by themselves, and whether the action dialog has
// been shown yet.
#pragma once

class CAIStepPacing {
public:
    static constexpr int kNormalDelay = 1000;
    // Slowing down doubles the delay while it is below this.
    static constexpr int kSlowestDelay = 16000;

    // Each speed key answers whether the next step is to be taken at once.
    // F5: slower.
    bool Slower();
    // F6: one step a second.
    bool NormalSpeed();
    // F7: faster.
    bool Faster();
    // F8: no dialog; the steps follow each other without a pause.
    bool Hide();
    // The Run/Pause button: answers whether the steps now follow by themselves (and the next
    // is then taken at once).
    bool ToggleRun();

    // A step's text is about to be shown: answers whether the step timer is to be started. The
    // first call marks the dialog as shown.
    bool OnShowText();

    int GetDelay() const { return m_delay; }
    // How long an automatic fire report stays on the map before the next shot's replaces it:
    // the delay while the computer plays; after a person's order at least the normal pace, since
    // the person did not ask the computer to hurry and must see what his units lost.
    int GetReportDelay(bool computerPlays) const;
    bool IsRunning() const { return m_running; }
    bool WasShown() const { return m_shown; }
    // The dialog is shown only while there is a delay to look at it.
    bool IsVisible() const { return m_delay != 0; }
    // The label of the Run/Pause button.
    const char* GetRunLabel() const { return m_running ? "Pause" : "Run"; }

private:
    // Starts running when the dialog has been shown and does not run; else answers whether a
    // running dialog takes the next step at once.
    bool StartOrStep(bool stepWhenRunning);

    int m_delay = kNormalDelay;
    bool m_running = false;
    bool m_shown = false;
};
