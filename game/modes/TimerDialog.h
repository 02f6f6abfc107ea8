// CTimerDialog: the minutes each player has for a phase in network play.
#pragma once

#include "platform/ui/Dialog.h"

class CTimerDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplate = "TimerDialog";
    static constexpr int kMinutes = 101;
    // The value is kept within these bounds (a day at most; 0 switches the timer off).
    static constexpr int kMinMinutes = 0;
    static constexpr int kMaxMinutes = 1440;

    // `minutes` fills the field.
    explicit CTimerDialog(int minutes);
    ~CTimerDialog() override;

    // Registers the "TimerDialog" template; registering again replaces it.
    static void RegisterTemplate();

    // The minutes as the dialog closed, within kMinMinutes-kMaxMinutes; text without digits
    // gives 0.
    int GetMinutes() const { return m_minutes; }

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    int m_minutes;
};
