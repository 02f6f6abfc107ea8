// CStreamGetArea: the characters a stream buffer has already fetched, for readers that take a
// whole number, word or line from them at once instead of one character at a time.
#pragma once

#include <streambuf>

class CStreamGetArea : public std::streambuf {
public:
    // The fetched characters not yet taken, [First, End); both null when there are none.
    static const char* First(std::streambuf& buffer) { return (buffer.*&CStreamGetArea::gptr)(); }
    static const char* End(std::streambuf& buffer) { return (buffer.*&CStreamGetArea::egptr)(); }
    // Takes `count` of them; at most as many as there are.
    static void Take(std::streambuf& buffer, long count) {
        constexpr long kStep = 1L << 30;
        for (; count > kStep; count -= kStep) {
            (buffer.*&CStreamGetArea::gbump)(static_cast<int>(kStep));
        }
        (buffer.*&CStreamGetArea::gbump)(static_cast<int>(count));
    }
};
