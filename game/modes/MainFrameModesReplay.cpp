#include "game/modes/MainFrameModes.h"

bool CMainFrameModes::AskRecordFile() {
    return false;
}

void CMainFrameModes::StopRecording() {}

void CMainFrameModes::StartReplay(std::string_view fileName) {
    (void)fileName;
}

void CMainFrameModes::OnReplayTimer() {}

bool CMainFrameModes::ReplayNextMessage() {
    return false;
}

void CMainFrameModes::OnRestartReplay() {}
