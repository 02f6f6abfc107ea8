/*
 * Guards one deque with a mutex, adding at the back and taking from the front without waiting.
 */
#include "platform/core/MessageQueue.h"

namespace platform {

void MessageQueue::Post(const QueuedItem& item) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_items.push_back(item);
    }
    // Called after unlocking, so the callback may use the queue without deadlock.
    if (m_wake) {
        m_wake();
    }
}

std::optional<QueuedItem> MessageQueue::Take() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_items.empty()) {
        return std::nullopt;
    }
    QueuedItem item = m_items.front();
    m_items.pop_front();
    return item;
}

bool MessageQueue::IsEmpty() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_items.empty();
}

}  // namespace platform
