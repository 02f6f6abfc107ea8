// Recording a battle into a replay file, and the frame's side of the replay player.
#include <ios>
#include <string>

#include "game/modes/MainFrameModes.h"
#include "game/shared/SaveFileDialog.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr unsigned kRecordFlags =
    platform::kFileOverwritePrompt | platform::kFileHideReadOnly | platform::kFileNoChangeDir;

}  // namespace

// The replay's questions are answered, and its steps done, by the frame.
class CMainFrameModes::CReplayHooks final : public CReplayPlayer::CFrame {
public:
    // Holds only a reference, so the frame must outlive the hooks; it does, as it owns them
    // through m_replayHooks.
    explicit CReplayHooks(CMainFrameModes& frame) : m_frame(frame) {}

    // A replayed message is dispatched without a sender, whereas the session's hooks pass the
    // sender's id along.
    void DispatchReplayedMessage(std::string_view message) override {
        m_frame.DispatchMessage(message);
    }
    bool IsFileExchangeMode() const override { return m_frame.IsFileExchangeMode(); }
    void LoadFileBattle() override { m_frame.LoadPbemBattleState(true, false); }
    void SetReportDelay(int delay) override { m_frame.SetReportDelay(delay); }
    void RestoreReportDelay() override { m_frame.RestoreReportDelay(); }

private:
    CMainFrameModes& m_frame;
};

// The hooks come first because the player is built with a reference to them.
void CMainFrameModes::MakeReplayPlayer() {
    m_replayHooks = std::make_unique<CReplayHooks>(*this);
    m_replay = std::make_unique<CReplayPlayer>(*this, *m_replayHooks);
}

// Cancelling leaves a recording that is already open untouched. Otherwise the old file is closed
// before the new one is opened on the same stream, and the caller may record only if this returns
// true.
bool CMainFrameModes::AskRecordFile() {
    CSaveFileDialog dialog("btr", "battle.btr", kRecordFlags, "Replay Files (*.btr)|*.btr|", this);
    if (dialog.DoModal(this) != platform::kIdOk) {
        return false;
    }
    UpdateNow();
    if (m_log.is_open()) {
        m_log.close();
    }
    // A failure while closing the previous file would otherwise stay in the stream's state.
    m_log.clear();
    // Existing contents are discarded, and binary mode keeps line-end bytes in the messages from
    // being translated.
    m_log.open(dialog.GetPath(), std::ios::out | std::ios::trunc | std::ios::binary);
    if (!m_log.is_open()) {
        m_log.clear();
        platform::ShowMessageBox(this, "Error opening replay file", "Replay Error",
                                 platform::kMessageOk);
        UpdateNow();
        return false;
    }
    return true;
}

// The mode returns to normal play even when no file is open.
void CMainFrameModes::StopRecording() {
    m_playMode = kNormalPlay;
    if (!m_log.is_open()) {
        return;
    }
    // A write that failed on the way (a full disk) shows here too: the recording is incomplete.
    m_log.close();
    // The result has to be read before clear() wipes it; clearing then leaves the stream fit for
    // the next recording.
    const bool failed = m_log.fail();
    m_log.clear();
    if (failed) {
        platform::ShowMessageBox(this, "Error closing replay file", "Modem Error",
                                 platform::kMessageOk);
        UpdateNow();
    }
}

void CMainFrameModes::StartReplay(std::string_view fileName) {
    m_replay->Start(fileName);
}

void CMainFrameModes::OnReplayTimer() {
    m_replay->OnTimer();
}

void CMainFrameModes::RestoreSavedCursor() {
    m_replay->RestoreSavedCursor();
}

bool CMainFrameModes::ReplayNextMessage() {
    return m_replay->NextMessage();
}

// Needs normal play and a replay in progress; otherwise it only shows why not. The next message is
// scheduled with no delay.
void CMainFrameModes::OnRestartReplay() {
    if (m_playMode != kNormalPlay) {
        ShowError("Restart cannot be used when special mode is on");
    } else if (!IsReplaying()) {
        ShowError("No replay file is currently open");
    } else {
        ScheduleNextMessage(0);
    }
}
