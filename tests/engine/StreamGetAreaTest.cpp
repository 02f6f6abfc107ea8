// The readers take numbers, words and lines straight from what a stream buffer has fetched when
// the whole of one is there, and character by character otherwise. Whatever the buffer holds,
// they must read the same.
#include "engine/StreamGetArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <istream>
#include <sstream>
#include <string>

#include "engine/ReadNumber.h"
#include "engine/Text.h"

namespace {

// Hands out the text a few characters at a time, as a file's buffer ends where it ends.
class CChunkedBuffer : public std::streambuf {
public:
    CChunkedBuffer(std::string text, std::size_t chunk) : m_text(std::move(text)), m_chunk(chunk) {}

protected:
    int_type underflow() override {
        if (m_at >= m_text.size()) {
            return traits_type::eof();
        }
        char* first = m_text.data() + m_at;
        const std::size_t count = std::min(m_chunk, m_text.size() - m_at);
        m_at += count;
        setg(first, first, first + count);
        return traits_type::to_int_type(*first);
    }

private:
    std::string m_text;
    std::size_t m_chunk;
    std::size_t m_at = 0;
};

// Reads the text as the battle readers do, number, word, line and so on in turn, and answers
// what each gave with the stream's state after it.
std::string ReadAsReaders(std::istream& in) {
    std::ostringstream seen;
    for (int step = 0; step < 40 && in.good(); ++step) {
        switch (step % 4) {
            case 0: {
                long long value = 77;
                const bool read = ReadNumber(in, value);
                seen << "n" << read << ' ' << value;
                break;
            }
            case 1: {
                std::string word = "?";
                const bool read = ReadWord(in, word, 6);
                seen << "w" << read << ' ' << word;
                break;
            }
            case 2: {
                CText line;
                const bool fits = line.ReadLine(in, '\n', 8);
                seen << "l" << fits << ' ' << line.str();
                break;
            }
            default: {
                int value = 77;
                const bool read = ReadNumbers(in, value);
                seen << "i" << read << ' ' << value;
                break;
            }
        }
        seen << " s" << in.rdstate() << '|';
    }
    return seen.str();
}

TEST(StreamGetAreaTest, ReadersReadTheSameWhereverTheBufferEnds) {
    const char* const texts[] = {
        "4 word rest of line\n12 a b\n",
        "4\r\nword  line with CR\r\n-7 x\r\r\n",
        "  +12\tlongerword a line longer than eight\n99999999999 w\nshort\n3",
        "-2147483649 w\n\n5 last",
        "1 a\rb c\r\n2 d e",
        "x 1\n",
        "7 \xA0w\xA0 line\n-",
        "0 w",
    };
    for (const char* text : texts) {
        std::istringstream whole(text);
        const std::string expected = ReadAsReaders(whole);
        for (std::size_t chunk = 1; chunk <= 9; ++chunk) {
            CChunkedBuffer buffer(text, chunk);
            std::istream in(&buffer);
            EXPECT_EQ(ReadAsReaders(in), expected) << '"' << text << "\" in pieces of " << chunk;
        }
    }
}

}  // namespace
