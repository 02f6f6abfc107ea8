// What the File layer asks of a file before the battle on screen may be replaced by it: whether
// its text reads as a battle, and, when a read failed, why, in words a player can act on.
#pragma once

#include <iosfwd>
#include <string>

// The kinds of file the game reads a battle from.
enum class BattleFileKind {
    kScenario,   // "*.scn", a new battle
    kBattle,     // "*.btl", a saved battle
    kExchange,   // "*.bte" and "*.btt", the e-mail and hot-seat battle files
    kEncrypted,  // "*.btx", the network host's saved battle
};

// Everything left in the stream; false when reading failed on the way (a folder opened as a
// file, a disk error), with what was read kept.
bool ReadWholeStream(std::istream& in, std::string& text);

// Whether the text reads as a battle (a scenario when `newScenario`), tried on a battle of its own
// whose data files come from `dataFolder`; the battle on screen is left alone.
bool ReadsAsBattle(const std::string& text, const std::string& dataFolder, bool newScenario);

// The reason a read of `path` as a `kind` failed, looked for in the file as it is now: "no such
// file", "no permission to read it", "is a folder", "is empty", "is not a scenario", a key that
// does not open it where the format tells that apart, else "is damaged or incomplete". The
// exchange and encrypted files are checked with the profile's e-mail header key and `sessionKey`.
std::string DescribeUnreadableFile(const std::string& path, BattleFileKind kind,
                                   const std::string& dataFolder,
                                   const std::string& sessionKey = {});

// Whether the two names are one file: the same file on disk, or, where either is missing, the
// same path once made absolute and normal.
bool IsSameFile(const std::string& first, const std::string& second);

// "Cannot read <path>: <reason>", the line the status bar and the log show.
std::string UnreadableFileLine(const std::string& path, const std::string& reason);
