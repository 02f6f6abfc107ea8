#include "game/modes/MainFrameModes.h"

void CMainFrameModes::DispatchMessage(std::string_view message, std::uint32_t sender) {
    (void)message;
    (void)sender;
}

void CMainFrameModes::ScheduleNextMessage(int delay) {
    (void)delay;
}

void CMainFrameModes::ReplayReadError() {}

void CMainFrameModes::SendFullStateToPlayer(std::uint32_t id) {
    (void)id;
}
