// CNetSessionInfo: one session an address answered for, as the session dialog lists it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Text.h"
#include "platform/services/NetFrame.h"

class CNetSessionInfo {
public:
    CNetSessionInfo(const platform::NetGuid& instance, CText name, std::string address,
                    std::uint16_t port)
        : m_instance(instance),
          m_name(std::move(name)),
          m_address(std::move(address)),
          m_port(port) {}

    const platform::NetGuid& GetInstance() const { return m_instance; }
    const CText& GetName() const { return m_name; }
    // Where the session's host listens.
    const std::string& GetAddress() const { return m_address; }
    std::uint16_t GetPort() const { return m_port; }

private:
    platform::NetGuid m_instance;
    CText m_name;
    std::string m_address;
    std::uint16_t m_port;
};
