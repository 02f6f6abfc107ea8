// CChatAllowance: how fast each player's chat lines are shown.
#pragma once

#include <cstdint>
#include <map>

// Each player may send a burst of kBurst lines at once, and one more every kRefillMs after;
// a line beyond that is dropped, so that a flood of chat costs the receiver nothing but the
// count. Faster than anyone types, so an honest player never meets it.
class CChatAllowance {
public:
    static constexpr int kBurst = 20;
    static constexpr std::uint64_t kRefillMs = 250;

    enum class Verdict {
        kShow,
        kDropFirst,  // the first line dropped since the player's last shown one
        kDrop,
    };

    // The verdict on a line from `sender` arriving at `nowMs` (a clock that never goes back).
    Verdict Take(std::uint32_t sender, std::uint64_t nowMs);
    // A player who left starts afresh should the id come again.
    void Forget(std::uint32_t sender) { m_players.erase(sender); }

private:
    struct CPlayer {
        int lines = kBurst;
        std::uint64_t since = 0;  // when the last line was earned
        bool dropping = false;
    };
    std::map<std::uint32_t, CPlayer> m_players;
};
