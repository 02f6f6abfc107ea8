/*
 * Turns one text message into a CAdminMessage. The first character is the letter that decides
 * which fields follow and in what order; CMessageFields then reads them from left to right, and
 * the first field that does not fit ends the parse with false. The && chains therefore spell out
 * the message's layout and must keep their order. After a false the record may be partly filled,
 * so callers must not use it.
 */
#include "net/AdminMessage.h"

#include <algorithm>
#include <limits>

#include "engine/Text.h"
#include "net/MessageFields.h"

namespace {

// A name runs to the end of its line after one blank, and is cut to its limit.
bool ReadName(CMessageFields& fields, std::string& name) {
    if (!fields.ReadBlank()) {
        return false;
    }
    // A name that is too long is shortened, not refused.
    name = std::string(fields.ReadToLineEnd().substr(0, CAdminMessage::kMaxName));
    return true;
}

bool ReadSide(CMessageFields& fields, int& side) {
    return fields.ReadInt(side, 0, 1);
}

// Count lines, each one path word.
bool ReadPaths(CMessageFields& fields, int count, std::vector<std::string>& paths) {
    // The count sizes nothing: a path joins the list once it was read.
    for (int i = 0; i < count; ++i) {
        // The line end is taken before each path, so the first path stands on the line after the
        // count and nothing needs to follow the last one.
        if (!fields.ReadLineEnd()) {
            return false;
        }
        const std::string_view line = fields.ReadToLineEnd();
        std::size_t end = line.size();
        // Trailing blanks are dropped, but a tab at the end stays and makes the path fail below.
        while (end > 0 && line[end - 1] == ' ') {
            --end;
        }
        const std::string_view path = line.substr(0, end);
        if (path.empty() || path.size() > CText::kMaxWordLength ||
            path.find_first_of(" \t") != std::string_view::npos) {
            return false;
        }
        paths.emplace_back(path);
    }
    return true;
}

}  // namespace

bool ParseAdminMessage(std::string_view message, CAdminMessage& record) {
    if (message.empty()) {
        // Guards the reading of the letter and substr(1), which both need a first character; the
        // record is left as it was.
        return false;
    }
    // Clears what an earlier message left, since each letter fills only some of the fields.
    record = CAdminMessage();
    record.m_letter = LetterOf(message);
    CMessageFields fields(message.substr(1));
    switch (record.m_letter) {
        case MessageLetter::kTimer:
            return fields.ReadInt(record.m_minutes) && fields.AtEnd();
        case MessageLetter::kChat:
            if (!fields.ReadFlag(record.m_sideOnly) || !fields.ReadFlag(record.m_sameSide)) {
                return false;
            }
            // Chat takes all that remains, line ends included, and is cut to the limit without
            // failing.
            record.m_text = std::string(fields.ReadRest().substr(0, CAdminMessage::kMaxChat));
            return true;
        case MessageLetter::kSideAssignment:
        case MessageLetter::kSideChange:
            // The side comes before the player here, but after the player in a join.
            return ReadSide(fields, record.m_side) && fields.ReadId(record.m_playerId) &&
                   ReadName(fields, record.m_name);
        case MessageLetter::kJoin:
            return fields.ReadId(record.m_playerId) && ReadSide(fields, record.m_side) &&
                   ReadName(fields, record.m_name);
        case MessageLetter::kReady:
            return fields.ReadId(record.m_playerId) && fields.AtEnd();
        case MessageLetter::kEncryptionKey:
            // Unlike chat, this text is kept at full length.
            record.m_text = std::string(fields.ReadRest());
            return true;
        case MessageLetter::kSwapSides:
        case MessageLetter::kTimerWarning:
            return fields.AtEnd();
        case MessageLetter::kAssignments: {
            int count = 0;
            // A count larger than the paths present fails in ReadPaths, and a smaller one leaves
            // text over and fails at AtEnd.
            return ReadSide(fields, record.m_side) && fields.ReadId(record.m_playerId) &&
                   fields.ReadInt(count, 0, std::numeric_limits<int>::max()) &&
                   ReadPaths(fields, count, record.m_paths) && fields.AtEnd();
        }
        case MessageLetter::kRefusal: {
            // A printable letter, a blank, and the reason to the end of its line.
            const std::string_view rest = message.substr(1);
            // The size test must come first, as the others read two characters; a reason of no
            // length passes.
            if (rest.size() < 2 || rest[0] < ' ' || rest[0] > '~' || rest[1] != ' ') {
                return false;
            }
            record.m_refused = static_cast<MessageLetter>(rest[0]);
            const std::string_view why = rest.substr(2);
            // Without a line end, find answers npos, the largest value, so min picks the chat
            // limit; substr stops at the end of a shorter reason.
            record.m_text =
                std::string(why.substr(0, std::min(why.find('\n'), CAdminMessage::kMaxChat)));
            return true;
        }
        case MessageLetter::kPromotion:
            return fields.ReadInt(record.m_position, 0, std::numeric_limits<int>::max()) &&
                   ReadSide(fields, record.m_side) && fields.AtEnd();
        default:
            return false;
    }
}
