#include "net/MessageLog.h"

#include <istream>
#include <limits>
#include <ostream>

namespace {

// The message is gathered in chunks of this size, so a huge log never allocates ahead.
constexpr std::streamsize kChunk = 10240;

// Drops every CR of a run that ends at a line end, not only the last: dropping one of "\r\r\n"
// would leave a CR LF that the next read of the written message drops again.
void DropCarriageReturns(std::string& text) {
    std::size_t at = text.find('\r');
    if (at == std::string::npos) {
        return;
    }
    std::size_t kept = at;
    while (at < text.size()) {
        if (text[at] != '\r') {
            text[kept++] = text[at++];
            continue;
        }
        std::size_t end = text.find_first_not_of('\r', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end == text.size() || text[end] != '\n') {
            for (; at < end; ++at) {
                text[kept++] = '\r';
            }
        }
        at = end;
    }
    text.resize(kept);
}

}  // namespace

bool WriteLoggedMessage(std::ostream& out, std::string_view message) {
    std::size_t start = 0;
    for (std::size_t bar = message.find('|'); bar != std::string_view::npos;
         bar = message.find('|', start)) {
        out.write(message.data() + start, static_cast<std::streamsize>(bar - start));
        out.put(' ');
        start = bar + 1;
    }
    out.write(message.data() + start, static_cast<std::streamsize>(message.size() - start));
    out << "|\n";
    return !out.fail();
}

bool ReadLoggedMessage(std::istream& in, std::string& message) {
    message.clear();
    char chunk[kChunk + 1];
    for (;;) {
        in.getline(chunk, kChunk + 1, '|');
        const std::streamsize count = in.gcount();
        if (in.eof()) {
            // The end of the stream came before the "|": the message is incomplete.
            in.setstate(std::ios::failbit);
            return false;
        }
        if (!in.fail()) {
            // The "|" was found; it counts in gcount but is not stored.
            message.append(chunk, static_cast<std::size_t>(count - 1));
            break;
        }
        if (count != kChunk) {
            return false;  // the stream had failed before
        }
        // The chunk filled up before a "|": keep it and go on.
        message.append(chunk, static_cast<std::size_t>(count));
        if (message.size() > kMaxLoggedMessage) {
            message.clear();
            return false;  // the stream stays failed
        }
        in.clear(in.rdstate() & ~std::ios::failbit);
    }
    if (message.size() > kMaxLoggedMessage) {
        message.clear();
        in.setstate(std::ios::failbit);
        return false;
    }
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    DropCarriageReturns(message);
    return !in.fail() && !message.empty();
}
