// The e-mail and hot-seat battle file: its markers, its optional enciphering and its sections,
// read and written without a frame. The frame decides what goes in and what a file read means.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/Text.h"

// The key of every enciphered file's header cipher. Every copy of the program shares it, so
// the enciphering only hides the file from a casual look: any copy recovers both player keys.
inline constexpr const char* kPbemHeaderKey = "Quill&Powder_77";

inline constexpr std::string_view kPbemPlainHeader = "----- PEM Header -----";
inline constexpr std::string_view kPbemEncipheredHeader = "----- PEMX Header -----";
inline constexpr std::string_view kPbemMiddle = "----- PEM Middle -----";
inline constexpr std::string_view kPbemTrailer = "----- PEM Trailer -----";

// The body line: four integers. Flag 0 is written while the writer still controls the battle
// (side = the writer's side); flag 1 after his control ended (side = the reader's side). The
// first bid is the reader's opponent's, the second the reader's own; -1 is no bid.
struct CPbemBody {
    int m_flag = 0;
    int m_side = 0;
    int m_opponentBid = -1;
    int m_ownBid = -1;

    bool operator==(const CPbemBody&) const = default;
};

inline constexpr int kPbemNoBid = -1;
inline constexpr int kPbemHighestBid = 4;

// The four integers separated by blanks. False unless all four are there, flag and side are 0
// or 1, both bids lie in -1 to 4 and nothing but blanks follows.
bool ParsePbemBody(std::string_view line, CPbemBody& body);
std::string FormatPbemBody(const CPbemBody& body);

// One file's contents, deciphered.
// The check misreads the loop of the implicit copy of the key array as a declared name.
struct CPbemFile {  // NOLINT(bugprone-reserved-identifier)
    // The file has the enciphered header and the two player keys.
    bool m_enciphered = false;
    CText m_keys[2];
    CPbemBody m_body;
    // The body line as it was read, deciphered. Written back in place of the body while it still
    // reads as `m_body`: the key stream of the lines after it, and so the seed, stay the file's.
    std::string m_bodyLine;
    // The battle text and the move log, each line ended by a line end.
    std::string m_battle;
    std::string m_moveLog;
    // The sum of the battle lines' bytes as they stand in the file (each a signed 8-bit value,
    // line ends excluded), in unsigned 32-bit arithmetic: the seed every reader of the file
    // starts its random rolls from.
    std::uint32_t m_seed = 0;
};

enum class PbemReadResult {
    kRead,
    kNoHeader,   // the stream ended before a header marker
    kNoKeys,     // an enciphered file ended before its two key lines
    kBadKey,     // the header key was refused by the cipher
    kBadBody,    // no body line, or one that is not four valid integers
    kNoMiddle,   // the stream ended before the middle marker
    kNoTrailer,  // the stream ended before the trailer marker
};

// Reads a file: lines before the header marker are skipped, CRs before a line end are dropped,
// markers are compared without trailing blanks and tabs, and every other line keeps its bytes.
// One cipher, keyed with `headerKey` at an enciphered header, deciphers the key lines, the body
// line, the battle lines and the log lines in that order; a plain file is read as it stands.
// `file` holds what was read so far when the answer is not kRead.
PbemReadResult ReadPbemFile(std::istream& in, CPbemFile& file,
                            const CText& headerKey = kPbemHeaderKey);

// Writes `file` the same way: markers in clear, every other line enciphered under `headerKey`
// when the file is enciphered, every line ended by LF. False, with nothing written, when the
// cipher refuses the key or a key holds a line end; false when the stream failed.
bool WritePbemFile(std::ostream& out, const CPbemFile& file,
                   const CText& headerKey = kPbemHeaderKey);
