/*
 * Frees the video libraries' objects for their owning pointers and turns off their logging.
 */
#include "platform/services/MediaHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
}

#include <mutex>

namespace platform::media {

void PacketFree::operator()(AVPacket* p) const {
    // The library takes the pointer's address and nulls it, here only the local copy.
    av_packet_free(&p);
}

void FrameFree::operator()(AVFrame* f) const {
    av_frame_free(&f);
}

void CodecFree::operator()(AVCodecContext* c) const {
    avcodec_free_context(&c);
}

void SilenceLibraries() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

}  // namespace platform::media
