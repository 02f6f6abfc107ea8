// What the fuzz targets share: the demo module's folder, a scratch folder for the files a
// target writes, little-endian fields read from the front of the input, and a session that lives
// for the whole run.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

// The demo module's data folder in the source tree, wherever the target runs from.
inline const std::string& DemoDataFolder() {
    static const std::string folder = std::string(SUITE_SOURCE_DIR) + "/data";
    return folder;
}

// The folder the target writes its files into: its own, below the build tree's scratch folder
// (never the system's temporary folder, so that a run that crashes leaves nothing there), made
// on the first call and removed with what it holds when the run ends.
inline const std::filesystem::path& FuzzScratchFolder() {
    struct Folder {
        std::filesystem::path path;
        Folder()
            : path(std::filesystem::path(SUITE_FUZZ_SCRATCH_DIR) / std::to_string(::getpid())) {
            std::error_code error;
            std::filesystem::remove_all(path, error);
            std::filesystem::create_directories(path, error);
        }
        ~Folder() {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
    };
    static const Folder folder;
    return folder.path;
}

// The target's session, made on the first input and never destroyed, so that nothing it holds
// is torn down while the fuzzer still runs.
template <class Session>
Session& TheSession() {
    static Session* session = new Session();
    return *session;
}

// Little-endian fields from the front of the input; zero once it runs out.
class FuzzFields {
public:
    FuzzFields(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool AtEnd() const { return m_pos >= m_size; }
    // An unsigned value of `bytes` bytes.
    std::uint32_t Take(int bytes) {
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            v |= static_cast<std::uint32_t>(m_pos < m_size ? m_data[m_pos] : 0) << (8 * i);
            ++m_pos;
        }
        return v;
    }
    // A signed value of 2 or 4 bytes.
    int Signed(int bytes) {
        const std::uint32_t v = Take(bytes);
        return bytes == 4 ? static_cast<int>(v) : static_cast<std::int16_t>(v);
    }
    // A value of 2 bytes, or of 4 when the flag byte before it is odd (ends of int included).
    int Number() { return Signed((Take(1) & 1) != 0 ? 4 : 2); }
    // Up to 23 bytes of text, its length first.
    std::string Text() {
        std::string s;
        for (std::uint32_t n = Take(1) % 24; n > 0 && !AtEnd(); --n) {
            s.push_back(static_cast<char>(Take(1)));
        }
        return s;
    }
    // What the fields have not taken yet.
    const std::uint8_t* Rest() const { return m_pos < m_size ? m_data + m_pos : m_data; }
    std::size_t RestSize() const { return m_pos < m_size ? m_size - m_pos : 0; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};
