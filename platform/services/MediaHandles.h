// MediaHandles: owners of the video libraries' objects, for the player and the writer only.
// The libraries' headers stay in the .cpp files; their types are only named here.
#pragma once

#include <memory>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace platform::media {

struct PacketFree {
    void operator()(AVPacket* p) const;
};
struct FrameFree {
    void operator()(AVFrame* f) const;
};
struct CodecFree {
    void operator()(AVCodecContext* c) const;
};
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFree>;

// The libraries write nothing to the error stream: their failures reach the callers as values.
void SilenceLibraries();

}  // namespace platform::media
