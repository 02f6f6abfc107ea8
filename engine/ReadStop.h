// ReadStop: where in a text file a reader stopped, to tell the person which line to look at.
#pragma once

#include <iosfwd>

struct CReadStop {
    int line = 0;        // 1-based; 0 when the stream cannot tell its position
    bool atEnd = false;  // nothing but the end of the file was left to read
};

// The line on which the reader of `in` stopped: the line ends before the stream's position are
// counted. The stream's state is cleared and it is left at that position, so this is asked only
// once the reading is over.
CReadStop FindReadStop(std::istream& in);
