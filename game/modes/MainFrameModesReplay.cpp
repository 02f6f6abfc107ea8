// Recording a battle into a replay file, and playing a log back one message per tick of the
// replay timer.
#include <ios>
#include <string>

#include "game/modes/MainFrameModes.h"
#include "game/shared/SaveFileDialog.h"
#include "net/MessageLog.h"
#include "platform/core/Application.h"
#include "platform/core/Cursor.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr unsigned kRecordFlags =
    platform::kFileOverwritePrompt | platform::kFileHideReadOnly | platform::kFileNoChangeDir;

constexpr const char* kOpenError = "Error opening replay file";

}  // namespace

bool CMainFrameModes::AskRecordFile() {
    CSaveFileDialog dialog("btr", "battle.btr", kRecordFlags, "Replay Files (*.btr)|*.btr|", this);
    if (dialog.DoModal(this) != platform::kIdOk) {
        return false;
    }
    UpdateNow();
    if (m_log.is_open()) {
        m_log.close();
    }
    m_log.clear();
    m_log.open(dialog.GetPath(), std::ios::out | std::ios::trunc | std::ios::binary);
    if (!m_log.is_open()) {
        m_log.clear();
        platform::ShowMessageBox(this, kOpenError, "Replay Error", platform::kMessageOk);
        UpdateNow();
        return false;
    }
    return true;
}

void CMainFrameModes::StopRecording() {
    m_playMode = kNormalPlay;
    if (!m_log.is_open()) {
        return;
    }
    // A write that failed on the way (a full disk) shows here too: the recording is incomplete.
    m_log.close();
    const bool failed = m_log.fail();
    m_log.clear();
    if (failed) {
        platform::ShowMessageBox(this, "Error closing replay file", "Modem Error",
                                 platform::kMessageOk);
        UpdateNow();
    }
}

void CMainFrameModes::StartReplay(std::string_view fileName) {
    m_showReplayedReports = true;
    if (m_replay.is_open()) {
        m_replay.close();
    }
    m_replay.clear();
    m_replay.open(std::string(fileName), std::ios::in | std::ios::binary);
    if (!m_replay.is_open()) {
        m_replay.clear();
        platform::ShowMessageBox(this, kOpenError, "Replay Error", platform::kMessageOk);
        UpdateNow();
        return;
    }
    SetTimer(kReplayTimer, 0);
}

void CMainFrameModes::OnReplayTimer() {
    // 1. A paced step showed the wait cursor in place of the frame's arrow.
    RestoreSavedCursor();
    // 2. The dispatcher sets the timer for the step after this one.
    if (ReplayNextMessage()) {
        return;
    }
    // 3. The end of the log, or a message that could not be applied.
    platform::ShowMessageBox(this, "End of Battle Replay", "Replay Message", platform::kMessageOk);
    Invalidate();
    UpdateNow();
    if (!m_showReplayedReports) {
        RestoreReportDelay();
    }
    if (m_replay.is_open()) {
        m_replay.close();
    }
    m_replay.clear();
    if (m_playMode == kPlayByEmail || m_playMode == kHotSeat) {
        LoadPbemBattleState(true, false);
    }
}

void CMainFrameModes::RestoreSavedCursor() {
    if (!m_savedCursor) {
        return;
    }
    if (platform::Application* app = platform::Application::Current()) {
        app->SetCursor(*m_savedCursor);
    }
    m_savedCursor.reset();
}

bool CMainFrameModes::ReplayNextMessage() {
    if (!m_replay.is_open()) {
        return false;
    }
    std::string message;
    if (!ReadLoggedMessage(m_replay, message)) {
        return false;
    }
    DispatchMessage(message);
    return true;
}

void CMainFrameModes::OnRestartReplay() {
    if (m_playMode != kNormalPlay) {
        ShowError("Restart cannot be used when special mode is on");
    } else if (!IsReplaying()) {
        ShowError("No replay file is currently open");
    } else {
        ScheduleNextMessage(0);
    }
}
