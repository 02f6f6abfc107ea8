// VideoWriter: an AVI file of MPEG-4 Part 2 or Motion JPEG pictures with 16-bit PCM sound, as
// the player reads it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/draw/Geometry.h"
#include "platform/draw/Surface.h"

namespace platform {

enum class VideoCodec { kMpeg4, kMotionJpeg };

struct VideoFormat {
    Size size;
    int framesPerSecond = 25;
    VideoCodec codec = VideoCodec::kMpeg4;
    int quantiser = 4;      // 2 (best) to 31
    int soundRate = 22050;  // 0: no sound stream
    int soundChannels = 2;  // 1 or 2
};

// The same frames and sound give the same bytes on every run. The file appears under its name
// only when Finish succeeds; until then it is written beside it under a temporary name.
class VideoWriter {
public:
    VideoWriter();
    // Abandons an unfinished file.
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // Starts the file; false with the reason in `error` when the format is unusable or the file
    // cannot be made.
    bool Open(const std::string& path, const VideoFormat& format, std::string* error);
    // Appends one frame of the format's size.
    bool WriteFrame(const Surface& frame, std::string* error);
    // Appends sound, interleaved 16-bit samples of the format's channels; refused without a
    // sound stream.
    bool WriteSound(std::span<const std::int16_t> samples, std::string* error);
    // Writes what is held, closes the file and puts it in place.
    bool Finish(std::string* error);

private:
    struct Encoder;
    std::unique_ptr<Encoder> m_encoder;
};

}  // namespace platform
