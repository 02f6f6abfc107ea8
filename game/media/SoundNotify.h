// CSoundNotify: the message a sound's caller asked for when the sound has played out.
#pragma once

#include <cstdint>

#include "platform/core/Event.h"

// The completion message the music and the picture dialogs wait for (first parameter 1: the
// sound played out). Clear of the network's messages, which start at kMessageUser.
inline constexpr std::uint32_t kSoundDoneMessage = platform::kMessageUser + 0x3B9;
// The sound worker found a failure to show; the receiver calls CSoundPlayer::ShowFailures.
inline constexpr std::uint32_t kSoundFailureMessage = platform::kMessageUser + 0x3BA;

struct CSoundNotify {
    platform::WindowHandle window;
    std::uint32_t message = kSoundDoneMessage;
    std::int64_t first = 1;
    std::int64_t second = 0;
};
