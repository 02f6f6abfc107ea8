#include "game/modes/TimerDialog.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// At most this many characters of the field are read.
constexpr std::size_t kMaxRead = 255;

// The decimal conversion of the field: blanks, a sign, then digits up to the first other
// character; no digits gives 0. The value saturates so that a long run of digits cannot wrap.
std::int64_t ParseMinutes(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t kCeiling = INT64_C(1) << 40;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(kCeiling, value * 10 + (text[i] - '0'));
    }
    return negative ? -value : value;
}

}  // namespace

CTimerDialog::CTimerDialog(int minutes)
    : platform::Dialog(kTemplate), m_minutes(std::clamp(minutes, kMinMinutes, kMaxMinutes)) {}

CTimerDialog::~CTimerDialog() = default;

bool CTimerDialog::OnInitDialog() {
    SetControlText(kMinutes, std::to_string(m_minutes));
    return true;
}

void CTimerDialog::OnDestroy() {
    const std::string text = GetControlText(kMinutes);
    const std::int64_t minutes = ParseMinutes(std::string_view(text).substr(0, kMaxRead));
    m_minutes = static_cast<int>(std::clamp<std::int64_t>(minutes, kMinMinutes, kMaxMinutes));
    platform::Dialog::OnDestroy();
}
