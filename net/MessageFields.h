// CMessageFields: a strict reader of the fields that follow a message's letter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <streambuf>
#include <string_view>

#include "engine/HexLocation.h"

// Reads the fields of one message in place, without copying it. Numbers may be preceded by any
// white space, as text-stream output separates them, but must be whole: a sign only for signed
// fields, no overflow, and white space or the end right after. Every read answers false on
// anything else, and the message then fails as a whole. The exchange records of the battle are
// read through Stream(), whose position is the cursor's.
class CMessageFields {
public:
    explicit CMessageFields(std::string_view fields);
    CMessageFields(const CMessageFields&) = delete;
    CMessageFields& operator=(const CMessageFields&) = delete;

    // A signed decimal that fits an int.
    bool ReadInt(int& value);
    // A signed decimal from `low` to `high`.
    bool ReadInt(int& value, int low, int high);
    // Digits only: a player id, which is written unsigned.
    bool ReadId(std::uint32_t& id);
    // The column, then the row.
    bool ReadHex(CHexLocation& hex);
    // The next word, whatever it holds; false when only white space is left.
    bool ReadWord(std::string_view& word);
    // One character right at the cursor, "0" or "1".
    bool ReadFlag(bool& flag);
    // Exactly one blank right at the cursor.
    bool ReadBlank();
    // Blanks up to and including one line end.
    bool ReadLineEnd();
    // The rest of the current line; its line end stays unread.
    std::string_view ReadToLineEnd();
    // Everything not yet read.
    std::string_view ReadRest();
    // Nothing but white space is left.
    bool AtEnd() const;

    // The unread fields as a stream; what a reader takes from it moves the cursor.
    std::istream& Stream() { return m_stream; }

private:
    // A read-only stream buffer over the message.
    class CViewBuffer : public std::streambuf {
    public:
        explicit CViewBuffer(std::string_view text);
        std::string_view Unread() const;
        void Skip(std::size_t count);
    };

    // Skips white space and answers the next field's text up to the next white space.
    std::string_view NextWord() const;
    // Moves the cursor past the end of `word`, a part of the unread text.
    void SkipPast(std::string_view word);

    CViewBuffer m_buffer;
    std::istream m_stream;
};
