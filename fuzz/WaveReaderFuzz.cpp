// Opens each input as a wave file and reads it whole, in pieces of changing size, then plays
// what was read through a device stream, converting it as the mixer does.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "game/media/WaveReader.h"
#include "platform/services/ManualAudioDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = (FuzzScratchFolder() / "input.wav").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CWaveReader reader;
    if (reader.Open(path) == CWaveReader::kOk) {
        const WaveFormat& format = reader.GetFormat();
        std::vector<std::uint8_t> all;
        std::vector<std::uint8_t> piece(4099);
        std::size_t ask = 1;
        for (;;) {
            std::size_t got = 0;
            if (reader.Read(ask, piece.data(), &got) != CWaveReader::kOk || got == 0) {
                break;
            }
            all.insert(all.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got));
            ask = ask * 3 % piece.size() + 1;
        }
        platform::ManualAudioDevice device;
        auto stream = device.MakeStream(format.ToPcm(), 4096);
        device.Add(stream);
        std::size_t at = 0;
        while (!stream->IsFinished()) {
            at += stream->Write({all.data() + at, all.size() - at});
            if (at == all.size()) {
                stream->EndOfData();
            }
            device.Pull(512);
        }
    }
    std::remove(path.c_str());
    return 0;
}
