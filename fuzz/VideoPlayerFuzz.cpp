// Opens each input as a video file and plays it out on a device that the harness drains, as a
// window's timer would drive it: every call must return, and the play must end in a mode.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "fuzz/FuzzInput.h"
#include "platform/services/ManualAudioDevice.h"
#include "platform/services/VideoPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = (FuzzScratchFolder() / "input.avi").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The device outlives the player, which takes its sound off the device when it goes.
    platform::ManualAudioDevice device;
    platform::VideoPlayer player;
    if (player.Open(path, nullptr)) {
        std::uint64_t now = 0;
        if (player.Play(now, &device)) {
            // A file may hold many frames far apart; a few hundred steps cover the corpus.
            for (int i = 0; i < 400 && player.GetMode() == platform::VideoMode::kPlaying; ++i) {
                const std::uint32_t delay = player.GetNextDelay(now);
                if (delay < 1) {
                    __builtin_trap();
                }
                now += delay;
                device.Advance(delay);
                player.Advance(now);
            }
        }
        if (player.GetMode() != platform::VideoMode::kPlaying && device.GetStreamCount() != 0) {
            __builtin_trap();  // a play that ended left its sound on the device
        }
    }
    std::remove(path.c_str());
    return 0;
}
