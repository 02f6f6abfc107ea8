/*
 * Stands in for a display: injected events queue up until Poll hands them to a sink, and Wait uses
 * the program's idle time to run scripted steps. Wait tries a step first, then the real-time
 * block, then the automatic clock advance, and otherwise refuses. Wake shares only its flag with
 * the waiting thread, under m_wakeMutex; the event and step queues have no lock, so they belong to
 * the user-interface thread.
 */
#include "platform/backend/HeadlessBackend.h"

#include <chrono>
#include <thread>

#include "platform/draw/Surface.h"
#include "platform/draw/TextEncoding.h"

namespace platform {

HeadlessBackend::HeadlessBackend(Size screen) : m_screen(screen) {}

bool HeadlessBackend::Start(std::string* error) {
    if (m_screen.width < 1 || m_screen.height < 1 || m_screen.width > Surface::kMaxSide ||
        m_screen.height > Surface::kMaxSide) {
        if (error != nullptr) {
            *error = "Unusable screen size";
        }
        return false;
    }
    return true;
}

void HeadlessBackend::ResizeScreen(Size size, bool maximized) {
    // Only the change from unmaximised to maximised saves the old size, and it must happen before
    // m_screen is overwritten. From 800x600, maximising to 1024x768 and then resizing to 1280x1024
    // while maximised still keeps 800x600.
    if (maximized && !m_maximized) {
        m_restored = m_screen;
    } else if (!maximized) {
        m_restored = {};
    }
    m_maximized = maximized;
    m_screen = size;
    InputEvent e;
    e.kind = InputEvent::Kind::kScreenResized;
    e.size = size;
    Inject(e);
}

ScreenPlacement HeadlessBackend::GetScreenPlacement() const {
    if (!m_desktopWindow) {
        return {m_screen, false};
    }
    // While maximised, the placement carries the size to go back to, not the one on screen.
    return {m_maximized ? m_restored : m_screen, m_maximized};
}

void HeadlessBackend::RestoreScreenPlacement(const ScreenPlacement& placement) {
    // A placement with a side outside 1 to Surface::kMaxSide leaves the screen as it was. Unlike
    // ResizeScreen, an accepted one queues no resize event.
    if (!m_desktopWindow || placement.size.width < 1 || placement.size.height < 1 ||
        placement.size.width > Surface::kMaxSide || placement.size.height > Surface::kMaxSide) {
        return;
    }
    // No desktop of a known size to maximise to: the screen keeps the size, marked maximised.
    m_screen = placement.size;
    m_maximized = placement.maximized;
    m_restored = placement.maximized ? placement.size : Size{};
}

void HeadlessBackend::Inject(InputEvent event) {
    event.time = m_now;
    // The cursor moves at injection, not at delivery, so GetCursorPos can run ahead of events
    // still in the queue. Key and text events leave it where it is.
    if (event.kind == InputEvent::Kind::kMouseMove || event.kind == InputEvent::Kind::kMouseDown ||
        event.kind == InputEvent::Kind::kMouseUp || event.kind == InputEvent::Kind::kMouseWheel) {
        m_cursorPos = event.point;
    }
    m_input.push_back(event);
}

void HeadlessBackend::MouseMove(Point p, Modifiers modifiers) {
    InputEvent e;
    e.kind = InputEvent::Kind::kMouseMove;
    e.point = p;
    e.modifiers = modifiers;
    Inject(e);
}

void HeadlessBackend::MouseDown(Point p, MouseButton button, Modifiers modifiers) {
    InputEvent e;
    e.kind = InputEvent::Kind::kMouseDown;
    e.point = p;
    e.button = button;
    e.modifiers = modifiers;
    Inject(e);
}

void HeadlessBackend::MouseUp(Point p, MouseButton button, Modifiers modifiers) {
    InputEvent e;
    e.kind = InputEvent::Kind::kMouseUp;
    e.point = p;
    e.button = button;
    e.modifiers = modifiers;
    Inject(e);
}

void HeadlessBackend::Click(Point p, MouseButton button, Modifiers modifiers) {
    MouseMove(p, modifiers);
    MouseDown(p, button, modifiers);
    MouseUp(p, button, modifiers);
}

void HeadlessBackend::KeyDown(Key key, Modifiers modifiers, bool repeat) {
    InputEvent e;
    e.kind = InputEvent::Kind::kKeyDown;
    e.key = key;
    e.modifiers = modifiers;
    e.repeat = repeat;
    Inject(e);
}

void HeadlessBackend::KeyUp(Key key, Modifiers modifiers) {
    InputEvent e;
    e.kind = InputEvent::Kind::kKeyUp;
    e.key = key;
    e.modifiers = modifiers;
    Inject(e);
}

void HeadlessBackend::PressKey(Key key, Modifiers modifiers) {
    KeyDown(key, modifiers);
    KeyUp(key, modifiers);
}

void HeadlessBackend::Type(const std::string& text) {
    for (std::size_t pos = 0; pos < text.size();) {
        InputEvent e;
        e.kind = InputEvent::Kind::kText;
        // NextCodePoint moves pos past the bytes it read, which is what ends the loop.
        e.character = NextCodePoint(text, pos);
        Inject(e);
    }
}

void HeadlessBackend::TypeKeys(const std::string& text) {
    for (char c : text) {
        const Key key = c == ' ' ? Key::kSpace : KeyFromChar(c);
        // An 'A' gives its key down, the character and its key up, all marked with Shift; the
        // Shift key sends no events of its own.
        const Modifiers modifiers = c >= 'A' && c <= 'Z' ? Modifiers{kModShift} : Modifiers{0};
        if (key != Key::kNone) {
            KeyDown(key, modifiers);
        }
        InputEvent e;
        e.kind = InputEvent::Kind::kText;
        // The cast keeps a byte above 127 from turning negative where char is signed.
        e.character = static_cast<unsigned char>(c);
        e.modifiers = modifiers;
        Inject(e);
        if (key != Key::kNone) {
            KeyUp(key, modifiers);
        }
    }
}

void HeadlessBackend::Delay(std::uint32_t ms) {
    if (m_realTime) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    m_now += ms;
}

std::uint64_t HeadlessBackend::Now() {
    if (!m_realTime) {
        return m_now;
    }
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void HeadlessBackend::Wake() {
    {
        // Setting the flag under the mutex keeps a wake from falling between a waiter's check of
        // the flag and its sleep, where the signal would be lost.
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_woken = true;
    }
    m_wakeSignal.notify_one();
}

void HeadlessBackend::Poll(InputSink& sink) {
    // Each event leaves the queue before the sink sees it, so one injected while the sink works is
    // still delivered in this loop.
    while (!m_input.empty()) {
        InputEvent e = m_input.front();
        m_input.pop_front();
        sink.PushInput(e);
    }
}

bool HeadlessBackend::Wait(std::uint64_t deadline, InputSink& sink) {
    if (!m_steps.empty()) {
        // The step is taken off the queue before it runs, so it can add further steps or enter a
        // nested wait without being run again.
        std::function<void()> step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
        Poll(sink);
        return true;
    }
    if (m_realTime) {
        std::unique_lock<std::mutex> lock(m_wakeMutex);
        if (deadline == kNoDeadline) {
            // The predicate lets a wake that came earlier end the wait at once, and sends the
            // thread back to sleep after a spurious wakeup.
            m_wakeSignal.wait(lock, [this] { return m_woken; });
        } else {
            // The deadline is on the steady clock's millisecond scale, as Now answers.
            auto until = std::chrono::steady_clock::time_point(std::chrono::milliseconds(deadline));
            m_wakeSignal.wait_until(lock, until, [this] { return m_woken; });
        }
        // The wake is used up here, so the next wait blocks again. The lock is released before
        // Poll so that a sink calling Wake does not lock the mutex twice.
        m_woken = false;
        lock.unlock();
        Poll(sink);
        return true;
    }
    if (m_autoAdvance && deadline != kNoDeadline) {
        // The clock does not go backwards: at 500, a deadline of 700 moves it to 700, while one of
        // 400 leaves it at 500.
        if (deadline > m_now) {
            m_now = deadline;
        }
        return true;
    }
    return false;
}

void HeadlessBackend::Present(const Surface& screen, const Rect& dirty) {
    (void)dirty;
    // Only the address is kept, so the surface must outlive later captures, and a capture copies
    // what the surface holds at that moment.
    m_lastScreen = &screen;
}

bool HeadlessBackend::CaptureScreen(Surface& out) {
    if (m_lastScreen == nullptr) {
        return false;
    }
    out = *m_lastScreen;
    return true;
}

}  // namespace platform
