#include "game/modes/ReplayPlayer.h"

#include <cstdint>
#include <ios>

#include "net/MessageLog.h"
#include "platform/core/Application.h"
#include "platform/core/Window.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr const char* kOpenError = "Error opening replay file";
constexpr const char* kReplayError = "Replay Error";

}  // namespace

CReplayPlayer::CReplayPlayer(platform::Window& window, CFrame& frame)
    : m_window(window), m_frame(frame) {}

void CReplayPlayer::Start(std::string_view fileName) {
    m_showReports = true;
    Close();
    m_replay.open(std::string(fileName), std::ios::in | std::ios::binary);
    if (!m_replay.is_open()) {
        m_replay.clear();
        platform::ShowMessageBox(&m_window, kOpenError, kReplayError, platform::kMessageOk);
        m_window.UpdateNow();
        return;
    }
    m_window.SetTimer(kReplayTimer, 0);
}

bool CReplayPlayer::Open(const std::string& path) {
    Close();
    if (path.empty()) {
        return true;
    }
    m_replay.open(path, std::ios::in | std::ios::binary);
    return m_replay.is_open();
}

void CReplayPlayer::Close() {
    if (m_replay.is_open()) {
        m_replay.close();
    }
    m_replay.clear();
}

void CReplayPlayer::OnTimer() {
    // A paced step showed the wait cursor in place of the frame's arrow.
    RestoreSavedCursor();
    // The frame's dispatch sets the timer for the step after this one.
    if (NextMessage()) {
        return;
    }
    // The end of the log, or a message that could not be applied.
    platform::ShowMessageBox(&m_window, "End of Battle Replay", "Replay Message",
                             platform::kMessageOk);
    m_window.Invalidate();
    m_window.UpdateNow();
    RestoreReportDelayIfDropped();
    Close();
    // An e-mail or hot-seat file goes on with the battle it holds.
    if (m_frame.IsFileExchangeMode()) {
        m_frame.LoadFileBattle();
    }
}

bool CReplayPlayer::NextMessage() {
    if (!m_replay.is_open()) {
        return false;
    }
    std::string message;
    if (!ReadLoggedMessage(m_replay, message)) {
        return false;
    }
    m_frame.DispatchReplayedMessage(message);
    return true;
}

void CReplayPlayer::ScheduleNext(int delay) {
    if (!m_replay.is_open()) {
        return;
    }
    // The wait cursor stands in for the player's while a move, fire or melee is shown; the
    // replay's next step puts his back.
    if (delay != 0) {
        if (platform::Application* app = platform::Application::Current()) {
            if (!m_savedCursor) {
                m_savedCursor = app->GetCursor();
            }
            app->SetCursor(platform::Cursor::Wait());
        }
    }
    m_window.SetTimer(kReplayTimer, static_cast<std::uint32_t>(delay > 0 ? delay : 0));
}

void CReplayPlayer::ReadError() {
    m_replay.close();
    platform::ShowMessageBox(&m_window, "Error reading from replay file", kReplayError,
                             platform::kMessageOk | platform::kMessageIconWarning);
    // The replay ends through its timer, as it does at the end of the file.
    m_window.SetTimer(kReplayTimer, 0);
}

void CReplayPlayer::OnEscape() {
    RestoreSavedCursor();
    m_window.KillTimer(kReplayTimer);
    RestoreReportDelayIfDropped();
    if (m_frame.IsFileExchangeMode()) {
        Close();
        m_frame.LoadFileBattle();
    }
}

void CReplayPlayer::RestoreSavedCursor() {
    if (!m_savedCursor) {
        return;
    }
    if (platform::Application* app = platform::Application::Current()) {
        app->SetCursor(*m_savedCursor);
    }
    m_savedCursor.reset();
}

void CReplayPlayer::StopShowingReports() {
    m_showReports = false;
    m_frame.SetReportDelay(0);
}

void CReplayPlayer::RestoreReportDelayIfDropped() {
    if (!m_showReports) {
        m_frame.RestoreReportDelay();
    }
}
