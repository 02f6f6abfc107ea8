// CNetConnection: one way of reaching other players, as the connection dialog lists it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Text.h"

class CNetConnection {
public:
    // Who can join a session hosted on this connection.
    enum class Reach {
        kThisComputer,  // 127.0.0.1 only
        kLocalNetwork,  // every IPv4 interface; a caller names the host's address
    };

    CNetConnection(Reach reach, std::uint16_t port);

    Reach GetReach() const { return m_reach; }
    // "TCP/IP, this computer only" or "TCP/IP, local network".
    const CText& GetName() const { return m_name; }
    // The host's address a caller asks: 127.0.0.1 on this computer, else what the player typed
    // (empty until then).
    const std::string& GetAddress() const { return m_address; }
    void SetAddress(std::string address) { m_address = std::move(address); }
    // The address a host listens on.
    std::string GetListenAddress() const;
    std::uint16_t GetPort() const { return m_port; }
    void SetPort(std::uint16_t port) { m_port = port; }

private:
    Reach m_reach;
    CText m_name;
    std::string m_address;
    std::uint16_t m_port;
};
