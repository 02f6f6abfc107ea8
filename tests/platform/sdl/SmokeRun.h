// What the programs' real-window runs share: a game folder of their own made from the generated
// one, a conductor that steps through the run on its timer and keeps the pictures, and the run
// to its end with its verdict.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Window.h"
#include "platform/ui/UiHooks.h"
#include "tests/platform/sdl/WindowShot.h"

namespace smoke {

// What a run's game folder takes from the generated one.
struct GameFolder {
    // The generated folder's files left out (the other programs, as a rule).
    std::vector<std::string> leftOut;
    // The subfolders copied; every one when empty.
    std::vector<std::string> subfolders;
    // An empty "vondra", by which the editors recognise the game.
    bool gameStandIn = false;
    // What must be there afterwards.
    std::vector<std::string> required;
};

// Makes `folder` afresh from `generated` as `what` says; false when a copy failed or something
// required is missing.
inline bool MakeGameFolder(const std::filesystem::path& generated,
                           const std::filesystem::path& folder, const GameFolder& what) {
    namespace fs = std::filesystem;
    const auto listed = [](const std::vector<std::string>& names, const fs::path& name) {
        return std::find(names.begin(), names.end(), name.string()) != names.end();
    };
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(generated, error)) {
        const fs::path name = entry.path().filename();
        if (entry.is_directory()) {
            if (what.subfolders.empty() || listed(what.subfolders, name)) {
                fs::copy(entry.path(), folder / name, fs::copy_options::recursive, error);
            }
        } else if (!listed(what.leftOut, name)) {
            fs::copy_file(entry.path(), folder / name, error);
        }
    }
    if (what.gameStandIn) {
        std::ofstream(folder / "vondra") << "";
    }
    if (error) {
        return false;
    }
    for (const std::string& name : what.required) {
        if (!fs::exists(folder / name)) {
            return false;
        }
    }
    return true;
}

// The run's game folder in the scratch folder, "<name>-<process id>".
inline std::filesystem::path RunFolder(const std::string& scratch, const std::string& name) {
    return std::filesystem::path(scratch) / (name + "-" + std::to_string(::getpid()));
}

// Steps through a run on its timer (number 1); every fault goes into `report`.
class Conductor : public platform::Window {
public:
    Conductor(platform::Application& app, std::string scratch)
        : m_app(app), m_scratch(std::move(scratch)) {}
    std::string report;
    int saved = 0;  // pictures written

protected:
    // Notes the fault and ends the run.
    void Fail(const std::string& why) {
        report += why + "\n";
        KillTimer(1);
        m_app.Quit(1);
    }
    // The window's picture into the scratch folder.
    void Shoot(const std::string& name) {
        if (SaveWindowPicture(m_app, m_scratch, name, report)) {
            ++saved;
        }
    }

private:
    platform::Application& m_app;
    std::string m_scratch;
};

// Runs the started program to its end: its start (a refusal is noted as "the <who> refused to
// start"), its event loop, then the conductor destroyed, the program's exit and the hooks
// removed. Answers the loop's exit code, 1 when it did not start.
inline int RunToEnd(platform::Application& app, Conductor& conductor, const std::string& who) {
    int code = 1;
    if (app.OnStart()) {
        code = app.Run();
    } else {
        conductor.report += "the " + who + " refused to start\n";
    }
    conductor.Destroy();
    app.OnExit();
    platform::GetUiHooks() = platform::UiHooks{};
    return code;
}

// Back in `home` with the game folder removed, the verdict: 1 with the report printed unless it
// is empty and `pictures` were saved; otherwise `done` is printed and `code` answered.
inline int Verdict(const Conductor& conductor, int pictures, const std::filesystem::path& home,
                   const std::filesystem::path& folder, const std::string& done, int code) {
    std::filesystem::current_path(home);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!conductor.report.empty() || conductor.saved != pictures) {
        std::fprintf(stderr, "%s", conductor.report.c_str());
        return 1;
    }
    std::printf("%s\n", done.c_str());
    return code;
}

}  // namespace smoke
