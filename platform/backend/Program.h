// Program start: the backend chosen for this run and the program's whole life cycle.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Application.h"
#include "platform/core/Backend.h"

namespace platform {

// The backend for this run: SDL2 unless SUITE_BACKEND says "headless" or SUITE_HEADLESS is
// "1" (SUITE_BACKEND "sdl" wins over SUITE_HEADLESS). SUITE_SCREEN_SIZE ("1280x1024") sets the
// screen's size, also over the one a program restores; the default is 1024 x 768. Headless,
// SUITE_REAL_TIME "1" runs on the steady clock and waits as on a display, so that the program lives
// until it is told to end; without it the program ends once no input can arrive.
std::unique_ptr<Backend> CreateBackend();

// Joins the arguments after the program's name with single blanks.
std::string JoinCommandLine(int argc, char** argv);

// The program file's name in `argv0` without its folder and extension ("./bin/vondra.exe"
// gives "vondra").
std::string ProgramNameOf(std::string_view argv0);

// What a program tells about itself on its command line, without opening a window.
struct ProgramInfo {
    std::string usage;    // for "--help", ending with a line end
    std::string version;  // for "--version", one line with its end
};

// When one of the arguments before the first that does not start with "-" (the switch groups,
// before any file name) is exactly "--help" or "--version", prints the usage or the version on
// `out` and answers the exit code (0, or 1 when it could not be written); none otherwise.
std::optional<int> AnswerInformationRequest(int argc, char** argv, const ProgramInfo& info,
                                            std::FILE* out);

// Starts the application on CreateBackend with its program name and command line, runs OnStart,
// the main loop and OnExit, and answers the exit code. A failed start is reported on the error
// stream and answers 1. SIGTERM, SIGINT and SIGHUP end the program meanwhile as a close without
// questions (TerminationSignals).
int RunProgram(Application& app, int argc, char** argv);
// The same, after answering "--help" and "--version" from `info` on the standard output: those
// end the program before the display is opened.
int RunProgram(Application& app, int argc, char** argv, const ProgramInfo& info);

}  // namespace platform
