// A profile in a scratch folder of its own, so that no test reads or writes a real one.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/services/Profile.h"
#include "tests/engine/ScratchFolder.h"

// Points SUITE_PROFILE_DIR at an emptied folder for the object's lifetime, so a test can seed the
// profile file, change it through Get and compare the raw text afterwards.
class ScratchProfile {
public:
    ScratchProfile() {
        m_dir = fixture::ScratchFolder("game-profile");
        std::filesystem::remove_all(m_dir);
        const char* old = std::getenv("SUITE_PROFILE_DIR");
        // Copied into a string because the setenv below may invalidate the pointer that getenv
        // returned.
        m_old = old != nullptr ? old : "";
        ::setenv("SUITE_PROFILE_DIR", m_dir.c_str(), 1);
        m_profile.SetKey("Ostrevane");
        m_profile.SetApplication("vondra");
    }
    ~ScratchProfile() {
        std::filesystem::remove_all(m_dir);
        ::setenv("SUITE_PROFILE_DIR", m_old.c_str(), 1);
    }

    platform::Profile& Get() { return m_profile; }
    void Seed(const std::string& text) {
        // An ofstream creates a missing file but not a missing folder, so this comes first.
        std::filesystem::create_directories(m_dir / "Ostrevane");
        std::ofstream(m_profile.GetPath(), std::ios::binary) << text;
    }
    std::string Text() const {
        std::ifstream in(m_profile.GetPath(), std::ios::binary);
        std::stringstream s;
        // A missing or empty file inserts nothing here, so the result is an empty string.
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path m_dir;
    std::string m_old;
    platform::Profile m_profile;
};
