// CAdminMessage: an administration message of network play, parsed and checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/MessageLetter.h"

// The fields of one of 'A', 'c', 'd', 'e', 'j', 'k', 'q', 't', 'u', 'y', 'z' and 'R'; a field
// the letter does not carry keeps its default.
struct CAdminMessage {
    // Peer names are cut to this many bytes, chat to kMaxChat.
    static constexpr std::size_t kMaxName = 79;
    static constexpr std::size_t kMaxChat = 1023;

    MessageLetter m_letter = MessageLetter::kNone;
    int m_minutes = 0;                 // 'A'
    bool m_sideOnly = false;           // 'c': only for the sender's team
    bool m_sameSide = false;           // 'c': the sender plays on the host's side
    std::string m_text;                // 'c' the chat text, 'k' the key, 'R' the reason
    int m_side = 0;                    // 'd', 'e', 't', 'u', 'y': 0 or 1
    std::uint32_t m_playerId = 0;      // 'd', 'e', 'j', 't', 'u'
    std::string m_name;                // 'd', 'e', 'u'
    int m_position = 0;                // 'y': 1-based, 0 the last
    std::vector<std::string> m_paths;  // 't': the organisations' paths as sent
    MessageLetter m_refused = MessageLetter::kNone;  // 'R': the letter of the refused message
};

// Parses a whole message, letter first, into `record`. False for any other letter and for fields
// that are missing, malformed or out of range (a side other than 0 or 1, a negative position,
// a "t" that holds fewer paths than its count); `record` is then unspecified.
bool ParseAdminMessage(std::string_view message, CAdminMessage& record);
