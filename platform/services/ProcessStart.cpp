#include "platform/services/ProcessStart.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// Reads until the end of the pipe; true when the program's side wrote nothing, which means
// the exec succeeded and closed the pipe.
bool ExecSucceeded(int readEnd) {
    char failure = 0;
    for (;;) {
        const ssize_t got = read(readEnd, &failure, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return got == 0;
    }
}

}  // namespace

bool StartProgram(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0].empty()) {
        return false;
    }
    // Everything the children use is made before forking: between fork and exec only
    // async-signal-safe calls are allowed, as other threads may hold locks.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return false;
    }
    // The middle process ends at once, so the program is adopted by init and never becomes a
    // zombie of ours; the pipe tells us whether its exec worked.
    const pid_t middle = fork();
    if (middle < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return false;
    }
    if (middle == 0) {
        close(pipeEnds[0]);
        const pid_t program = fork();
        if (program == 0) {
            execv(argv[0], argv.data());
            const char failed = 1;
            (void)!write(pipeEnds[1], &failed, 1);
            _exit(127);
        }
        if (program < 0) {
            const char failed = 1;
            (void)!write(pipeEnds[1], &failed, 1);
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    const bool started = ExecSucceeded(pipeEnds[0]);
    close(pipeEnds[0]);
    return started;
}

}  // namespace platform
