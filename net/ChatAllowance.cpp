/*
 * Keeps a count of lines in hand for each sender and refills it from the time passed, worked out
 * only when a line arrives.
 */
#include "net/ChatAllowance.h"

#include <algorithm>

CChatAllowance::Verdict CChatAllowance::Take(std::uint32_t sender, std::uint64_t nowMs) {
    auto [it, added] = m_players.try_emplace(sender);
    CPlayer& player = it->second;
    if (added) {
        player.since = nowMs;
    }
    const std::uint64_t earned = nowMs > player.since ? (nowMs - player.since) / kRefillMs : 0;
    if (earned > 0) {
        player.lines = static_cast<int>(
            std::min<std::uint64_t>(kBurst, static_cast<std::uint64_t>(player.lines) + earned));
        // A part refill carries over: 600 ms earn two lines and move since by 500. A full count
        // drops it.
        player.since = player.lines == kBurst ? nowMs : player.since + earned * kRefillMs;
    }
    if (player.lines > 0) {
        --player.lines;
        player.dropping = false;
        return Verdict::kShow;
    }
    const bool first = !player.dropping;
    player.dropping = true;
    return first ? Verdict::kDropFirst : Verdict::kDrop;
}
