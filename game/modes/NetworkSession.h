// CNetworkSession: the frame's network play. It owns the network link from hosting or joining a
// session to its close, sends to the other players, drains the receive thread's messages into
// the frame and keeps the session key of the enciphered battle file. The frame decides what a
// message means and which mode and side it plays.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/Text.h"

class CNetConnection;
class CNetLink;

namespace platform {
struct NetMessage;
class Window;
}  // namespace platform

class CNetworkSession {
public:
    // What the session asks of the frame that owns it.
    class CFrame {
    public:
        virtual ~CFrame() = default;
        virtual int GetPlayMode() const = 0;
        virtual bool IsCampaign() const = 0;
        // The status bar's line.
        virtual void ShowError(std::string_view text) = 0;
        // Ends the current mode; false when the player chose to keep it.
        virtual bool LeaveSpecialMode() = 0;
        // The link is up: the frame enters `mode` (1 or 2), on the host's side or the other.
        virtual void OnSessionStarted(int mode, bool sameSideAsHost) = 0;
        // A message from the player `sender`.
        virtual void DispatchMessage(std::string_view message, std::uint32_t sender) = 0;
        // An event of the session itself: a player came or went, the session was lost.
        virtual void OnSystemMessage(const platform::NetMessage& message) = 0;
    };

    // `window` receives the link's wakes and owns the dialogs; it and `frame` outlive the
    // session.
    CNetworkSession(platform::Window& window, CFrame& frame);
    // Closes the link: the receive thread stops before the frame goes.
    ~CNetworkSession();
    CNetworkSession(const CNetworkSession&) = delete;
    CNetworkSession& operator=(const CNetworkSession&) = delete;

    // kCommandNetworkHost: the player's name, a connection, then a hosted session; in
    // kNetworkHost it ends the mode instead. Every refusal and failure is shown and leaves the mode
    // as it was.
    void Host();
    // kCommandNetworkCaller: the player's name, a connection, an address on a local network,
    // then the session to join; in kNetworkCaller it ends the mode instead.
    void Call();
    // The kLobbyStart start-up mode: hosts or joins as the lobby file says.
    void StartFromLobby();
    // Closes and deletes the link; the next send failure is shown again.
    void Close();

    CNetLink* GetLink() { return m_link.get(); }
    bool HasLink() const { return m_link != nullptr; }
    // This computer's player id and the host's; 0 without a link.
    std::uint32_t GetLocalId() const;
    std::uint32_t GetHostId() const;
    // This computer's player name; empty without a link.
    CText GetPlayerName() const;
    // To one player (0 all); a failed send is reported once per link in the status bar.
    void SendTo(std::uint32_t id, std::string_view text);
    // 'e': this caller's id, `localSide` and name, to the host.
    void SendJoin(int localSide);
    // The receive thread's wake: the waiting messages go to the frame, in order, at most
    // kDrainBatch of them before the wake is posted again. A wake that arrives while a
    // message's box or dialog runs its modal loop drains at once: the messages behind it never
    // wait for the box.
    static constexpr int kDrainBatch = 64;
    void DrainMessages();

    // The session key of the enciphered battle file; it outlives the link.
    const CText& GetSessionKey() const { return m_sessionKey; }
    void SetSessionKey(const CText& key) { m_sessionKey = key; }

private:
    // What hosting and calling share, up to the chosen connection.
    struct CStart;
    // The refusals, the leaving, the player's name, a new link and the chosen connection;
    // false when the start ends there.
    bool Begin(int mode, CStart& start);
    // The host's address as the player types it, for a connection on the local network; false
    // when cancelled or not an address.
    bool AskHostAddress(CNetConnection& connection);
    // The link becomes the session's and the frame enters the mode.
    void Started(std::unique_ptr<CNetLink> link, int mode, bool sameSideAsHost);

    platform::Window& m_window;
    CFrame& m_frame;
    std::unique_ptr<CNetLink> m_link;
    CText m_sessionKey;
    bool m_sendFailureShown = false;
};
