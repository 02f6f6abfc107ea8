/*
 * Keeps a date and time as five plain fields and carries minutes across them in a calendar whose
 * years all have 365 days. AddMinutes reduces the sum to a time of day and a number of days, takes
 * out whole years and then walks the months. IsValid accepts day 31 in every month, and AddMinutes
 * is what brings such a date into line. Comparisons use the raw fields, so 31 April stays distinct
 * from 1 May and sorts before it.
 */
#include "engine/GameTime.h"

#include <istream>
#include <ostream>
#include <sstream>
#include <tuple>

#include "engine/GameInfo.h"

namespace {

constexpr int kDaysPerMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
constexpr int kMinutesPerDay = 24 * 60;
constexpr int kDaysPerYear = 365;

// Floor division and its non-negative remainder.
int FloorDiv(long long value, int divisor, long long& remainder) {
    // Division in C++ rounds toward zero, so negative values are corrected: -30 by 1440 gives 0
    // rest -30, which becomes -1 rest 1410, that is 23:30 of the day before.
    long long quotient = value / divisor;
    remainder = value % divisor;
    if (remainder < 0) {
        remainder += divisor;
        --quotient;
    }
    return static_cast<int>(quotient);
}

}  // namespace

// The year is taken at construction, so times made before FillGameValues keep the first year of
// the earlier row.
CGameTime::CGameTime() : CGameTime(CurrentGame().m_firstYear, 1, 1, 12, 0) {}

CGameTime::CGameTime(int year, int month, int day, int hour, int minute)
    : m_year(year), m_month(month), m_day(day), m_hour(hour), m_minute(minute) {}

void CGameTime::Set(int year, int month, int day, int hour, int minute) {
    *this = CGameTime(year, month, day, hour, minute);
}

bool CGameTime::IsValid() const {
    return m_month >= 1 && m_month <= 12 && m_day >= 1 && m_day <= 31 && m_hour >= 0 &&
           m_hour <= 23 && m_minute >= 0 && m_minute <= 59;
}

void CGameTime::AddMinutes(int minutes) {
    long long rest = 0;
    // Summed as long long, since an int could overflow when `minutes` is close to its limit.
    const long long total = static_cast<long long>(m_hour) * 60 + m_minute + minutes;
    int days = FloorDiv(total, kMinutesPerDay, rest);
    m_hour = static_cast<int>(rest / 60);
    m_minute = static_cast<int>(rest % 60);

    // A day beyond its month (the date lists offer 31 for every month) turns into the first of
    // the next month on any addition, whether or not midnight passes; a midnight passed lands on
    // that same first. So it counts as the month's last day plus at least one day.
    if (m_day > DaysInMonth(m_month)) {
        // 31 April 10:00 plus 5 minutes becomes 30 April plus one day, which is 1 May 10:05.
        m_day = DaysInMonth(m_month);
        if (days == 0) {
            days = 1;
        }
    }
    // Whole years first, so that a huge addition does not walk month by month.
    long long dayRest = 0;
    // Moving by 365 days lands on the same date, as there are no leap days. The rest is 0 to 364
    // even when going back: one day before 1 January is the year before plus 364 days, 31
    // December.
    m_year += FloorDiv(days, kDaysPerYear, dayRest);
    days = static_cast<int>(dayRest);
    // Counting from the first of the month lets the loop compare with month lengths alone. 30 May
    // plus 5 days is 34 days after 1 May; less 31 for May that leaves 3, so 4 June.
    days += m_day - 1;
    m_day = 1;
    for (;;) {
        const int length = DaysInMonth(m_month);
        if (days < length) {
            break;
        }
        days -= length;
        if (++m_month > 12) {
            m_month = 1;
            ++m_year;
        }
    }
    m_day += days;
}

bool CGameTime::Read(std::istream& in) {
    // Reads into a separate object, so a refused time leaves this one as it was.
    CGameTime read;
    if (!(in >> read.m_year >> read.m_month >> read.m_day >> read.m_hour >> read.m_minute)) {
        return false;
    }
    if (!read.IsValid()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    *this = read;
    return true;
}

void CGameTime::Write(std::ostream& out) const {
    out << m_year << ' ' << m_month << ' ' << m_day << ' ' << m_hour << ' ' << m_minute;
}

CText CGameTime::GetText() const {
    std::ostringstream text;
    // On the 12-hour clock hour 0 shows as 12 and hour 13 as 1.
    int hour = m_hour;
    if (hour == 0) {
        hour = 12;
    } else if (hour > 12) {
        hour -= 12;
    }
    text.width(2);
    text.fill(' ');
    text << hour << ':';
    // The width lasts for one output only and must be set again, whereas the fill character stays
    // until changed.
    text.width(2);
    text.fill('0');
    text << m_minute;
    text << GetAmPmSuffix(m_hour, m_minute) << ' ' << GetMonthName(m_month) << ' ' << m_day << ' '
         << m_year;
    return CText(text);
}

bool IsSameTime(const CGameTime& a, const CGameTime& b) {
    return a == b;
}

bool IsDifferentTime(const CGameTime& a, const CGameTime& b) {
    return !(a == b);
}

bool IsNotLater(const CGameTime& a, const CGameTime& b) {
    // The tuples compare field by field from the left, so the order from year down to minute is
    // what makes this a comparison in time.
    return std::tie(a.m_year, a.m_month, a.m_day, a.m_hour, a.m_minute) <=
           std::tie(b.m_year, b.m_month, b.m_day, b.m_hour, b.m_minute);
}

bool IsEarlier(const CGameTime& a, const CGameTime& b) {
    return IsNotLater(a, b) && IsDifferentTime(a, b);
}

int DaysInMonth(int month) {
    return (month >= 1 && month <= 12) ? kDaysPerMonth[month - 1] : 31;
}

const char* GetMonthName(int month) {
    return (month >= 1 && month <= 12) ? kMonthNames[month - 1] : "";
}

const char* GetAmPmSuffix(int hour, int minute) {
    // Exact midnight and noon have marks of their own; 0:01 is already "AM" and 12:01 "PM". Their
    // trailing blank keeps the suffixes two characters wide.
    if (minute == 0 && hour == 0) {
        return "M ";
    }
    if (minute == 0 && hour == 12) {
        return "N ";
    }
    return hour < 12 ? "AM" : "PM";
}
