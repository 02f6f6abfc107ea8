#include "platform/backend/TerminationSignals.h"

#include <pthread.h>

#include <cstdlib>

#include "platform/core/Application.h"

namespace platform {

TerminationSignals::TerminationSignals(Application& app) {
    sigemptyset(&m_signals);
    sigaddset(&m_signals, SIGTERM);
    sigaddset(&m_signals, SIGINT);
    sigaddset(&m_signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &m_signals, &m_previous);
    m_watcher = std::thread([this, &app] { Watch(app); });
}

TerminationSignals::~TerminationSignals() {
    m_stopping.store(true);
    // Blocked everywhere, the signal can only be taken by the watcher's wait.
    pthread_kill(m_watcher.native_handle(), SIGHUP);
    m_watcher.join();
    pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

void TerminationSignals::Watch(Application& app) {
    bool requested = false;
    for (;;) {
        int signal = 0;
        if (sigwait(&m_signals, &signal) != 0) {
            continue;
        }
        if (m_stopping.load()) {
            return;
        }
        // A program that did not end at the first request is not asked again.
        if (requested) {
            std::_Exit(128 + signal);
        }
        requested = true;
        app.RequestTermination();
    }
}

}  // namespace platform
