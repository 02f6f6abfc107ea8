// AtomicFileWriter: a save that replaces its target only once the whole file is written.
#pragma once

#include <fstream>
#include <string>

namespace platform {

// Writes go to a new temporary file "<target>.<pid>.<n>.tmp" beside the target; Commit flushes
// it to the disk and renames it over the target after the write and the close succeeded, then
// flushes the folder. Until then, and whenever a step fails, the target stays as it was. A
// writer that is not committed removes its temporary file; a commit removes the temporaries of
// the target that no running writer holds (a save killed mid-write leaves one). The new file
// keeps the permissions of the one it replaces; a target that may not be written is not opened.
class AtomicFileWriter {
public:
    // Makes the temporary file; IsOpen answers false when it cannot be made.
    explicit AtomicFileWriter(std::string target, bool binary = false);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool IsOpen() const { return m_stream.is_open(); }
    // The stream on the temporary file.
    std::ofstream& GetStream() { return m_stream; }
    const std::string& GetTarget() const { return m_target; }

    // Closes the stream; false when the stream failed before or at the close (nothing renamed).
    bool Close();
    // After a successful Close: flushes the temporary file and renames it over the target; false
    // when either fails.
    [[nodiscard]] bool Commit();
    // Closes and removes the temporary file; the target stays.
    void Abandon();

private:
    std::string m_target;
    std::string m_temporary;
    std::ofstream m_stream;
    bool m_closed = false;
    bool m_closedGood = false;
};

}  // namespace platform
