// TimerTable: the window timers, each named by its window and id, fired without backlog.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Event.h"

namespace platform {

struct DueTimer {
    WindowHandle window;
    int id = 0;
};

class TimerTable {
public:
    // Starts (or restarts) the timer: it is first due `period` ms from `now`. Periods below
    // 1 ms count as 1 ms.
    void Set(WindowHandle window, int id, std::uint32_t period, std::uint64_t now);
    // Stops the timer; answers false when there was none.
    bool Kill(WindowHandle window, int id);
    // Stops every timer of the window.
    void KillAll(WindowHandle window);
    // The earliest due time, or none without timers.
    std::optional<std::uint64_t> NextDue() const;
    // The earliest timer due at `now`, which is next due one period after `now`: a timer that
    // could not fire for a while fires once, not once per missed period.
    std::optional<DueTimer> TakeDue(std::uint64_t now);
    bool Has(WindowHandle window, int id) const;

private:
    struct Entry {
        WindowHandle window;
        int id = 0;
        std::uint32_t period = 1;
        std::uint64_t due = 0;
        std::uint64_t order = 0;  // starting order, for timers due at the same time
    };
    std::vector<Entry> m_entries;
    std::uint64_t m_nextOrder = 0;
};

}  // namespace platform
