/*
 * Tests whether battle text can be read and puts a failed read into words for the player.
 * DescribeUnreadableFile loads the file afresh, rules out disk trouble and blank content, then
 * passes the text to the check for its kind. Those checks go from the outer form inwards, so each
 * later answer relies on the earlier ones having been ruled out. Trial reads go into a scratch
 * battle, which keeps the one in play untouched.
 */
#include "game/frame/BattleFileCheck.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <istream>
#include <locale>
#include <memory>
#include <sstream>
#include <string_view>
#include <system_error>

#include "ai/Battle.h"
#include "engine/Text.h"
#include "game/app/GameOptions.h"
#include "net/EncryptedBattleFile.h"
#include "net/PbemFile.h"
#include "platform/services/Profile.h"

namespace {

// The whole file, or why it cannot be had; `reason` stays empty when it was read.
std::string ReadWholeFile(const std::string& path, std::string& reason) {
    // With an error code, a path that cannot be examined gives a status to test instead of an
    // exception.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        reason = "no such file";
        return {};
    }
    // Asked before opening, because on some systems a folder opens like a file and fails only when
    // read.
    if (std::filesystem::is_directory(status)) {
        reason = "is a folder";
        return {};
    }
    // Cleared so that the test for EACCES cannot see an error left by an earlier call.
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
        reason = errno == EACCES ? "no permission to read it" : "cannot be opened";
        return {};
    }
    std::string text;
    char buffer[8192];
    for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        text.append(buffer, got);
    }
    // fread returns 0 both at the end and on an error; only this tells them apart. The part
    // already read is still returned, but the reason makes the caller drop it.
    if (std::ferror(file.get()) != 0) {
        reason = "cannot be read from the disk";
    }
    return text;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

// A battle or scenario text begins with its version number alone on the first line.
bool BeginsWithVersion(std::string_view text) {
    // "  7\r\n" passes: the digit ends at index 3 and the next character that is not a blank is
    // the line feed. "7 Name" fails at the N, while a lone "7" passes. In blank text start and end
    // are both npos, so the digit loop reads nothing.
    const std::size_t start = text.find_first_not_of(" \t");
    std::size_t end = start;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        ++end;
    }
    if (start == std::string_view::npos || end == start) {
        return false;
    }
    const std::size_t rest = text.find_first_not_of(" \t\r", end);
    return rest == std::string_view::npos || text[rest] == '\n';
}

std::string DescribeTextBattle(const std::string& text, BattleFileKind kind,
                               const std::string& dataFolder) {
    if (!BeginsWithVersion(text)) {
        return kind == BattleFileKind::kScenario ? "is not a scenario" : "is not a saved battle";
    }
    // A scenario lacks what a saved battle adds after the scenario's part.
    if (kind == BattleFileKind::kBattle && ReadsAsBattle(text, dataFolder, true)) {
        return "is a scenario, not a saved battle: File > New starts it";
    }
    return "is damaged or incomplete";
}

std::string DescribeExchange(const std::string& text, const std::string& dataFolder) {
    std::istringstream in(text);
    CPbemFile file;
    switch (ReadPbemFile(in, file, CText(ReadPbemHeaderKey(platform::Profile::Get())))) {
        case PbemReadResult::kRead:
            break;
        case PbemReadResult::kNoHeader:
            return "is not an e-mail or hot-seat battle file";
        case PbemReadResult::kBadKey:
            return "was written under another e-mail header key";
        default:
            return "is damaged or incomplete";
    }
    // An intact exchange file can still carry a broken battle, so the text inside is tried before
    // the key is blamed.
    if (!ReadsAsBattle(file.m_battle, dataFolder, true)) {
        return "is damaged or incomplete";
    }
    // Everything of the file reads: what stopped it was the side's key.
    return "the key given is not the key of the side it is for";
}

std::string DescribeEncrypted(std::string text, const std::string& sessionKey) {
    std::string decoded;
    int side = 0;
    std::string_view battle;
    // Only success matters here; the decoded side and battle are dropped. If the key opens the
    // file, damage is the answer left.
    if (!DecodeEncryptedBattle(std::move(text), sessionKey, decoded, side, battle)) {
        return "does not open with this session's key";
    }
    return "is damaged or incomplete";
}

}  // namespace

bool ReadWholeStream(std::istream& in, std::string& text) {
    // The stream's own reads turn a failure of the file underneath into a bad stream.
    char buffer[8192];
    // The last short block makes read fail yet still has a count, hence the second test. For 10000
    // bytes the rounds bring 8192 and 1808, then 0 ends the loop. Text already in the string is
    // kept and added to.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // The end-of-file and fail bits are set by a normal finish, so only the bad bit counts as an
    // error.
    return !in.bad();
}

bool ReadsAsBattle(const std::string& text, const std::string& dataFolder, bool newScenario) {
    CBattle scratch;
    scratch.SetDataFolder(dataFolder);
    std::istringstream in(text);
    // Keeps number parsing independent of the program's global locale.
    in.imbue(std::locale::classic());
    return scratch.ReadBattle(in, newScenario);
}

std::string DescribeUnreadableFile(const std::string& path, BattleFileKind kind,
                                   const std::string& dataFolder, const std::string& sessionKey) {
    std::string reason;
    std::string text = ReadWholeFile(path, reason);
    if (!reason.empty()) {
        return reason;
    }
    // Comes before the checks by kind, which would otherwise call a blank file damaged or of the
    // wrong kind.
    if (IsBlank(text)) {
        return "is empty";
    }
    switch (kind) {
        case BattleFileKind::kExchange:
            return DescribeExchange(text, dataFolder);
        case BattleFileKind::kEncrypted:
            return DescribeEncrypted(std::move(text), sessionKey);
        default:
            return DescribeTextBattle(text, kind, dataFolder);
    }
}

std::string UnreadableFileLine(const std::string& path, const std::string& reason) {
    return "Cannot read " + path + ": " + reason;
}

bool IsSameFile(const std::string& first, const std::string& second) {
    // An empty name stands for no file, so two of them do not match either.
    if (first.empty() || second.empty()) {
        return false;
    }
    std::error_code error;
    // Finds one file behind different names, such as links. It answers false with an error when a
    // file is missing, and the paths are then compared instead.
    if (std::filesystem::equivalent(first, second, error)) {
        return true;
    }
    // Works on the text of the path alone: "a/../b.btl" and "b.btl" become equal even when neither
    // exists.
    const std::filesystem::path a = std::filesystem::absolute(first, error).lexically_normal();
    const std::filesystem::path b = std::filesystem::absolute(second, error).lexically_normal();
    return a == b;
}
