/*
 * Encodes surfaces and 16-bit samples with libavcodec and muxes them into an AVI through
 * libavformat, whose output two callbacks route into an AtomicFileWriter. Open builds an Encoder
 * on the side and keeps it only once every step has worked. WriteFrame and WriteSound fill the one
 * shared AVFrame, stamp it with a running count and push it through Send, which also drains
 * finished packets into the container. Finish comes last: it flushes the encoders, writes the
 * trailer and commits the file, while an Encoder destroyed before that abandons it.
 */
#include "platform/services/VideoWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

#include "platform/services/AtomicFileWriter.h"
#include "platform/services/MediaHandles.h"

namespace platform {

namespace {

using media::CodecPtr;
using media::FramePtr;
using media::PacketPtr;

constexpr int kWriteBufferBytes = 64 * 1024;

// The file is written through the project's atomic writer; the container seeks back to fill in
// its headers at the end.
struct FileOutput {
    AtomicFileWriter* file = nullptr;
    // The furthest position written so far, which answers the container's question for the file
    // size.
    std::int64_t size = 0;
};

int WriteOutput(void* opaque, std::uint8_t* buffer, int size) {
    auto* out = static_cast<FileOutput*>(opaque);
    std::ofstream& s = out->file->GetStream();
    s.write(reinterpret_cast<const char*>(buffer), size);
    if (!s) {
        return AVERROR(EIO);
    }
    // After a seek back tellp lies before the end, so the maximum is kept: with 10000 bytes
    // written, patching 4 bytes at offset 40 gives 44 and the size stays 10000.
    out->size = std::max<std::int64_t>(out->size, static_cast<std::int64_t>(s.tellp()));
    return size;
}

std::int64_t SeekOutput(void* opaque, std::int64_t offset, int whence) {
    auto* out = static_cast<FileOutput*>(opaque);
    // This is a question and not a move, so the stream position stays where it is.
    if (whence == AVSEEK_SIZE) {
        return out->size;
    }
    std::ofstream& s = out->file->GetStream();
    // AVSEEK_FORCE is a flag that may be combined with the origin; left in, it would match none of
    // the cases.
    switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET:
            s.seekp(offset, std::ios::beg);
            break;
        case SEEK_CUR:
            s.seekp(offset, std::ios::cur);
            break;
        case SEEK_END:
            s.seekp(offset, std::ios::end);
            break;
        default:
            return AVERROR(EINVAL);
    }
    return s ? static_cast<std::int64_t>(s.tellp()) : AVERROR(EIO);
}

bool Failed(std::string* error, const std::string& why) {
    if (error != nullptr) {
        *error = why;
    }
    return false;
}

}  // namespace

struct VideoWriter::Encoder {
    // The format only borrows io through its pb, so io is freed on its own. The buffer is released
    // through io because libavformat may have replaced the one Open allocated. A file still held
    // here was not committed by Finish.
    ~Encoder() {
        if (scaler != nullptr) {
            sws_freeContext(scaler);
        }
        avformat_free_context(format);
        if (io != nullptr) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        if (file) {
            file->Abandon();
        }
    }

    VideoFormat settings;
    std::string path;
    std::unique_ptr<AtomicFileWriter> file;
    FileOutput output;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVStream* pictureStream = nullptr;
    AVStream* soundStream = nullptr;
    CodecPtr picture;
    CodecPtr sound;
    SwsContext* scaler = nullptr;
    // One frame and one packet serve both streams, so each write unreferences the frame before
    // filling it again.
    FramePtr frame{av_frame_alloc()};
    PacketPtr packet{av_packet_alloc()};
    // The next timestamps, in ticks of each encoder's time base: pictures for the one, samples per
    // channel for the other.
    std::int64_t frames = 0;
    std::int64_t samples = 0;

