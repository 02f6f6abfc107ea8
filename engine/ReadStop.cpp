/*
 * Turns a stream's stop position into a line number by rereading the text from its start in
 * blocks.
 */
#include "engine/ReadStop.h"

#include <istream>

CReadStop FindReadStop(std::istream& in) {
    CReadStop stop;
    // tellg answers -1 on a failed stream, so the state bits are cleared first.
    in.clear();
    const std::streampos position = in.tellg();
    if (position == std::streampos(-1)) {
        return stop;
    }
    in.seekg(0);
    stop.line = 1;
    std::streamoff left = position - std::streampos(0);
    char buffer[4096];
    while (left > 0 && in) {
        const std::streamsize want =
            left < static_cast<std::streamoff>(sizeof buffer) ? left : sizeof buffer;
        in.read(buffer, want);
        const std::streamsize got = in.gcount();
        for (std::streamsize i = 0; i < got; ++i) {
            stop.line += buffer[i] == '\n' ? 1 : 0;
        }
        left -= got;
        if (got == 0) {
            break;
        }
    }
    in.clear();
    in.seekg(position);
    stop.atEnd = in.peek() == std::istream::traits_type::eof();
    in.clear();
    in.seekg(position);
    return stop;
}
