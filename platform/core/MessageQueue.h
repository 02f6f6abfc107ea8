// MessageQueue: the user-interface thread's first-in first-out queue of messages and input.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/core/Event.h"

namespace platform {

// One queued item: a message for a window, or input still to be routed.
struct QueuedItem {
    bool isInput = false;
    WindowHandle target;
    Message message;
    InputEvent input;
};

// Any thread may post; only the user-interface thread takes. Items leave in the order they
// were posted, so the messages of one posting thread keep their order.
class MessageQueue {
public:
    // `wake` is called (outside the lock) after every post, to end a wait of the taker.
    explicit MessageQueue(std::function<void()> wake = {}) : m_wake(std::move(wake)) {}

    void Post(const QueuedItem& item);
    // The oldest item, or none.
    std::optional<QueuedItem> Take();
    bool IsEmpty() const;

private:
    mutable std::mutex m_mutex;
    std::deque<QueuedItem> m_items;
    std::function<void()> m_wake;
};

}  // namespace platform
