// CAnimDialog: steps the map's drawing of a script through its order times.
#pragma once

#include "platform/ui/ControlTips.h"
#include "platform/ui/Dialog.h"

class CHighlightWindow;

class CAnimDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "AnimDialog";
    static constexpr int kTimeText = 101;
    static constexpr int kToStart = 102;
    static constexpr int kFastReverse = 103;
    static constexpr int kReverse = 104;
    static constexpr int kStop = 105;
    static constexpr int kForward = 106;
    static constexpr int kFastForward = 107;
    static constexpr int kToEnd = 108;
    static constexpr int kTimer = 1;
    static constexpr int kPeriod = 1000;

    // The map window is not owned and must outlive the dialog; `parent` (the script dialog) is
    // hidden while the dialog is open and shown again when it goes.
    CAnimDialog(CHighlightWindow& map, platform::Window* parent);

    bool IsRunning() const { return m_running; }
    // The buttons' hints, by control id.
    const platform::ControlTips& GetTips() const { return m_tips; }

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;
    void OnTimer(int id) override;
    bool OnCommand(int id, int code) override;

private:
    // The script time as text in kTimeText, empty without one.
    void ShowTime();
    // One step in the running direction; false when there is no further time.
    bool Step();
    void StartTimer(bool forward);
    void StopTimer();

    CHighlightWindow& m_map;
    platform::Window* m_parent;  // not owned
    bool m_forward = true;
    bool m_running = false;
    platform::ControlTips m_tips;
};
