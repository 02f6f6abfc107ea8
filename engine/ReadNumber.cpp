#include "engine/ReadNumber.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <istream>
#include <locale>
#include <streambuf>

#include "engine/StreamGetArea.h"

namespace {

// The classic locale's blanks.
bool IsBlank(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// One number as the stream's number reading takes it: a sign, then every digit that follows
// (leading zeros too). Past `kLimit` only the overflow is kept.
struct CDigits {
    bool found = false;
    bool negative = false;
    bool overflow = false;
    unsigned long long magnitude = 0;
};

// The largest magnitude a long long can take (that of its least value).
constexpr unsigned long long kLimit = static_cast<unsigned long long>(LLONG_MAX) + 1;

// False when the blanks run to the end of the stream (the state bits are then set already).
bool SkipBlanks(std::istream& in, std::streambuf& buffer) {
    using Traits = std::streambuf::traits_type;
    int c = buffer.sgetc();
    while (!Traits::eq_int_type(c, Traits::eof()) && IsBlank(c)) {
        c = buffer.snextc();
    }
    if (Traits::eq_int_type(c, Traits::eof())) {
        in.setstate(std::ios::eofbit | std::ios::failbit);
        return false;
    }
    return true;
}

void AddDigit(CDigits& digits, int c) {
    digits.found = true;
    const auto digit = static_cast<unsigned long long>(c - '0');
    if (digits.overflow || digits.magnitude > (kLimit - digit) / 10) {
        digits.overflow = true;
    } else {
        digits.magnitude = digits.magnitude * 10 + digit;
    }
}

// Takes the sign and the digits; true when the end of the stream was reached.
bool TakeDigits(std::streambuf& buffer, CDigits& digits) {
    using Traits = std::streambuf::traits_type;
    int c = buffer.sgetc();
    if (c == '-' || c == '+') {
        digits.negative = c == '-';
        c = buffer.snextc();
    }
    while (!Traits::eq_int_type(c, Traits::eof())) {
        if (c < '0' || c > '9') {
            return false;
        }
        AddDigit(digits, c);
        c = buffer.snextc();
    }
    return true;
}

// Takes the blanks, the sign and the digits straight from the characters the buffer holds
// when they and the character after the number are all there. False, with nothing taken, when
// they are not or there are no digits: the character-wise reading then takes it.
bool TakeFetchedDigits(std::streambuf& buffer, CDigits& digits) {
    const char* const first = CStreamGetArea::First(buffer);
    const char* const end = CStreamGetArea::End(buffer);
    const char* at = first;
    while (at < end && IsBlank(static_cast<unsigned char>(*at))) {
        ++at;
    }
    CDigits taken;
    if (at < end && (*at == '-' || *at == '+')) {
        taken.negative = *at == '-';
        ++at;
    }
    // Up to 18 digits stay below the limit, so they are added without testing it.
    const char* const digitsStart = at;
    const char* const uncheckedEnd = at + std::min<std::ptrdiff_t>(end - at, 18);
    unsigned long long magnitude = 0;
    for (; at < uncheckedEnd && *at >= '0' && *at <= '9'; ++at) {
        magnitude = magnitude * 10 + static_cast<unsigned>(*at - '0');
    }
    taken.found = at != digitsStart;
    taken.magnitude = magnitude;
    for (; at < end && *at >= '0' && *at <= '9'; ++at) {
        AddDigit(taken, *at);
    }
    if (at == end || !taken.found) {
        return false;
    }
    CStreamGetArea::Take(buffer, at - first);
    digits = taken;
    return true;
}

// The number as a long long, clamped to [low, high] with the failure bit when it does not fit;
// 0 with the failure bit when there were no digits.
template <class T>
bool ReadClamped(std::istream& in, T& value, long long low, long long high) {
    if (!in.good()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    if (in.tie() != nullptr) {
        in.tie()->flush();
    }
    std::streambuf& buffer = *in.rdbuf();
    // Numbers are taken at the width of long long; a narrower target clamps what it reads.
    CDigits digits;
    bool atEnd = false;
    if (!TakeFetchedDigits(buffer, digits)) {
        if (!SkipBlanks(in, buffer)) {
            return false;
        }
        atEnd = TakeDigits(buffer, digits);
    }
    std::ios::iostate state = atEnd ? std::ios::eofbit : std::ios::goodbit;
    const unsigned long long most = digits.negative ? 0ULL - static_cast<unsigned long long>(low)
                                                    : static_cast<unsigned long long>(high);
    if (!digits.found) {
        value = 0;
        state |= std::ios::failbit;
    } else if (digits.overflow || digits.magnitude > most) {
        value = static_cast<T>(digits.negative ? low : high);
        state |= std::ios::failbit;
    } else {
        // In range, so the negation wraps to the value itself, the least one included.
        value = static_cast<T>(digits.negative ? static_cast<long long>(0ULL - digits.magnitude)
                                               : static_cast<long long>(digits.magnitude));
    }
    if (state != std::ios::goodbit) {
        in.setstate(state);
    }
    return !in.fail();
}

}  // namespace

namespace {

// What IsPlainNumberStream found the stream's locale to be, kept in the stream's own storage:
// comparing the locale costs a copy of it, and a reader asks once a record. A copy of the
// formats carries the answer with the locale it belongs to.
enum : long {
    kLocaleUnknown = 0,
    kLocaleClassic = 1,
    kLocaleOther = 2,
    kLocaleWatched = 4,  // the stream forgets the answer when a locale is imbued
};

int LocaleSlot() {
    static const int slot = std::ios_base::xalloc();
    return slot;
}

void ForgetLocale(std::ios_base::event event, std::ios_base& stream, int slot) {
    if (event == std::ios_base::imbue_event) {
        stream.iword(slot) &= kLocaleWatched;
    }
}

bool HasClassicLocale(std::istream& in) {
    const int slot = LocaleSlot();
    long& known = in.iword(slot);
    if ((known & (kLocaleClassic | kLocaleOther)) == 0) {
        if ((known & kLocaleWatched) == 0) {
            in.register_callback(ForgetLocale, slot);
        }
        known = kLocaleWatched |
                (in.getloc() == std::locale::classic() ? kLocaleClassic : kLocaleOther);
    }
    return (known & kLocaleClassic) != 0;
}

}  // namespace

bool IsPlainNumberStream(std::istream& in) {
    const std::ios::fmtflags flags = in.flags();
    return (flags & std::ios::skipws) != 0 && (flags & std::ios::basefield) == std::ios::dec &&
           HasClassicLocale(in);
}

bool ReadPlainNumber(std::istream& in, int& value) {
    return ReadClamped(in, value, INT_MIN, INT_MAX);
}

bool ReadPlainNumber(std::istream& in, long long& value) {
    return ReadClamped(in, value, LLONG_MIN, LLONG_MAX);
}
