// VideoPlayer: an AVI file's pictures decoded into a surface and its sound mixed on the audio
// device, both at the file's own timing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/draw/Geometry.h"
#include "platform/draw/Surface.h"

namespace platform {

class AudioDevice;

// The player's modes, numbered as the programs know them from their media windows.
enum class VideoMode : int {
    kNotReady = 524,  // nothing is open, or the file failed while it played
    kStopped = 525,   // open, before playing, at the end or stopped
    kPlaying = 526,
};

// Only what the programs' videos are made of is accepted: the AVI container with MPEG-4 Part 2
// or Motion JPEG pictures and 8 or 16-bit PCM or MP3 sound (or none); nothing else is probed.
// The file is outside input: whatever it holds ends in a refusal or in a mode change, and every
// call returns after a bounded amount of work. The clock is the caller's (the layer's
// milliseconds), so that a headless run plays on its test clock.
class VideoPlayer {
public:
    // The longest a frame waits after the one before it, whatever its timestamp says.
    static constexpr std::int64_t kMaxFrameGapMs = 5000;

    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Closes, then opens the file (a regular file, read by the player itself). False with the
    // reason in `error` when it cannot be read, is no AVI file, has no picture stream of an
    // accepted kind, or declares a picture larger than a surface may be. A picture of size 0
    // opens (GetSize answers it) but does not play. A sound stream of another kind is ignored.
    bool Open(const std::string& path, std::string* error);
    // Stops and forgets the file; mode kNotReady.
    void Close();
    bool IsOpen() const { return m_decoder != nullptr; }
    // The picture's size as the file declares it; 0 x 0 when closed.
    Size GetSize() const { return m_size; }
    VideoMode GetMode() const { return m_mode; }
    bool HasSound() const;

    // Plays from the start of the file at `now`, its sound on `device` (none: silent); the first
    // frame is decoded at once. False, with nothing changed, when nothing is open, the size is 0
    // or it plays already; false in kNotReady when the file failed at its first frame.
    bool Play(std::uint64_t now, AudioDevice* device);
    // Stops where it is and takes the sound off the device; mode kStopped.
    void Stop();
    // Brings the picture up to `now`: of the frames due by then only the last is converted, the
    // earlier ones are dropped. Once the file has ended and its last frame and its sound have
    // played the mode turns kStopped; at a read or decode error kNotReady. Answers whether the
    // picture changed.
    bool Advance(std::uint64_t now);
    // Milliseconds from `now` until Advance has work (the next frame, or topping up the sound);
    // at least 1.
    std::uint32_t GetNextDelay(std::uint64_t now) const;

    // The latest frame at GetSize; black before the first.
    const Surface& GetPicture() const { return m_picture; }
    // Frames converted and shown, and frames decoded but dropped as late, since Play.
    int GetFramesShown() const { return m_shown; }
    int GetFramesDropped() const { return m_dropped; }
    // Why the last Open failed, or why the play ended in kNotReady; empty otherwise.
    const std::string& GetError() const { return m_error; }

private:
    struct Decoder;

    // Ends the play in kNotReady with the reason.
    void Fail(std::string why);

    std::unique_ptr<Decoder> m_decoder;
    std::string m_path;
    Size m_size;
    VideoMode m_mode = VideoMode::kNotReady;
    bool m_played = false;
    Surface m_picture;
    int m_shown = 0;
    int m_dropped = 0;
    std::string m_error;
};

}  // namespace platform
