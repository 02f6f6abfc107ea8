#include "platform/services/Profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/services/AtomicFileWriter.h"
#include "platform/services/ProfileDocument.h"

namespace platform {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string ConfigFolder() {
    std::string dir = Variable("SUITE_PROFILE_DIR");
    if (dir.empty()) {
        dir = Variable("XDG_CONFIG_HOME");
    }
    if (dir.empty()) {
        const std::string home = Variable("HOME");
        if (!home.empty()) {
            dir = home + "/.config";
        }
    }
    return dir;
}

// The file's text, or empty when it is missing, unreadable or too large to be a profile.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0 || size > static_cast<std::streamoff>(ProfileDocument::kMaxText)) {
        return std::string();
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    in.read(text.data(), size);
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// Holds an exclusive advisory lock on a file beside the profile for as long as it lives, and
// removes that file when it lets go, so that none is left in the configuration folder. The
// profile itself cannot carry the lock: each write replaces it with a new file. A writer that
// waited for the lock may find the file already removed by the one before it; its lock then
// guards nothing, so it opens the path again until the file it holds is the one there.
class WriteLock {
public:
    explicit WriteLock(const std::string& path) : m_path(path) {
        for (int attempt = 0; attempt < kAttempts && m_fd < 0; ++attempt) {
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd < 0) {
                return;
            }
            if (::flock(fd, LOCK_EX) != 0) {
                ::close(fd);
                return;
            }
            struct stat held {};
            struct stat named {};
            if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                m_fd = fd;
            } else {
                ::close(fd);
            }
        }
    }
    ~WriteLock() {
        if (m_fd >= 0) {
            // Removed while still held: a writer waiting on this file finds it gone and tries
            // again on a new one.
            ::unlink(m_path.c_str());
            ::flock(m_fd, LOCK_UN);
            ::close(m_fd);
        }
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    bool IsHeld() const { return m_fd >= 0; }

private:
    // Each failed attempt means another writer finished meanwhile; many in a row mean the
    // folder is not behaving as a local one does.
    static constexpr int kAttempts = 100;
    std::string m_path;
    int m_fd = -1;
};

std::optional<std::string> FindValue(const std::string& path, std::string_view section,
                                     std::string_view key) {
    if (path.empty()) {
        return std::nullopt;
    }
    return ProfileDocument(ReadText(path)).Find(section, key);
}

}  // namespace

Profile& Profile::Get() {
    static Profile profile;
    return profile;
}

std::string Profile::GetPath() const {
    const std::string dir = ConfigFolder();
    if (dir.empty() || m_maker.empty() || m_application.empty()) {
        return std::string();
    }
    return dir + "/" + m_maker + "/" + m_application + ".ini";
}

int Profile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
    const std::optional<std::string> value = FindValue(GetPath(), section, key);
    if (!value) {
        return defaultValue;
    }
    return ParseProfileInt(*value).value_or(defaultValue);
}

std::string Profile::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const {
    return FindValue(GetPath(), section, key).value_or(std::string(defaultValue));
}

bool Profile::WriteInt(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool Profile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string path = GetPath();
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error) {
        return false;
    }
    WriteLock lock(path + ".lock");
    if (!lock.IsHeld()) {
        return false;
    }
    ProfileDocument document(ReadText(path));
    if (!document.Set(section, key, value)) {
        return false;
    }
    AtomicFileWriter writer(path);
    if (!writer.IsOpen()) {
        return false;
    }
    writer.GetStream() << document.ToText();
    return writer.Commit();
}

}  // namespace platform