    // Hands what the encoder has made to the container; false at an error.
    bool Drain(AVCodecContext& codec, AVStream& stream) {
        for (;;) {
            int r = avcodec_receive_packet(&codec, packet.get());
            // EAGAIN means the encoder wants more input and EOF that it is fully flushed; both are
            // the normal end of the loop.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) {
                return true;
            }
            if (r < 0) {
                return false;
            }
            // The container may have changed the stream's time base when the header was written.
            // Picture 50 at 25 per second is tick 50 of 1/25, which in a base of 1/1000 would be
            // 2000.
            av_packet_rescale_ts(packet.get(), codec.time_base, stream.time_base);
            packet->stream_index = stream.index;
            // This call takes over the packet's data and leaves the packet blank, so the next
            // round can receive into it without an unreference.
            if (av_interleaved_write_frame(format, packet.get()) < 0) {
                return false;
            }
        }
    }

    // A null frame starts the flush of the encoder. Draining after each frame keeps the encoder
    // ready to accept the next one.
    bool Send(AVCodecContext& codec, AVStream& stream, const AVFrame* f) {
        return avcodec_send_frame(&codec, f) >= 0 && Drain(codec, stream);
    }

    // Opens the picture encoder on the settings and its stream in the container; the words of
    // the failure before the file's name, or none.
    const char* OpenPictures() {
        const bool jpeg = settings.codec == VideoCodec::kMotionJpeg;
        const AVCodec* pictureCodec =
            avcodec_find_encoder(jpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_MPEG4);
        if (pictureCodec == nullptr) {
            return "No picture encoder for ";
        }
        picture.reset(avcodec_alloc_context3(pictureCodec));
        AVCodecContext& p = *picture;
        p.width = settings.size.width;
        p.height = settings.size.height;
        // Both formats keep colour at half width and height, which is why Open demands even sizes;
        // the JPEG one uses the full value range.
        p.pix_fmt = jpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
        // One tick is one picture, so the running frame count serves directly as the timestamp.
        p.time_base = AVRational{1, settings.framesPerSecond};
        p.framerate = AVRational{settings.framesPerSecond, 1};
        p.gop_size = settings.framesPerSecond;
        // Without B-frames the packets leave in the order the pictures were written.
        p.max_b_frames = 0;
        p.thread_count = 1;
        p.flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
        // With the QSCALE flag the encoder reads a fixed quality from here, in lambda units of 118
        // per quantiser step: 4 becomes 472.
        p.global_quality = FF_QP2LAMBDA * settings.quantiser;
        if (avcodec_open2(&p, pictureCodec, nullptr) < 0) {
            return "The picture encoder refused the format of ";
        }
        // The stream is made after the encoder is opened, because it copies the parameters as the
        // opened encoder has settled them.
        pictureStream = avformat_new_stream(format, nullptr);
        if (pictureStream == nullptr ||
            avcodec_parameters_from_context(pictureStream->codecpar, &p) < 0) {
            return "Out of memory for ";
        }
        pictureStream->time_base = p.time_base;
        pictureStream->avg_frame_rate = p.framerate;
        return nullptr;
    }

    // Opens the sound encoder and its stream the same way.
    const char* OpenSound() {
        const AVCodec* soundCodec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        if (soundCodec == nullptr) {
            return "No sound encoder for ";
        }
        sound.reset(avcodec_alloc_context3(soundCodec));
        AVCodecContext& s = *sound;
        s.sample_fmt = AV_SAMPLE_FMT_S16;
        s.sample_rate = settings.soundRate;
        av_channel_layout_default(&s.ch_layout, settings.soundChannels);
        // One tick is one sample per channel, so at 22050 Hz a timestamp of 22050 is one second.
        s.time_base = AVRational{1, settings.soundRate};
        s.flags |= AV_CODEC_FLAG_BITEXACT;
        if (avcodec_open2(&s, soundCodec, nullptr) < 0) {
            return "The sound encoder refused the format of ";
        }
        soundStream = avformat_new_stream(format, nullptr);
        if (soundStream == nullptr ||
            avcodec_parameters_from_context(soundStream->codecpar, &s) < 0) {
            return "Out of memory for ";
        }
        soundStream->time_base = s.time_base;
        return nullptr;
    }
};

