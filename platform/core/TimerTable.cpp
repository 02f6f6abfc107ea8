/*
 * Keeps periodic timers in a flat list that is searched linearly by window and id. A caller passes
 * the current time in, asks NextDue how long it may wait, and calls TakeDue repeatedly; each call
 * hands out one timer and reschedules it.
 */
#include "platform/core/TimerTable.h"

#include <algorithm>

namespace platform {

void TimerTable::Set(WindowHandle window, int id, std::uint32_t period, std::uint64_t now) {
    period = std::max<std::uint32_t>(period, 1);
    for (Entry& e : m_entries) {
        if (e.window == window && e.id == id) {
            // A restart keeps the entry's order, so the timer holds its place among timers due at
            // the same time.
            e.period = period;
            e.due = now + period;
            return;
        }
    }
    m_entries.push_back({window, id, period, now + period, m_nextOrder++});
}

bool TimerTable::Kill(WindowHandle window, int id) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& e) { return e.window == window && e.id == id; });
    if (it == m_entries.end()) {
        return false;
    }
    m_entries.erase(it);
    return true;
}

void TimerTable::KillAll(WindowHandle window) {
    std::erase_if(m_entries, [&](const Entry& e) { return e.window == window; });
}

std::optional<std::uint64_t> TimerTable::NextDue() const {
    std::optional<std::uint64_t> next;
    for (const Entry& e : m_entries) {
        if (!next || e.due < *next) {
            next = e.due;
        }
    }
    return next;
}

std::optional<DueTimer> TimerTable::TakeDue(std::uint64_t now) {
    Entry* best = nullptr;
    for (Entry& e : m_entries) {
        if (e.due <= now && (best == nullptr || e.due < best->due ||
                             (e.due == best->due && e.order < best->order))) {
            best = &e;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    // Counted from `now`, not from the old due time: due 100, period 10, taken at 135 gives 145.
    // As periods are at least 1, repeated calls with the same `now` run out of due timers.
    best->due = now + best->period;
    return DueTimer{best->window, best->id};
}

bool TimerTable::Has(WindowHandle window, int id) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.window == window && e.id == id; });
}

}  // namespace platform
