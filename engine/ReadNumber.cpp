#include "engine/ReadNumber.h"

#include <climits>
#include <istream>
#include <locale>
#include <streambuf>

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
        digits.found = true;
        const auto digit = static_cast<unsigned long long>(c - '0');
        if (digits.overflow || digits.magnitude > (kLimit - digit) / 10) {
            digits.overflow = true;
        } else {
            digits.magnitude = digits.magnitude * 10 + digit;
        }
        c = buffer.snextc();
    }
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
    if (!SkipBlanks(in, buffer)) {
        return false;
    }
    // Numbers are taken at the width of long long; a narrower target clamps what it reads.
    CDigits digits;
    const bool atEnd = TakeDigits(buffer, digits);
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

bool IsPlainNumberStream(const std::istream& in) {
    const std::ios::fmtflags flags = in.flags();
    return (flags & std::ios::skipws) != 0 && (flags & std::ios::basefield) == std::ios::dec &&
           in.getloc() == std::locale::classic();
}

bool ReadPlainNumber(std::istream& in, int& value) {
    return ReadClamped(in, value, INT_MIN, INT_MAX);
}

bool ReadPlainNumber(std::istream& in, long long& value) {
    return ReadClamped(in, value, LLONG_MIN, LLONG_MAX);
}