VideoWriter::VideoWriter() = default;

VideoWriter::~VideoWriter() = default;

bool VideoWriter::Open(const std::string& path, const VideoFormat& format, std::string* error) {
    // A file still being written is abandoned here, even when the new format is then refused.
    m_encoder.reset();
    media::SilenceLibraries();
    const Size size = format.size;
    // A sound rate of 0 passes as no sound, but the channel count must be 1 or 2 even then.
    if (size.width < 2 || size.height < 2 || size.width % 2 != 0 || size.height % 2 != 0 ||
        size.width > Surface::kMaxSide || size.height > Surface::kMaxSide ||
        format.framesPerSecond < 1 || format.framesPerSecond > 120 ||
        (format.soundRate != 0 && (format.soundRate < 1000 || format.soundRate > 96000)) ||
        format.soundChannels < 1 || format.soundChannels > 2) {
        return Failed(error, "Unusable video format for " + path);
    }
    auto e = std::make_unique<Encoder>();
    e->settings = format;
    // An out-of-range quantiser is adjusted and not refused: 1 becomes 2 and 40 becomes 31.
    e->settings.quantiser = std::clamp(format.quantiser, 2, 31);
    e->path = path;
    e->file = std::make_unique<AtomicFileWriter>(path, true);
    if (!e->file->IsOpen()) {
        return Failed(error, "Cannot write " + path);
    }
    // The callbacks keep the address of output. It stays valid when e is moved into m_encoder,
    // since only the pointer moves and not the Encoder.
    e->output.file = e->file.get();
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kWriteBufferBytes));
    if (buffer != nullptr) {
        e->io = avio_alloc_context(buffer, kWriteBufferBytes, 1, &e->output, nullptr, &WriteOutput,
                                   &SeekOutput);
    }
    if (e->io == nullptr) {
        // Without a context the buffer still belongs to this function; av_free accepts null.
        av_free(buffer);
        return Failed(error, "Out of memory for " + path);
    }
    if (avformat_alloc_output_context2(&e->format, av_guess_format("avi", nullptr, nullptr),
                                       nullptr, nullptr) < 0) {
        return Failed(error, "No AVI writer for " + path);
    }
    e->format->pb = e->io;
    e->format->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_BITEXACT;

    // The pictures, then the sound.
    if (const char* failure = e->OpenPictures()) {
        return Failed(error, failure + path);
    }
    if (format.soundRate != 0) {
        if (const char* failure = e->OpenSound()) {
            return Failed(error, failure + path);
        }
    }
    if (avformat_write_header(e->format, nullptr) < 0) {
        return Failed(error, "Cannot write " + path);
    }
    // Source and target have the same size, so only the pixel format is converted.
    e->scaler =
        sws_getContext(size.width, size.height, AV_PIX_FMT_BGR0, size.width, size.height,
                       e->picture->pix_fmt, SWS_BILINEAR | SWS_BITEXACT, nullptr, nullptr, nullptr);
    if (e->scaler == nullptr) {
        return Failed(error, "No picture conversion for " + path);
    }
    // Each earlier return destroys e, which abandons the temporary file; from here on the writer
    // counts as open.
    m_encoder = std::move(e);
    return true;
}

