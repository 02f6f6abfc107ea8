/*
 * Fills five combo boxes with the parts of a date and time and reads them back. The month, day,
 * hour and minute lists rely on position, so the order of their texts and the arithmetic in the
 * fill and read functions must change together. The year list carries its value as item data
 * instead. Each list may be absent.
 */
#include "scenario_editor/dialogs/DateTimeLists.h"

#include <cstdio>

#include "engine/GameInfo.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

namespace {

// The fill divides by this step and the read multiplies by it: minute 37 selects entry 7, "35",
// and reads back as 35.
constexpr int kMinuteStep = 5;

// The format must take exactly one int; the result is cut at 31 characters.
std::string Format(const char* format, int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

void Fill(platform::ComboBox* combo, const std::vector<std::string>& texts, int selected) {
    // A dialog may leave out a list, and filling it then does nothing.
    if (!combo) {
        return;
    }
    // Old entries go first, so that filling a list again does not double them.
    combo->ResetContent();
    for (const std::string& text : texts) {
        combo->AddString(text);
    }
    combo->SetCurSel(selected);
}

// The selected entry, or -1 for none or an absent list.
int Selected(const platform::ComboBox* combo) {
    if (!combo || combo->GetCurSel() < 0) {
        return -1;
    }
    return combo->GetCurSel();
}

}  // namespace

DateTimeControls DateTimeListsAt(const platform::Dialog& dialog, int yearList) {
    // The five lists need consecutive ids starting at the year list: with yearList 110 they run up
    // to 114.
    return {dialog.GetCombo(yearList), dialog.GetCombo(yearList + 1), dialog.GetCombo(yearList + 2),
            dialog.GetCombo(yearList + 3), dialog.GetCombo(yearList + 4)};
}

std::vector<std::string> YearTexts(int firstYear, int lastYear) {
    std::vector<std::string> texts;
    // Both ends are included, and a last year before the first gives an empty list.
    for (int year = firstYear; year <= lastYear; ++year) {
        texts.push_back(Format("%d", year));
    }
    return texts;
}

std::vector<std::string> MonthTexts() {
    std::vector<std::string> texts;
    for (int month = 1; month <= 12; ++month) {
        texts.emplace_back(GetMonthName(month));
    }
    return texts;
}

std::vector<std::string> DayTexts() {
    std::vector<std::string> texts;
    // The list has 31 days whatever the month, so a day's position is always the day less one.
    for (int day = 1; day <= 31; ++day) {
        texts.push_back(Format("%d", day));
    }
    return texts;
}

std::vector<std::string> HourTexts() {
    std::vector<std::string> texts;
    for (int hour = 0; hour < 24; ++hour) {
        // Hours 0 and 12 both read 12 on the dial, and hour 13 reads 1; the suffix tells the
        // halves of the day apart.
        const int dial = hour % 12 == 0 ? 12 : hour % 12;
        texts.push_back(Format("%d ", dial) + GetAmPmSuffix(hour, 0));
    }
    return texts;
}

std::vector<std::string> MinuteTexts() {
    std::vector<std::string> texts;
    for (int minute = 0; minute < 60; minute += kMinuteStep) {
        texts.push_back(Format("%02d", minute));
    }
    return texts;
}

void FillDateTimeLists(const DateTimeControls& controls, const CGameTime& time) {
    const CurrentGameValues& game = CurrentGame();
    if (controls.m_year) {
        // Each year carries itself as item data, so that a stored year outside the row's years
        // can be shown as an extra entry and read back unchanged.
        platform::ComboBox& years = *controls.m_year;
        years.ResetContent();
        // -1 marks that the stored year has not been met yet; the check after the loop relies on
        // it.
        int selected = -1;
        for (int year = game.m_firstYear; year <= game.m_lastYear; ++year) {
            const int index = years.AddString(Format("%d", year), year);
            if (year == time.m_year) {
                selected = index;
            }
        }
        if (selected < 0) {
            // With row years 1861 to 1865 and a stored 1870, the list gets a sixth entry, "1870",
            // which is then selected.
            selected = years.AddString(Format("%d", time.m_year), time.m_year);
        }
        years.SetCurSel(selected);
    }
    // Months and days count from 1 but entries from 0, so month 7 selects entry 6; hours already
    // count from 0.
    Fill(controls.m_month, MonthTexts(), time.m_month - 1);
    Fill(controls.m_day, DayTexts(), time.m_day - 1);
    Fill(controls.m_hour, HourTexts(), time.m_hour);
    Fill(controls.m_minute, MinuteTexts(), time.m_minute / kMinuteStep);
}

CGameTime ReadDateTimeLists(const DateTimeControls& controls, const CGameTime& fallback) {
    // The result starts as the fallback, so a list that is absent or has no selection keeps the
    // fallback's value for its part.
    CGameTime time = fallback;
    if (const int year = Selected(controls.m_year); year >= 0) {
        // The year comes from the item data, because the position of an entry does not tell its
        // year.
        time.m_year = static_cast<int>(controls.m_year->GetItemData(year));
    }
    if (const int month = Selected(controls.m_month); month >= 0) {
        // This reverses the shift made when filling: entry 6 becomes month 7.
        time.m_month = month + 1;
    }
    if (const int day = Selected(controls.m_day); day >= 0) {
        time.m_day = day + 1;
    }
    if (const int hour = Selected(controls.m_hour); hour >= 0) {
        time.m_hour = hour;
    }
    if (const int minute = Selected(controls.m_minute); minute >= 0) {
        time.m_minute = minute * kMinuteStep;
    }
    return time;
}
