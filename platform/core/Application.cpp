/*
 * Runs the user interface on one thread by repeating a single step: poll the backend, dispatch one
 * queued item, due timer or paint, and with nothing left present the screen, do idle work and
 * wait. The main loop, the modal loops and ProcessPending share that step and differ in whether it
 * may wait and whether it counts as the main loop. Start has to succeed first, as it creates the
 * window manager and input router the step relies on. Handlers may destroy windows, so code that
 * continues after one finds its window again by handle.
 */
#include "platform/core/Application.h"

#include <algorithm>

#include "platform/core/Window.h"
#include "platform/draw/FontEngine.h"
#include "platform/draw/Surface.h"

namespace platform {

namespace {

Application* g_current = nullptr;

}  // namespace

Application::Application()
    : m_queue([this] {
          // Null before Start and once destruction has begun; an item posted then is queued
          // without waking anything.
          if (Backend* b = m_wakeTarget.load()) {
              b->Wake();
          }
      }) {
    // A second application made while the first lives does not replace it as the current one.
    if (g_current == nullptr) {
        g_current = this;
    }
}

Application::~Application() {
    if (m_windows) {
        // Children go with their top-level windows.
        while (!m_windows->GetTopLevels().empty()) {
            Window* w = m_windows->GetTopLevels().front();
            w->Destroy();
            // If Destroy left the same window in front, going on would loop forever. The old
            // pointer is only compared, not followed.
            if (!m_windows->GetTopLevels().empty() && m_windows->GetTopLevels().front() == w) {
                break;
            }
        }
    }
    m_wakeTarget.store(nullptr);
    if (g_current == this) {
        g_current = nullptr;
    }
}

bool Application::OnIdle(int count) {
    if (count == 0) {
        if (Window* main = GetMainWindow()) {
            main->OnIdleUpdate();
        }
    }
    return false;
}

Application* Application::Current() {
    return g_current;
}

// The backend stays in the local pointer until its own start has succeeded, so a failure leaves
// the application unstarted.
bool Application::Start(std::unique_ptr<Backend> backend, std::string* error) {
    if (m_backend || !backend) {
        if (error != nullptr) {
            *error = m_backend ? "The application has already started" : "No display backend";
        }
        return false;
    }
    if (!FontEngine::Start(error)) {
        return false;
    }
    if (!backend->Start(error)) {
        return false;
    }
    m_backend = std::move(backend);
    // The window manager needs the screen size, which is asked of the started backend.
    m_windows =
        std::make_unique<WindowManager>(m_backend->GetScreenSize(), [this] { FlushScreen(); });
    m_router = std::make_unique<InputRouter>(*this, *m_windows);
    m_wakeTarget.store(m_backend.get());
    // Applies a cursor that was set before the start, when there was no backend to receive it.
    m_backend->SetCursor(m_cursor);
    return true;
}

int Application::Run() {
    // A waiting step answers false only after Quit or when the backend reports that nothing more
    // can arrive; in the second case the exit code is still 0.
    while (!m_quit && Step(true, true)) {
    }
    return m_exitCode;
}

void Application::Quit(int code) {
    m_quit = true;
    m_exitCode = code;
    if (m_backend) {
        m_backend->Wake();
    }
}

void Application::RequestTermination() {
    // Stored before the wake, so that the loop finds the flag set when it comes out of its wait.
    m_terminationRequested.store(true);
    if (Backend* b = m_wakeTarget.load()) {
        b->Wake();
    }
}

void Application::CloseForTermination() {
    // Set before the close message: its handler may call ProcessPending, whose step would
    // otherwise enter this method again.
    m_terminationClosed = true;
    Window* main = GetMainWindow();
    if (main != nullptr) {
        // Taken first, because the window may be gone when the message returns.
        const WindowHandle handle = main->GetHandle();
        main->HandleMessage(Message{kMessageClose, 0, 0});
        // A close its handler refused (a save that failed) does not keep the program alive.
        if (Window* still = m_windows->Find(handle)) {
            still->Destroy();
        }
    }
    // If closing the window already called Quit, its exit code is kept. Without a main window this
    // call is what ends the loop.
    if (!m_quit) {
        Quit(0);
    }
}

void Application::ProcessPending() {
    if (!m_backend) {
        return;
    }
    // Inside a modal loop the step does not count as the main loop, so neither idle work nor the
    // closing for termination runs there. A handler that keeps posting keeps this loop going.
    while (Step(false, m_modal.empty())) {
    }
}

bool Application::Post(WindowHandle window, const Message& message) {
    if (!window) {
        return false;
    }
    QueuedItem item;
    item.target = window;
    item.message = message;
    m_queue.Post(item);
    return true;
}

std::int64_t Application::Send(WindowHandle window, const Message& message) {
    Window* w = m_windows ? m_windows->Find(window) : nullptr;
    return w != nullptr ? w->HandleMessage(message) : 0;
}

// The backend calls this from Poll or Wait. Input is only queued here, which keeps its order among
// posted messages.
void Application::PushInput(const InputEvent& event) {
    QueuedItem item;
    item.isInput = true;
    item.input = event;
    m_queue.Post(item);
}

bool Application::HasWork() {
    // Without timers the due time is the largest 64-bit value, so the comparison fails. A timer
    // due at 500 counts as work from a clock of 500 on, not at 480.
    return !m_queue.IsEmpty() || m_timers.NextDue().value_or(Backend::kNoDeadline) <= Now() ||
           m_windows->NextToPaint() != nullptr;
}

// Handles at most one thing per call, so a message posted by a handler goes ahead of waiting
// timers and paints.
bool Application::DispatchOne() {
    if (std::optional<QueuedItem> item = m_queue.Take()) {
        Dispatch(*item);
        m_idlePending = true;
        return true;
    }
    if (std::optional<DueTimer> due = m_timers.TakeDue(Now())) {
        if (Window* w = m_windows->Find(due->window)) {
            // This id is reserved for the input router; a window's OnTimer is not called for it.
            if (due->id == InputRouter::kRepeatTimer) {
                m_router->OnRepeatTimer(*w);
            } else {
                w->OnTimer(due->id);
            }
        }
        m_idlePending = true;
        return true;
    }
    if (Window* w = m_windows->NextToPaint()) {
        // A paint leaves m_idlePending alone; otherwise an idle hook that invalidates a window
        // would cause paint and idle rounds without end.
        m_windows->Paint(*w);
        return true;
    }
    return false;
}

void Application::Dispatch(const QueuedItem& item) {
    if (item.isInput) {
        // Updated before routing, so handlers see the keys as they were when the input was made,
        // not when it is dispatched.
        m_modifiers = item.input.modifiers;
        m_router->Route(item.input);
        return;
    }
    if (Window* w = m_windows->Find(item.target)) {
        w->HandleMessage(item.message);
    }
}

bool Application::Step(bool wait, bool mainLoop) {
    if (!m_terminating && m_terminationRequested.load()) {
        // Modal loops see the flag and end; the main loop closes once they have.
        m_terminating = true;
        // Returns before dispatching anything, so that a modal loop can check m_terminating and
        // end.
        return true;
    }
    if (m_terminating && mainLoop && !m_terminationClosed) {
        CloseForTermination();
        return true;
    }
    m_backend->Poll(*this);
    if (DispatchOne()) {
        return true;
    }
    // Shows finished drawing before idle work or a wait can hold it up.
    FlushScreen();
    if (mainLoop && m_idlePending) {
        m_idlePending = false;
        for (int count = 0; OnIdle(count) && !m_quit; ++count) {
            m_backend->Poll(*this);
            // New work ends the idle round but is left to the next step; paints requested by the
            // hook are found here too.
            if (HasWork()) {
                break;
            }
        }
        return true;
    }
    if (!wait || m_quit) {
        return false;
    }
    // Sleeps no longer than until the next timer is due.
    return m_backend->Wait(m_timers.NextDue().value_or(Backend::kNoDeadline), *this);
}

int Application::RunModalLoop(Window& window) {
    if (!window.IsCreated() || !m_backend) {
        return kModalAbandoned;
    }
    WindowHandle handle = window.GetHandle();
    // A child's parent is not treated as an owner and stays enabled.
    Window* owner = window.IsChild() ? nullptr : window.GetParent();
    WindowHandle ownerHandle = owner != nullptr ? owner->GetHandle() : WindowHandle{};
    bool disabledOwner = false;
    // Only an owner that was enabled is disabled and later restored, so an inner loop does not
    // re-enable a window that an outer one disabled.
    if (owner != nullptr && owner->IsEnabled()) {
        owner->Enable(false);
        disabledOwner = true;
    }
    // Input must be able to reach the new modal window: a capture or key grab held outside it
    // (an open menu or drop-down list, a pressed button) ends, and its holder is told.
    if (Window* grab = m_windows->GetKeyGrab();
        grab != nullptr && !WindowManager::IsWithin(grab, &window)) {
        m_windows->SetKeyGrab(nullptr);
    }
    if (Window* capture = m_windows->GetCapture();
        capture != nullptr && !WindowManager::IsWithin(capture, &window)) {
        m_windows->SetCapture(nullptr);
    }
    if (window.IsVisible()) {
        window.BringToTop();
        if ((window.GetStyle() & kStyleNoActivate) == 0) {
            m_windows->Activate(&window);
        }
    }
    m_modal.push_back({handle, false, kModalAbandoned});
    // An index rather than a reference, since a nested loop's push_back may move the entries.
    std::size_t index = m_modal.size() - 1;
    while (!m_modal[index].ended && !m_quit && !m_terminating &&
           m_windows->Find(handle) != nullptr) {
        if (!Step(true, false)) {
            break;
        }
    }
    // Still kModalAbandoned unless EndModalLoop stored a result.
    int result = m_modal[index].result;
    m_modal.resize(index);
    if (disabledOwner) {
        if (Window* o = m_windows->Find(ownerHandle)) {
            o->Enable(true);
            if (o->IsVisible()) {
                o->BringToTop();
                m_windows->Activate(o);
            }
        }
    }
    return result;
}

void Application::EndModalLoop(Window& window, int result) {
    // Searches from the innermost loop and skips ended entries, so a second call for the same
    // window reaches its next outer loop. The loop itself stops only when its current step
    // returns.
    for (auto it = m_modal.rbegin(); it != m_modal.rend(); ++it) {
        if (it->window == window.GetHandle() && !it->ended) {
            it->ended = true;
            it->result = result;
            return;
        }
    }
}

void Application::SetMainWindow(Window* window) {
    Window* old = GetMainWindow();
    m_main = window != nullptr ? window->GetHandle() : WindowHandle{};
    // Whether a maximised window draws its own caption depends on its being the main one.
    if (old != nullptr && old != window) {
        old->RefitMaximized();
    }
    if (window != nullptr) {
        window->RefitMaximized();
    }
    if (window != nullptr && m_backend) {
        m_backend->SetTitle(window->GetText());
        if (const Surface* icon = window->GetLargeIcon()) {
            m_backend->SetIcon(*icon);
        }
    }
}

Window* Application::GetMainWindow() const {
    // Answers null by itself once the main window is destroyed, so m_main need not be cleared.
    return m_windows ? m_windows->Find(m_main) : nullptr;
}

std::uint64_t Application::Now() {
    return m_backend ? m_backend->Now() : 0;
}

void Application::Delay(std::uint32_t ms) {
    if (m_backend) {
        m_backend->Delay(ms);
    }
}

Point Application::GetCursorPos() {
    return m_backend ? m_backend->GetCursorPos() : Point{};
}

Size Application::GetScreenSize() const {
    return m_windows ? m_windows->GetScreen().GetSize() : Size{};
}

void Application::ResizeScreen(Size size) {
    if (!m_windows || size.width < 1 || size.height < 1 || size.width > Surface::kMaxSide ||
        size.height > Surface::kMaxSide || size == GetScreenSize()) {
        return;
    }
    // Read before the resize, because FitScreen is given the size the windows were laid out for.
    const Size old = GetScreenSize();
    m_windows->ResizeScreen(size);
    // Front first: a handler of one may destroy another, so each is looked up by its handle.
    std::vector<WindowHandle> tops;
    for (Window* w : m_windows->GetTopLevels()) {
        tops.push_back(w->GetHandle());
    }
    for (WindowHandle handle : tops) {
        if (Window* w = m_windows->Find(handle)) {
            w->FitScreen(old);
        }
    }
}

ScreenPlacement Application::GetScreenPlacement() const {
    return m_backend ? m_backend->GetScreenPlacement() : ScreenPlacement{};
}

void Application::RestoreScreenPlacement(const ScreenPlacement& placement) {
    if (!m_backend) {
        return;
    }
    m_backend->RestoreScreenPlacement(placement);
    ResizeScreen(m_backend->GetScreenSize());
}

bool Application::IsDesktopWindow() const {
    return m_backend && m_backend->IsDesktopWindow();
}

void Application::SetCursor(const Cursor& cursor) {
    // Setting the same cursor repeatedly costs no backend call.
    if (cursor == m_cursor) {
        return;
    }
    m_cursor = cursor;
    if (m_backend) {
        m_backend->SetCursor(cursor);
    }
}

Surface Application::CaptureWindow(const Window& window) {
    m_windows->EnsureLayout();
    return m_windows->GetScreen().Crop(window.GetWindowRect());
}

void Application::FlushScreen() {
    if (!m_windows) {
        return;
    }
    // A window manager exists only once Start has set m_backend, so the check above covers both.
    Rect dirty = m_windows->TakeDirty();
    if (!dirty.IsEmpty()) {
        m_backend->Present(m_windows->GetScreen(), dirty);
    }
}

}  // namespace platform
