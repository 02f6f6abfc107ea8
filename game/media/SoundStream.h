// CSoundStream: one playing sound: its reader, the device stream it feeds, its id and notice.
#pragma once

#include <memory>

#include "game/media/SoundNotify.h"
#include "game/media/WaveReader.h"
#include "platform/services/AudioStream.h"

struct CSoundStream {
    std::unique_ptr<CWaveReader> reader;
    std::shared_ptr<platform::AudioStream> source;
    int id = 0;
    std::unique_ptr<CSoundNotify> notice;
    // The reader's code when a top-up failed (0: none).
    std::uint16_t readError = 0;

    // Reads as much as the ring takes; at the data's end marks the source's end. False on a
    // read error (then `readError` holds its code).
    bool Refill();
};
