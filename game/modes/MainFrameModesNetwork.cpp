#include "game/modes/MainFrameModes.h"

void CMainFrameModes::OnDirectPlayHost() {}

void CMainFrameModes::OnDirectPlayCaller() {}

void CMainFrameModes::StartFromLobby() {}

void CMainFrameModes::CloseNetwork() {}

void CMainFrameModes::SendToPlayer(std::uint32_t id, std::string_view text) {
    (void)id;
    (void)text;
}

void CMainFrameModes::SendJoin() {}

std::uint32_t CMainFrameModes::GetLocalPlayerId() const {
    return 0;
}

std::uint32_t CMainFrameModes::GetHostPlayerId() const {
    return 0;
}

void CMainFrameModes::OnNetMessage() {}

void CMainFrameModes::OnSystemMessage(const platform::NetMessage& message) {
    (void)message;
}
