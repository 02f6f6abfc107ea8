// TerminationSignals: SIGTERM, SIGINT and SIGHUP end the program as a close without questions.
#pragma once

#include <signal.h>

#include <atomic>
#include <thread>

namespace platform {

class Application;

// While it lives, the three signals are blocked in the thread that made it and in every thread
// started afterwards, and a watcher thread of its own turns the first of them into
// Application::RequestTermination; a second one ends the process at once (exit code 128 plus
// the signal's number). Make it on the main thread before any other thread starts, so that no
// thread (the display library's, the sound worker, the network receiver) takes a signal in its
// place. The destructor stops the watcher and restores the thread's signal mask.
class TerminationSignals {
public:
    explicit TerminationSignals(Application& app);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void Watch(Application& app);

    sigset_t m_signals;
    sigset_t m_previous;
    std::atomic<bool> m_stopping{false};
    std::thread m_watcher;
};

}  // namespace platform
