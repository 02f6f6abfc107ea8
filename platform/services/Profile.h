// Profile: the settings file of one maker's program, with sections of integer and text keys.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The file is <dir>/<maker>/<application>.ini, dir being $SUITE_PROFILE_DIR, else
// $XDG_CONFIG_HOME, else ~/.config, looked up at each call. Reading never fails: a missing file,
// key or unreadable value gives the default. Every write locks the file against other writers
// (through "<application>.ini.lock" beside it, removed again when the write is done), reads it
// again, changes its one key and renames a new file into place, so programs sharing the file
// keep each other's keys; a failed write answers false and leaves the file as it was.
class Profile {
public:
    // The process's profile, named by the program at start.
    static Profile& Get();

    void SetKey(std::string maker) { m_maker = std::move(maker); }
    void SetApplication(std::string name) { m_application = std::move(name); }
    // The file's path; empty while a name is unset or no folder is known.
    std::string GetPath() const;

    // The key's value as a whole decimal integer in int's range, else `defaultValue`.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;
    bool WriteInt(std::string_view section, std::string_view key, int value);
    // False also for a text with a line end, which the file could not hold.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);

private:
    std::string m_maker;
    std::string m_application;
};

}  // namespace platform
