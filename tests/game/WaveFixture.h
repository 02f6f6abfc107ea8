// Wave files made byte by byte for the tests: well-formed ones and deliberately broken ones.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/ScratchFolder.h"

namespace wavefixture {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

inline void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A chunk: its id, its body and, when given, the size its header claims instead of the real
// one. Odd bodies get their pad byte.
struct Chunk {
    std::string id;
    Bytes body;
    std::optional<std::uint32_t> claimed;
};

inline Chunk Fmt(int channels, int bits, int rate, std::optional<int> align = {}, int tag = 1,
                 std::uint32_t byteRate = 0) {
    Bytes b;
    int blockAlign = align.value_or(channels * bits / 8);
    Put16(b, static_cast<std::uint32_t>(tag));
    Put16(b, static_cast<std::uint32_t>(channels));
    Put32(b, static_cast<std::uint32_t>(rate));
    Put32(b, byteRate != 0 ? byteRate : static_cast<std::uint32_t>(rate * blockAlign));
    Put16(b, static_cast<std::uint32_t>(blockAlign));
    Put16(b, static_cast<std::uint32_t>(bits));
    return {"fmt ", b, {}};
}

// The format chunk `fmt` with its extra size and `extra` after the 16 bytes.
inline Chunk WithExtra(Chunk fmt, const Bytes& extra) {
    Put16(fmt.body, static_cast<std::uint32_t>(extra.size()));
    fmt.body.insert(fmt.body.end(), extra.begin(), extra.end());
    return fmt;
}

// The extensible format (tag 0xFFFE) whose subformat is the coding `coding` (1 PCM, 3 float).
inline Chunk Extensible(int channels, int bits, int rate, int coding) {
    Bytes extra;
    Put16(extra, static_cast<std::uint32_t>(bits));  // valid bits
    Put32(extra, channels == 1 ? 4u : 3u);           // speaker positions
    Put16(extra, static_cast<std::uint32_t>(coding));
    const Bytes tail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    extra.insert(extra.end(), tail.begin(), tail.end());
    return WithExtra(Fmt(channels, bits, rate, {}, 0xFFFE), extra);
}

// 32-bit float samples as little-endian bytes.
inline Bytes SamplesFloat(const std::vector<float>& values) {
    Bytes b;
    for (float v : values) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Put32(b, bits);
    }
    return b;
}

// 24-bit samples as little-endian bytes.
inline Bytes Samples24(const std::vector<std::int32_t>& values) {
    Bytes b;
    for (std::int32_t v : values) {
        const auto u = static_cast<std::uint32_t>(v);
        b.push_back(static_cast<std::uint8_t>(u & 0xFF));
        b.push_back(static_cast<std::uint8_t>((u >> 8) & 0xFF));
        b.push_back(static_cast<std::uint8_t>((u >> 16) & 0xFF));
    }
    return b;
}

inline Chunk Data(Bytes samples, std::optional<std::uint32_t> claimed = {}) {
    return {"data", std::move(samples), claimed};
}

// "RIFF", its size (the real one unless given), "WAVE" and the chunks in order.
inline Bytes Riff(const std::vector<Chunk>& chunks, std::optional<std::uint32_t> size = {},
                  const char* form = "WAVE") {
    Bytes body(form, form + 4);
    for (const Chunk& c : chunks) {
        body.insert(body.end(), c.id.begin(), c.id.end());
        Put32(body, c.claimed.value_or(static_cast<std::uint32_t>(c.body.size())));
        body.insert(body.end(), c.body.begin(), c.body.end());
        if (c.body.size() % 2 == 1) {
            body.push_back(0);
        }
    }
    Bytes out{'R', 'I', 'F', 'F'};
    Put32(out, size.value_or(static_cast<std::uint32_t>(body.size())));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A plain wave of `samples`.
inline Bytes Wave(int channels, int bits, int rate, Bytes samples) {
    return Riff({Fmt(channels, bits, rate), Data(std::move(samples))});
}

// 16-bit samples as little-endian bytes.
inline Bytes Samples16(const std::vector<std::int16_t>& values) {
    Bytes b;
    for (std::int16_t v : values) {
        Put16(b, static_cast<std::uint16_t>(v));
    }
    return b;
}

// Writes the bytes into a file of the program's scratch folder for waves and answers its path.
inline std::string WriteFile(const std::string& name, const Bytes& bytes) {
    const std::string path = fixture::ScratchFile("waves", name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
}

}  // namespace wavefixture
