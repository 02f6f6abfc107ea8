// CGameTime: a date and time of day with minute arithmetic.
#pragma once

#include <iosfwd>

#include "engine/Text.h"

// Year, month 1-12, day 1-31, hour 0-23, minute 0-59. February has 28 days; no leap years.
class CGameTime {
public:
    // 1 January, 12:00 of the game's first year.
    CGameTime();
    CGameTime(int year, int month, int day, int hour, int minute);

    void Set(int year, int month, int day, int hour, int minute);
    void Assign(const CGameTime& other) { *this = other; }

    // Adds any number of minutes (negative too), carrying fully into hours, days, months, years.
    // A day beyond its month (31 April, say) becomes the first of the next month.
    void AddMinutes(int minutes);

    // Five integers: year, month, day, hour, minute. A time outside month 1-12, day 1-31,
    // hour 0-23 or minute 0-59 is refused: the stream fails and the time is unchanged.
    [[nodiscard]] bool Read(std::istream& in);
    // The five integers separated by single blanks, nothing after the last.
    void Write(std::ostream& out) const;

    // For example " 6:05AM May 3 1700" or "12:00N  May 3 1700".
    CText GetText() const;

    // True when the five fields lie in the calendar's ranges.
    bool IsValid() const;

    int m_year;
    int m_month;
    int m_day;
    int m_hour;
    int m_minute;

    friend bool operator==(const CGameTime&, const CGameTime&) = default;
};

bool IsSameTime(const CGameTime& a, const CGameTime& b);
bool IsDifferentTime(const CGameTime& a, const CGameTime& b);
// True when a is at or before b.
bool IsNotLater(const CGameTime& a, const CGameTime& b);
// True when a is strictly before b.
bool IsEarlier(const CGameTime& a, const CGameTime& b);

// Days of month 1-12; 31 for a month outside the calendar.
int DaysInMonth(int month);
// "January" to "December"; empty for a month outside 1-12.
const char* GetMonthName(int month);
// "M " at 0:00, "N " at 12:00, "AM" before noon, "PM" after.
const char* GetAmPmSuffix(int hour, int minute);
