// Decimal integers read from a text stream as `in >> value` reads them, without the stream's
// per-number machinery: the file readers take many thousands of numbers from each file.
#pragma once

#include <istream>

// True for a stream in the classic locale that skips blanks and reads decimal (the readers'
// streams), which ReadPlainNumber reads. What the locale is gets remembered in the stream until
// another locale is imbued.
bool IsPlainNumberStream(std::istream& in);
// Reads one integer from such a stream exactly as `in >> value` does: the same value, the same
// state bits and the same characters taken, also for a missing number, an overflow or the end
// of the stream. False when the stream has failed.
[[nodiscard]] bool ReadPlainNumber(std::istream& in, int& value);
[[nodiscard]] bool ReadPlainNumber(std::istream& in, long long& value);

// Reads the integers in order, as `in >> a >> b ...` does, through ReadPlainNumber where the
// stream allows it; false when the stream has failed.
template <class... T>
[[nodiscard]] bool ReadNumbers(std::istream& in, T&... values) {
    if (!IsPlainNumberStream(in)) {
        return (!(in >> values).fail() && ...);
    }
    return (ReadPlainNumber(in, values) && ...);
}

template <class T>
[[nodiscard]] bool ReadNumber(std::istream& in, T& value) {
    return ReadNumbers(in, value);
}
