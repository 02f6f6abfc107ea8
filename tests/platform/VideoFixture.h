// Small AVI files for the video tests: solid-coloured frames (each its own colour) with a tone,
// written by the layer's writer, and the byte surgery that damages them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/Color.h"
#include "platform/draw/Surface.h"
#include "platform/services/VideoWriter.h"

namespace videofixture {

struct VideoShape {
    platform::VideoCodec codec = platform::VideoCodec::kMpeg4;
    int frames = 10;
    int framesPerSecond = 10;
    bool sound = true;
    platform::Size size{64, 48};
};

// The colour of frame `i`.
inline platform::Color FrameColor(int i) {
    return platform::Rgb(40 + 20 * i, 220 - 18 * i, (70 * i) & 0xFF);
}

// Each channel within `tolerance` of the other colour's: the codecs are lossy.
inline bool Near(platform::Color a, platform::Color b, int tolerance = 12) {
    return std::abs(platform::RedOf(a) - platform::RedOf(b)) <= tolerance &&
           std::abs(platform::GreenOf(a) - platform::GreenOf(b)) <= tolerance &&
           std::abs(platform::BlueOf(a) - platform::BlueOf(b)) <= tolerance;
}

// The index of the fixture frame a picture shows (its centre pixel), or -1.
inline int FrameShown(const platform::Surface& picture, int frames = 10) {
    const platform::Color c = picture.GetPixel(picture.Width() / 2, picture.Height() / 2);
    for (int i = 0; i < frames; ++i) {
        if (Near(c, FrameColor(i))) {
            return i;
        }
    }
    return -1;
}

inline std::string ScratchPath(const std::string& name) {
    std::error_code error;
    const std::filesystem::path dir = std::filesystem::path(SUITE_SCRATCH_DIR) / "videos";
    std::filesystem::create_directories(dir, error);
    return (dir / name).string();
}

// Writes the video below the scratch folder and answers its path.
inline std::string WriteVideo(const std::string& name, const VideoShape& shape = {}) {
    std::string path = ScratchPath(name);
    platform::VideoFormat format;
    format.size = shape.size;
    format.framesPerSecond = shape.framesPerSecond;
    format.codec = shape.codec;
    format.soundRate = shape.sound ? 22050 : 0;
    platform::VideoWriter writer;
    std::string error;
    EXPECT_TRUE(writer.Open(path, format, &error)) << error;
    const int perFrame = 22050 / shape.framesPerSecond;
    for (int i = 0; i < shape.frames; ++i) {
        EXPECT_TRUE(writer.WriteFrame(
            platform::Surface(shape.size.width, shape.size.height, FrameColor(i)), &error))
            << error;
        if (shape.sound) {
            std::vector<std::int16_t> tone;
            for (int k = 0; k < perFrame; ++k) {
                const double t = static_cast<double>(i * perFrame + k) / 22050;
                const auto v = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * t));
                tone.push_back(v);
                tone.push_back(v);
            }
            EXPECT_TRUE(writer.WriteSound(tone, &error)) << error;
        }
    }
    EXPECT_TRUE(writer.Finish(&error)) << error;
    return path;
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::string path = ScratchPath(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Where `tag` first occurs at or after `from`; npos when nowhere.
inline std::size_t Find(const std::vector<std::uint8_t>& bytes, std::string_view tag,
                        std::size_t from = 0) {
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return all.find(tag, from);
}

inline void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// The picture stream's declared size changed: in the main header and in the stream's format.
inline std::vector<std::uint8_t> WithDeclaredSize(std::vector<std::uint8_t> bytes, int width,
                                                  int height) {
    const std::size_t main = Find(bytes, "avih");
    const std::size_t format = Find(bytes, "strf", Find(bytes, "vids"));
    if (main != std::string_view::npos && format != std::string_view::npos) {
        Put32(bytes, main + 8 + 32, static_cast<std::uint32_t>(width));
        Put32(bytes, main + 8 + 36, static_cast<std::uint32_t>(height));
        Put32(bytes, format + 8 + 4, static_cast<std::uint32_t>(width));
        Put32(bytes, format + 8 + 8, static_cast<std::uint32_t>(height));
    }
    return bytes;
}

// The picture stream turned into a text stream: a file without pictures.
inline std::vector<std::uint8_t> WithoutPictures(std::vector<std::uint8_t> bytes) {
    const std::size_t at = Find(bytes, "vids");
    if (at != std::string_view::npos) {
        std::copy_n("txts", 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return bytes;
}

inline std::uint32_t Get32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        v |= static_cast<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
    }
    return v;
}

// The payload of every picture chunk from the `first` one on (0-based) overwritten with a
// pattern, past its first four bytes; the chunk headers stay, so the file still reads.
inline std::vector<std::uint8_t> WithDamagedFrames(std::vector<std::uint8_t> bytes, int first) {
    const std::size_t movi = Find(bytes, "movi");
    if (movi == std::string_view::npos) {
        return bytes;
    }
    int count = 0;
    for (std::size_t at = movi + 4; at + 8 <= bytes.size();) {
        const std::uint32_t size = Get32(bytes, at + 4);
        if (std::string_view(reinterpret_cast<const char*>(&bytes[at]), 4) == "idx1" ||
            at + 8 + size > bytes.size()) {
            break;
        }
        if (std::string_view(reinterpret_cast<const char*>(&bytes[at]), 4) == "00dc" &&
            count++ >= first) {
            for (std::size_t i = at + 12; i < at + 8 + size; ++i) {
                bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
            }
        }
        at += 8 + size + (size & 1);
    }
    return bytes;
}

// The chunk's four-letter tag at `at`.
inline std::string_view TagAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return {reinterpret_cast<const char*>(&bytes[at]), 4};
}

