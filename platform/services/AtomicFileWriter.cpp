#include "platform/services/AtomicFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>
#include <string_view>

namespace platform {

namespace {

// The temporary files that writers of this process hold open now.
std::mutex g_liveLock;
std::set<std::string> g_live;

void SetLive(const std::string& name, bool live) {
    std::lock_guard<std::mutex> guard(g_liveLock);
    if (live) {
        g_live.insert(name);
    } else {
        g_live.erase(name);
    }
}

bool IsLive(const std::string& name) {
    std::lock_guard<std::mutex> guard(g_liveLock);
    return g_live.contains(name);
}

// A name beside the target that no other writer, in this process or another, uses at once.
std::string MakeTemporary(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = target + "." + std::to_string(::getpid()) + "." +
                           std::to_string(counter.fetch_add(1)) + ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            SetLive(name, true);
            return name;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return std::string();
}

void RemoveTemporary(std::string& name) {
    if (!name.empty()) {
        std::remove(name.c_str());
        SetLive(name, false);
        name.clear();
    }
}

// Digits only, at least one, as a process id fits them.
bool ReadNumber(std::string_view text, long long& value) {
    if (text.empty() || text.size() > 18) {
        return false;
    }
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return true;
}

// The process id of a temporary file of `base` named "<base>.<pid>.<n>.tmp"; -1 for another name.
long long TemporaryOwner(std::string_view name, std::string_view base) {
    constexpr std::string_view kEnd = ".tmp";
    if (name.size() <= base.size() + 1 + kEnd.size() || !name.starts_with(base) ||
        name[base.size()] != '.' || !name.ends_with(kEnd)) {
        return -1;
    }
    const std::string_view middle =
        name.substr(base.size() + 1, name.size() - base.size() - 1 - kEnd.size());
    const std::size_t dot = middle.find('.');
    long long pid = 0;
    long long number = 0;
    if (dot == std::string_view::npos || !ReadNumber(middle.substr(0, dot), pid) ||
        !ReadNumber(middle.substr(dot + 1), number) || pid <= 0) {
        return -1;
    }
    return pid;
}

// Removes the temporary files of the target that no running writer holds: those of processes
// that have ended (a save killed mid-write), and this process's own that none of its writers
// holds (left by an earlier process that had the same id).
void RemoveStaleTemporaries(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const long long self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const long long pid = TemporaryOwner(name, base);
        if (pid < 0) {
            continue;
        }
        const std::string path = slash == std::string::npos ? name : folder + name;
        const bool stale =
            pid == self ? !IsLive(path) : ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        if (stale) {
            std::remove(path.c_str());
        }
    }
    ::closedir(dir);
}

// Flushes what the system holds of a file or folder to the disk.
bool SyncToDisk(const std::string& path, bool folder) {
    const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string target, bool binary) : m_target(std::move(target)) {
    if (m_target.empty()) {
        return;
    }
    // An existing target that may not be written stays as it is, as a direct write would fail.
    struct stat existing {};
    const bool exists = ::stat(m_target.c_str(), &existing) == 0;
    if (exists && ::access(m_target.c_str(), W_OK) != 0) {
        return;
    }
    m_temporary = MakeTemporary(m_target);
    if (m_temporary.empty()) {
        return;
    }
    std::ios::openmode mode = std::ios::out | std::ios::trunc;
    if (binary) {
        mode |= std::ios::binary;
    }
    // The new file keeps the permissions of the one it replaces.
    if (exists && S_ISREG(existing.st_mode)) {
        ::chmod(m_temporary.c_str(), existing.st_mode & 07777);
    }
    m_stream.open(m_temporary, mode);
    if (!m_stream.is_open()) {
        RemoveTemporary(m_temporary);
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    Abandon();
}

bool AtomicFileWriter::Close() {
    if (!m_closed) {
        m_closed = true;
        if (!m_stream.is_open()) {
            return m_closedGood = false;
        }
        const bool good = !m_stream.fail();
        m_stream.close();
        m_closedGood = good && !m_stream.fail();
    }
    return m_closedGood;
}

bool AtomicFileWriter::Commit() {
    if (m_temporary.empty() || !Close()) {
        return false;
    }
    // The new file is on the disk before its name replaces the old one's, and the folder after
    // it, so that a power cut leaves one whole version under the target's name.
    if (!SyncToDisk(m_temporary, false) ||
        std::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        return false;
    }
    SetLive(m_temporary, false);
    m_temporary.clear();
    const std::size_t slash = m_target.rfind('/');
    // Some file systems cannot flush a folder; the file itself is already safe there.
    SyncToDisk(slash == std::string::npos ? "." : m_target.substr(0, slash + 1), true);
    RemoveStaleTemporaries(m_target);
    return true;
}

void AtomicFileWriter::Abandon() {
    if (m_stream.is_open()) {
        m_stream.close();
    }
    m_closed = true;
    RemoveTemporary(m_temporary);
}

}  // namespace platform