bool VideoWriter::WriteFrame(const Surface& picture, std::string* error) {
    if (!m_encoder) {
        return Failed(error, "No video file is open");
    }
    Encoder& e = *m_encoder;
    // The encoder and the scaler were set up for one size, so nothing is rescaled to fit.
    if (picture.GetSize() != e.settings.size) {
        return Failed(error, "A frame of the wrong size for " + e.path);
    }
    AVFrame& f = *e.frame;
    // The encoder may still hold a reference to the last picture's data, so each frame gets a
    // fresh buffer instead of being overwritten.
    av_frame_unref(&f);
    f.format = e.picture->pix_fmt;
    f.width = e.picture->width;
    f.height = e.picture->height;
    if (av_frame_get_buffer(&f, 0) < 0) {
        return Failed(error, "Out of memory for " + e.path);
    }
    const std::uint8_t* planes[4] = {reinterpret_cast<const std::uint8_t*>(picture.Row(0)), nullptr,
                                     nullptr, nullptr};
    // The surface's stride counts pixels of four bytes, while the scaler wants bytes.
    const int strides[4] = {picture.Stride() * 4, 0, 0, 0};
    sws_scale(e.scaler, planes, strides, 0, picture.Height(), f.data, f.linesize);
    f.pts = e.frames++;
    if (!e.Send(*e.picture, *e.pictureStream, &f)) {
        return Failed(error, "Cannot encode a frame of " + e.path);
    }
    return true;
}

bool VideoWriter::WriteSound(std::span<const std::int16_t> samples, std::string* error) {
    if (!m_encoder || !m_encoder->sound) {
        return Failed(error, "No sound stream is open");
    }
    Encoder& e = *m_encoder;
    const int channels = e.settings.soundChannels;
    // Pieces of one frame's length, so that the file interleaves sound and pictures finely.
    const std::size_t piece =
        static_cast<std::size_t>(std::max(1, e.settings.soundRate / e.settings.framesPerSecond));
    // A frame here is one sample for each channel. An incomplete one at the end is dropped: 2001
    // stereo samples give 1000 frames.
    std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    // At 22050 Hz and 25 pictures per second a piece is 882 frames, so 2000 frames go out as 882,
    // 882 and 236.
    for (std::size_t at = 0; at < frames; at += piece) {
        const std::size_t count = std::min(piece, frames - at);
        AVFrame& f = *e.frame;
        av_frame_unref(&f);
        f.format = AV_SAMPLE_FMT_S16;
        f.nb_samples = static_cast<int>(count);
        f.sample_rate = e.settings.soundRate;
        if (av_channel_layout_copy(&f.ch_layout, &e.sound->ch_layout) < 0 ||
            av_frame_get_buffer(&f, 0) < 0) {
            return Failed(error, "Out of memory for " + e.path);
        }
        // The position counts frames, so it is multiplied by the channels to reach the interleaved
        // sample.
        std::memcpy(f.data[0], samples.data() + at * static_cast<std::size_t>(channels),
                    count * static_cast<std::size_t>(channels) * sizeof(std::int16_t));
        f.pts = e.samples;
        e.samples += static_cast<std::int64_t>(count);
        if (!e.Send(*e.sound, *e.soundStream, &f)) {
            return Failed(error, "Cannot encode the sound of " + e.path);
        }
    }
    return true;
}

bool VideoWriter::Finish(std::string* error) {
    if (!m_encoder) {
        return Failed(error, "No video file is open");
    }
    Encoder& e = *m_encoder;
    // Copied because the encoder, and its path with it, is gone when the failure text is built.
    const std::string path = e.path;
    // Both encoders must give up their held packets before the trailer closes the container; the
    // first failure skips the remaining steps.
    bool ok = e.Send(*e.picture, *e.pictureStream, nullptr) &&
              (!e.sound || e.Send(*e.sound, *e.soundStream, nullptr)) &&
              av_write_trailer(e.format) >= 0;
    // Pushes the bytes still buffered through WriteOutput. It returns nothing, so a failed write
    // shows only in the error field checked next.
    avio_flush(e.io);
    ok = ok && e.io->error >= 0 && e.file->Close() && e.file->Commit();
    if (ok) {
        // With the file released, the Encoder's destructor has nothing to abandon.
        e.file.reset();
    }
    m_encoder.reset();
    return ok || Failed(error, "Cannot write " + path);
}

}  // namespace platform