// The sound chunks (MPEG-2 Layer III frames) turned into silent mono frames of the same length,
// while the stream's format still declares two channels: the sound decoder changes its layout
// at the first frame it decodes, after the player has set up its resampler for the declared one.
inline std::vector<std::uint8_t> WithMonoSoundFrames(std::vector<std::uint8_t> bytes) {
    const std::size_t movi = Find(bytes, "movi");
    if (movi == std::string_view::npos) {
        return bytes;
    }
    for (std::size_t at = movi + 4; at + 8 <= bytes.size();) {
        const std::uint32_t size = Get32(bytes, at + 4);
        if (TagAt(bytes, at) == "idx1" || at + 8 + size > bytes.size()) {
            break;
        }
        if (TagAt(bytes, at) == "01wb" && size > 4) {
            const std::size_t frame = at + 8;
            // The channel mode (the top two bits of the header's last byte) becomes mono; side
            // information and main data all zero decode as silence.
            bytes[frame + 3] |= 0xC0;
            std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(frame + 4),
                      bytes.begin() + static_cast<std::ptrdiff_t>(frame + size), 0);
        }
        at += 8 + size + (size & 1);
    }
    return bytes;
}

// The file without its padding and its index, and with only the first `keep` chunks of its
// movi list: a small file of the same streams.
inline std::vector<std::uint8_t> Shortened(const std::vector<std::uint8_t>& bytes, int keep) {
    // The chunks of [begin, end), lists rebuilt from their own chunks.
    const auto rebuild = [&](auto& self, std::size_t begin, std::size_t end,
                             bool movi) -> std::vector<std::uint8_t> {
        std::vector<std::uint8_t> out;
        int kept = 0;
        for (std::size_t at = begin; at + 8 <= end;) {
            const std::uint32_t size = Get32(bytes, at + 4);
            const std::size_t next = at + 8 + size + (size & 1);
            if (next > end + 1) {
                break;
            }
            const std::string_view tag = TagAt(bytes, at);
            std::vector<std::uint8_t> chunk;
            if (tag == "LIST" && size >= 4) {
                const std::string_view form = TagAt(bytes, at + 8);
                chunk.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + 12));
                const std::vector<std::uint8_t> inner =
                    self(self, at + 12, std::min(at + 8 + size, end), form == "movi");
                chunk.insert(chunk.end(), inner.begin(), inner.end());
                Put32(chunk, 4, static_cast<std::uint32_t>(chunk.size() - 8));
            } else if (tag != "JUNK" && tag != "idx1" && (!movi || kept++ < keep)) {
                chunk.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(std::min(next, end)));
                chunk.resize(8 + size + (size & 1), 0);
            }
            out.insert(out.end(), chunk.begin(), chunk.end());
            at = next;
        }
        return out;
    };
    if (bytes.size() < 12) {
        return bytes;
    }
    std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + 12);
    const std::vector<std::uint8_t> inner =
        rebuild(rebuild, 12, std::min<std::size_t>(bytes.size(), 8 + Get32(bytes, 4)), false);
    out.insert(out.end(), inner.begin(), inner.end());
    Put32(out, 4, static_cast<std::uint32_t>(out.size() - 8));
    return out;
}

}  // namespace videofixture
