/*
 * Moves wave data from the reader into the ring's free space, which comes as up to two spans, and
 * tells the source when the data is used up.
 */
#include "game/media/SoundStream.h"

#include <span>

bool CSoundStream::Refill() {
    std::span<std::uint8_t> parts[2];
    source->GetWriteSpans(parts[0], parts[1]);
    std::size_t written = 0;
    for (std::span<std::uint8_t> part : parts) {
        if (part.empty() || reader->GetDataLeft() == 0) {
            break;
        }
        std::size_t got = 0;
        std::uint16_t code = reader->Read(part.size(), part.data(), &got);
        if (code != CWaveReader::kOk) {
            // A first span already read still reaches the device.
            source->Commit(written);
            readError = code;
            return false;
        }
        written += got;
    }
    source->Commit(written);
    if (reader->GetDataLeft() == 0) {
        source->EndOfData();
    }
    return true;
}
