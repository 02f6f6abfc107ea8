// CReplayPlayer: plays a message log back on the frame, one message per tick of the frame's
// replay timer. It owns the open log, the wait cursor a paced step shows and whether replayed
// reports are still shown; the frame applies each message and loads the battle an e-mail or
// hot-seat file holds once its replay is over.
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Cursor.h"

namespace platform {
class Window;
}

// The frame timer that paces the replay.
inline constexpr int kReplayTimer = 5;

class CReplayPlayer {
public:
    // What the replay asks of the frame that owns it.
    class CFrame {
    public:
        virtual ~CFrame() = default;
        // Applies one message of the log; the frame schedules the next step.
        virtual void DispatchReplayedMessage(std::string_view message) = 0;
        // The log is the move log of an e-mail or hot-seat file, whose battle follows it.
        virtual bool IsFileExchangeMode() const = 0;
        // Makes the battle of that file the current one.
        virtual void LoadFileBattle() = 0;
        virtual void SetReportDelay(int delay) = 0;
        virtual void RestoreReportDelay() = 0;
    };

    // `window` holds the replay timer and owns the boxes; it and `frame` outlive the player.
    CReplayPlayer(platform::Window& window, CFrame& frame);

    bool IsOpen() const { return m_replay.is_open(); }
    bool IsShowingReports() const { return m_showReports; }
    // Opens the log and sets the timer for its first message; a box when it does not open.
    void Start(std::string_view fileName);
    // Opens `path` (an empty path only closes the log), with nothing scheduled; false when it
    // does not open.
    bool Open(const std::string& path);
    // One tick of the timer: the next message, or at the end of the log (or after a message
    // that could not be applied) the end's box, and the file's battle in the file modes.
    void OnTimer();
    // Reads the next message and hands it to the frame; false at the end or without a log.
    bool NextMessage();
    // Sets the timer for the next step; a delay shows the wait cursor until that step. Nothing
    // without an open log.
    void ScheduleNext(int delay);
    // A message the frame could not apply: the log closes, and the replay ends through its
    // timer as it does at the end of the log.
    void ReadError();
    // Esc pauses the replay; in the file modes it ends it and the file's own battle is shown.
    void OnEscape();
    // Puts back the cursor a paced step replaced, when one did.
    void RestoreSavedCursor();
    // The player cancelled a replayed report: no more of them, and no report delay.
    void StopShowingReports();

private:
    // Closes the log and clears its state.
    void Close();
    // The report delay comes back once the replay that dropped it stops.
    void RestoreReportDelayIfDropped();

    platform::Window& m_window;
    CFrame& m_frame;
    std::ifstream m_replay;
    bool m_showReports = true;
    // The cursor a paced step replaced with the wait cursor; the next step puts it back.
    std::optional<platform::Cursor> m_savedCursor;
};
