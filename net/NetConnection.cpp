#include "net/NetConnection.h"

namespace {

constexpr const char* kLoopback = "127.0.0.1";

}  // namespace

CNetConnection::CNetConnection(Reach reach, std::uint16_t port)
    : m_reach(reach),
      m_name(reach == Reach::kThisComputer ? "TCP/IP, this computer only"
                                           : "TCP/IP, local network"),
      m_address(reach == Reach::kThisComputer ? kLoopback : ""),
      m_port(port) {}

std::string CNetConnection::GetListenAddress() const {
    return m_reach == Reach::kThisComputer ? kLoopback : "0.0.0.0";
}
