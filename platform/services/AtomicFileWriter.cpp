#include "platform/services/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace platform {

namespace {

// A name beside the target that no other writer, in this process or another, uses at once.
std::string MakeTemporary(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = target + "." + std::to_string(::getpid()) + "." +
                           std::to_string(counter.fetch_add(1)) + ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return std::string();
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
        std::remove(m_temporary.c_str());
        m_temporary.clear();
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
    if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        return false;
    }
    m_temporary.clear();
    return true;
}

void AtomicFileWriter::Abandon() {
    if (m_stream.is_open()) {
        m_stream.close();
    }
    m_closed = true;
    if (!m_temporary.empty()) {
        std::remove(m_temporary.c_str());
        m_temporary.clear();
    }
}

}  // namespace platform
