// The editors' date and time lists: years of the game's row, months, days, hours on a 12-hour
// dial, minutes in steps of five. The Header dialog and the reinforcement, release and order
// dialogs share them.
#pragma once

#include <string>
#include <vector>

#include "engine/GameTime.h"

namespace platform {
class ComboBox;
class Dialog;
}  // namespace platform

// The controls of one dialog that show a date and time; a control that is absent is skipped.
struct DateTimeControls {
    platform::ComboBox* m_year = nullptr;
    platform::ComboBox* m_month = nullptr;
    platform::ComboBox* m_day = nullptr;
    platform::ComboBox* m_hour = nullptr;
    platform::ComboBox* m_minute = nullptr;
};

// The dialog's year list `yearList` and its month, day, hour and minute lists on the four ids
// after it.
DateTimeControls DateTimeListsAt(const platform::Dialog& dialog, int yearList);

// The texts of each list.
std::vector<std::string> YearTexts(int firstYear, int lastYear);
std::vector<std::string> MonthTexts();
std::vector<std::string> DayTexts();
std::vector<std::string> HourTexts();
std::vector<std::string> MinuteTexts();

// Fills the lists over the current game's years and selects `time` (a minute is rounded down to
// its step of five). A year outside the row's years is added as an extra entry and selected.
void FillDateTimeLists(const DateTimeControls& controls, const CGameTime& time);
// The time the lists select; a list without a selection keeps that field of `fallback`.
CGameTime ReadDateTimeLists(const DateTimeControls& controls, const CGameTime& fallback);
