// Application: the one user-interface thread's loop, its messages, timers and modal loops.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/Cursor.h"
#include "platform/core/Event.h"
#include "platform/core/InputRouter.h"
#include "platform/core/MessageQueue.h"
#include "platform/core/TimerTable.h"
#include "platform/core/WindowManager.h"
#include "platform/draw/Surface.h"

namespace platform {

class Window;

// One application exists at a time; windows find it through Current. Everything but Post runs
// on the thread that started it. The loop takes, in this order: queued messages and input (in
// the order they were posted), then due timers, then paints; when nothing is left the main
// loop runs the idle hook, presents the screen and waits.
class Application : private InputSink {
public:
    // What RunModalLoop answers when its window went away, the program is quitting or no
    // input can ever arrive (a headless script that ran out).
    static constexpr int kModalAbandoned = -1;

    Application();
    // Destroys the windows that still exist.
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application, or none.
    static Application* Current();

    // Starts the fonts and the backend and makes the screen; on failure answers false with the
    // reason in `error`. Windows can be made only after a successful start.
    bool Start(std::unique_ptr<Backend> backend, std::string* error);
    bool IsStarted() const { return m_backend != nullptr; }
    // The arguments after the program's name, joined by single blanks.
    const std::string& GetCommandLine() const { return m_commandLine; }
    void SetCommandLine(std::string line) { m_commandLine = std::move(line); }
    // The program file's name without its folder and extension; empty when the application
    // was not started from a program file.
    const std::string& GetProgramName() const { return m_programName; }
    void SetProgramName(std::string name) { m_programName = std::move(name); }

    // Program hooks. OnStart makes the main window; false ends the program before the loop.
    virtual bool OnStart() { return true; }
    // Runs after the loop; its answer is the program's exit code.
    virtual int OnExit() { return m_exitCode; }
    // Called when the main loop has nothing to do, with 0, 1, 2 ... while it answers true and
    // nothing else arrives; again after the next message or timer (not after a paint). The
    // default lets the main window refresh its bars (OnIdleUpdate) and answers false.
    virtual bool OnIdle(int count);

    // The main loop; runs until Quit (or until no input can arrive) and answers the exit code.
    int Run();
    // Ends the main loop and every modal loop with `code` as the exit code.
    void Quit(int code);
    bool IsQuitting() const { return m_quit; }
    // Any thread, also the signal watcher's: the program is to end without asking anything.
    // The next step of a loop ends every modal loop (modal loops started afterwards end at
    // once), then the main window gets its close request and, if it is still there, is
    // destroyed; the exit code is 0, as after a close.
    void RequestTermination();
    // The termination has begun: questions are not to be asked.
    bool IsTerminating() const { return m_terminating; }
    // Dispatches everything that is due now, including idle processing, without waiting.
    void ProcessPending();

    // Queues a message for a window; any thread. It is dropped, not delivered, when the window
    // no longer exists by then. Answers false for a null handle.
    bool Post(WindowHandle window, const Message& message);
    // Delivers a message at once and answers the handler's result (0 when the window is gone).
    std::int64_t Send(WindowHandle window, const Message& message);

    // Runs a nested loop until EndModalLoop for `window`, with the window's owner disabled
    // meanwhile; timers, posted messages and paints go on inside it. A mouse capture or key
    // grab held outside the window is released first (its holder gets OnCaptureLost). Answers
    // the result given to EndModalLoop, or kModalAbandoned.
    int RunModalLoop(Window& window);
    // Ends the innermost modal loop of `window` (an outer one ends once the inner ones have).
    void EndModalLoop(Window& window, int result);
    int GetModalDepth() const { return static_cast<int>(m_modal.size()); }

    // The window whose destruction ends the program; its text is the screen's caption.
    void SetMainWindow(Window* window);
    Window* GetMainWindow() const;

    // Seams that tests set through the headless backend.
    std::uint64_t Now();
    // Blocks the thread for `ms` milliseconds of the clock; nothing is dispatched meanwhile.
    void Delay(std::uint32_t ms);
    // Alt, Ctrl and Shift as they were when the input being handled (or the last input) was made.
    Modifiers GetModifiers() const { return m_modifiers; }
    Point GetCursorPos();
    // The size of the screen the windows are drawn on.
    Size GetScreenSize() const;
    // The screen took a new size (the person resized the screen window): its pixels are made
    // anew, maximised windows fill it again and other top-level windows are kept inside it as
    // far as they fit; everything shown is painted again.
    void ResizeScreen(Size size);
    // The screen window's placement (Backend::GetScreenPlacement), and the one to show it with:
    // the screen takes the size the backend then has.
    ScreenPlacement GetScreenPlacement() const;
    void RestoreScreenPlacement(const ScreenPlacement& placement);
    // The screen is a desktop window whose title bar the window manager draws
    // (Backend::IsDesktopWindow).
    bool IsDesktopWindow() const;
    void SetCursor(const Cursor& cursor);
    const Cursor& GetCursor() const { return m_cursor; }

    // The screen's pixels as the layer drew them.
    const Surface& GetScreen() { return m_windows->GetScreen(); }
    // The part of the screen a window covers.
    Surface CaptureWindow(const Window& window);
    // Shows what was drawn since the last call.
    void FlushScreen();

    Backend& GetBackend() { return *m_backend; }
    WindowManager& GetWindowManager() { return *m_windows; }
    TimerTable& GetTimers() { return m_timers; }

private:
    void PushInput(const InputEvent& event) override;
    // One step of a loop: answers false when nothing happened and waiting was refused or
    // impossible.
    bool Step(bool wait, bool mainLoop);
    bool DispatchOne();
    bool HasWork();
    void Dispatch(const QueuedItem& item);
    // The main window's close, as a close request gives it, then its destruction.
    void CloseForTermination();

    struct ModalEntry {
        WindowHandle window;
        bool ended = false;
        int result = kModalAbandoned;
    };

    std::unique_ptr<Backend> m_backend;
    std::unique_ptr<WindowManager> m_windows;
    std::unique_ptr<InputRouter> m_router;
    MessageQueue m_queue;
    TimerTable m_timers;
    std::vector<ModalEntry> m_modal;
    std::string m_commandLine;
    std::string m_programName;
    WindowHandle m_main;
    Modifiers m_modifiers = 0;
    Cursor m_cursor;
    bool m_quit = false;
    int m_exitCode = 0;
    std::atomic<bool> m_terminationRequested{false};
    bool m_terminating = false;
    bool m_terminationClosed = false;
    bool m_idlePending = true;
    std::atomic<Backend*> m_wakeTarget{nullptr};
};

}  // namespace platform
