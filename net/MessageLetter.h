// MessageLetter: the letter that opens every one-letter message, shared by the builder, the
// appliers and the frames' dispatch, so that no message is named by a bare character.
#pragma once

#include <string>
#include <string_view>

enum class MessageLetter : char {
    kNone = '\0',  // an empty message names nothing
    // The battle letters: what changed in the sender's battle.
    kMeleeHex = 'a',        // a melee was fought at a hex
    kObjectiveValue = 'b',  // an exit objective's value
    kFireResult = 'f',      // a unit fired
    kHexChange = 'g',       // a hex without its seen values
    kHexStack = 'h',        // a hex with its seen values
    kArrival = 'i',         // a scheduled reinforcement group arrived
    kLossRecords = 'l',     // the loss list
    kStackChange = 'o',     // a hex whose stack changed, spotted afresh
    kPhaseAdvance = 'p',    // the phase ended
    kPlacement = 'r',       // an arrived group was placed
    kFullState = 's',       // the whole battle
    kBattleTotals = 'v',    // ammunition and losses
    kRelease = 'w',         // a release came due
    kMove = 'x',            // a stack moved between two hexes
    kReport = 'B',          // a report at a hex
    kRemoteReport = 'm',    // a report without a hex
    kSideReport = 'n',      // the phase's command report for one side
    // The session letters: players, sides, keys, chat and the turn timer.
    kTimer = 'A',           // the host set the turn timer
    kChat = 'c',            // a chat line
    kSideAssignment = 'd',  // the host tells a player's side
    kJoin = 'e',            // a caller joined from the menu
    kReady = 'j',           // a player who is not his side's commander is done
    kEncryptionKey = 'k',   // the session's key for encrypted battle files
    kSwapSides = 'q',       // the local side changed
    kAssignments = 't',     // the organisations a player commands
    kSideChange = 'u',      // a player moved to the other side
    kPromotion = 'y',       // a player became his side's commander
    kTimerWarning = 'z',    // the turn timer ran out once
    kRefusal = 'R',         // the host refused a message of the receiver's, and why
};

// The letter as the message's first character.
constexpr char ToChar(MessageLetter letter) {
    return static_cast<char>(letter);
}

// The letter a message opens with; kNone for an empty message.
constexpr MessageLetter LetterOf(std::string_view message) {
    return message.empty() ? MessageLetter::kNone : static_cast<MessageLetter>(message.front());
}

// A message of the letter alone, to which the fields are appended.
inline std::string MessageText(MessageLetter letter) {
    return std::string(1, ToChar(letter));
}
