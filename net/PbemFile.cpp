#include "net/PbemFile.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <string>

#include "engine/TextCipher.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// One line without its line end; the CRs before the line end (or the end of the stream) are
// dropped, so that what is read writes back as it reads. False when nothing was left to read.
bool ReadLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) {
        return false;
    }
    while (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

// Mail programs pad and trim lines: a marker counts with trailing blanks and tabs.
bool IsMarker(std::string_view line, std::string_view marker) {
    while (!line.empty() && IsBlank(line.back())) {
        line.remove_suffix(1);
    }
    return line == marker;
}

// The bytes of a stored line as signed 8-bit values, added without overflow.
std::uint32_t LineSum(std::string_view line) {
    std::uint32_t sum = 0;
    for (char c : line) {
        sum += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    }
    return sum;
}

// Deciphered lines up to the marker, each ended by a line end; false when the stream ended
// first. `seed`, when given, takes the stored lines' sum.
bool ReadSection(std::istream& in, CTextCipher& cipher, std::string_view marker, std::string& text,
                 std::uint32_t* seed) {
    std::string line;
    while (ReadLine(in, line)) {
        if (IsMarker(line, marker)) {
            return true;
        }
        if (seed) {
            *seed += LineSum(line);
        }
        cipher.DecryptInPlace(line);
        text += line;
        text += '\n';
    }
    return false;
}

// `enciphered` is the caller's buffer, kept from line to line.
void WriteLine(std::ostream& out, CTextCipher& cipher, std::string_view line,
               std::string& enciphered) {
    enciphered.assign(line);
    cipher.EncryptInPlace(enciphered);
    enciphered += '\n';
    out.write(enciphered.data(), static_cast<std::streamsize>(enciphered.size()));
}

// Every line of `text`; a last line without its line end is written as a whole line.
void WriteSection(std::ostream& out, CTextCipher& cipher, std::string_view text,
                  std::string& buffer) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            WriteLine(out, cipher, text, buffer);
            return;
        }
        WriteLine(out, cipher, text.substr(0, end), buffer);
        text.remove_prefix(end + 1);
    }
}

bool ReadBodyInt(std::string_view& line, int& value, int low, int high) {
    while (!line.empty() && IsBlank(line.front())) {
        line.remove_prefix(1);
    }
    const char* begin = line.data();
    const char* end = begin + line.size();
    const auto [next, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || next == begin || (next != end && !IsBlank(*next))) {
        return false;
    }
    line.remove_prefix(static_cast<std::size_t>(next - begin));
    return value >= low && value <= high;
}

}  // namespace

bool ParsePbemBody(std::string_view line, CPbemBody& body) {
    CPbemBody read;
    if (!ReadBodyInt(line, read.m_flag, 0, 1) || !ReadBodyInt(line, read.m_side, 0, 1) ||
        !ReadBodyInt(line, read.m_opponentBid, kPbemNoBid, kPbemHighestBid) ||
        !ReadBodyInt(line, read.m_ownBid, kPbemNoBid, kPbemHighestBid)) {
        return false;
    }
    for (char c : line) {
        if (!IsBlank(c)) {
            return false;
        }
    }
    body = read;
    return true;
}

std::string FormatPbemBody(const CPbemBody& body) {
    return std::to_string(body.m_flag) + ' ' + std::to_string(body.m_side) + ' ' +
           std::to_string(body.m_opponentBid) + ' ' + std::to_string(body.m_ownBid);
}

PbemReadResult ReadPbemFile(std::istream& in, CPbemFile& file, const CText& headerKey) {
    file = CPbemFile();
    CTextCipher cipher;
    // Whatever a mail program put before the header is skipped.
    std::string line;
    bool header = false;
    while (!header && ReadLine(in, line)) {
        if (IsMarker(line, kPbemEncipheredHeader)) {
            file.m_enciphered = true;
            header = true;
        } else if (IsMarker(line, kPbemPlainHeader)) {
            header = true;
        }
    }
    if (!header) {
        return PbemReadResult::kNoHeader;
    }
    // The key stream starts at the header and runs on through every section in file order.
    if (file.m_enciphered) {
        if (!cipher.SetKey(headerKey)) {
            return PbemReadResult::kBadKey;
        }
        for (CText& key : file.m_keys) {
            if (!ReadLine(in, line)) {
                return PbemReadResult::kNoKeys;
            }
            key = cipher.Decrypt(CText(std::string_view(line)));
        }
    }
    if (!ReadLine(in, line)) {
        return PbemReadResult::kBadBody;
    }
    file.m_bodyLine = cipher.Decrypt(CText(std::string_view(line))).str();
    if (!ParsePbemBody(file.m_bodyLine, file.m_body)) {
        return PbemReadResult::kBadBody;
    }
    if (!ReadSection(in, cipher, kPbemMiddle, file.m_battle, &file.m_seed)) {
        return PbemReadResult::kNoMiddle;
    }
    if (!ReadSection(in, cipher, kPbemTrailer, file.m_moveLog, nullptr)) {
        return PbemReadResult::kNoTrailer;
    }
    return PbemReadResult::kRead;
}

bool WritePbemFile(std::ostream& out, const CPbemFile& file, const CText& headerKey) {
    CTextCipher cipher;
    std::string buffer;
    if (file.m_enciphered) {
        // Under a refused key the cipher would write plain text below an enciphered header.
        if (!cipher.SetKey(headerKey)) {
            return false;
        }
        for (const CText& key : file.m_keys) {
            if (key.str().find('\n') != std::string::npos) {
                return false;
            }
        }
        out << kPbemEncipheredHeader << '\n';
        for (const CText& key : file.m_keys) {
            WriteLine(out, cipher, key.str(), buffer);
        }
    } else {
        out << kPbemPlainHeader << '\n';
    }
    CPbemBody kept;
    const bool keep = ParsePbemBody(file.m_bodyLine, kept) && kept == file.m_body;
    WriteLine(out, cipher, keep ? file.m_bodyLine : FormatPbemBody(file.m_body), buffer);
    WriteSection(out, cipher, file.m_battle, buffer);
    out << kPbemMiddle << '\n';
    WriteSection(out, cipher, file.m_moveLog, buffer);
    out << kPbemTrailer << '\n';
    return !out.fail();
}
