#include "platform/services/VideoPlayer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/mathematics.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <span>
#include <vector>

#include "platform/services/AudioDevice.h"
#include "platform/services/AudioStream.h"
#include "platform/services/MediaHandles.h"

namespace platform {

namespace {

using media::CodecPtr;
using media::FramePtr;
using media::PacketPtr;

constexpr int kReadBufferBytes = 32 * 1024;
// Packets one call reads at most, so that a file of endless empty or unwanted packets cannot
// hold the thread; the next call goes on where this one stopped.
constexpr int kPacketsPerCall = 512;
// Pictures read ahead of their time while the sound is topped up.
constexpr std::size_t kMaxQueuedPackets = 256;
constexpr std::size_t kMaxQueuedBytes = std::size_t{32} << 20;
// The sound's ring on the device, and the part of it that must be free before reading on.
constexpr std::int64_t kRingMs = 1000;
constexpr std::int64_t kTopUpMs = 50;
// Sound that did not fit into the ring waits, up to this much; the rest is dropped.
constexpr std::int64_t kPendingSoundMs = 2000;
// How far the pictures follow a sound that has stopped moving (a device that does not play)
// before they go on by the wall clock.
constexpr std::int64_t kSoundSlackMs = 500;
constexpr std::int64_t kDefaultFrameMs = 40;
constexpr int kOutputBytesPerFrame = 4;  // 16-bit stereo

struct ResamplerFree {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
using ResamplerPtr = std::unique_ptr<SwrContext, ResamplerFree>;

// The file is read by the player itself, so that no protocol prefix, device or other file can
// be reached through the name.
struct FileInput {
    int fd = -1;
    std::int64_t size = 0;
};

int ReadInput(void* opaque, std::uint8_t* buffer, int size) {
    auto* in = static_cast<FileInput*>(opaque);
    for (;;) {
        ssize_t got = ::read(in->fd, buffer, static_cast<std::size_t>(std::max(0, size)));
        if (got > 0) {
            return static_cast<int>(got);
        }
        if (got == 0) {
            return AVERROR_EOF;
        }
        if (errno != EINTR) {
            return AVERROR(EIO);
        }
    }
}

std::int64_t SeekInput(void* opaque, std::int64_t offset, int whence) {
    auto* in = static_cast<FileInput*>(opaque);
    if (whence == AVSEEK_SIZE) {
        return in->size;
    }
    off_t at = ::lseek(in->fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(EIO) : static_cast<std::int64_t>(at);
}

bool IsPictureCodec(AVCodecID id) {
    return id == AV_CODEC_ID_MPEG4 || id == AV_CODEC_ID_MJPEG;
}

bool IsSoundCodec(AVCodecID id) {
    return id == AV_CODEC_ID_PCM_S16LE || id == AV_CODEC_ID_PCM_U8 || id == AV_CODEC_ID_MP3;
}

CodecPtr OpenDecoder(const AVStream& stream) {
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (codec == nullptr) {
        return {};
    }
    CodecPtr context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), stream.codecpar) < 0) {
        return {};
    }
    // One thread: the same frames in the same order on every machine, and no decoder thread
    // left behind by a file that fails.
    context->thread_count = 1;
    context->max_pixels = Surface::kMaxPixels;
    // A damaged frame is an error that ends the video, not a picture concealed on a guess.
    context->err_recognition |= AV_EF_EXPLODE;
    if (avcodec_open2(context.get(), codec, nullptr) < 0) {
        return {};
    }
    return context;
}

// A sound of a rate and channel count no file of ours would hold is not played.
bool IsPlayableSound(const AVCodecContext& c) {
    return c.sample_rate >= 1000 && c.sample_rate <= 384000 && c.ch_layout.nb_channels >= 1 &&
           c.ch_layout.nb_channels <= 8;
}

}  // namespace

struct VideoPlayer::Decoder {
    enum class Step { kFrame, kLater, kEnd, kError };

    ~Decoder() {
        if (scaler != nullptr) {
            sws_freeContext(scaler);
        }
        avformat_close_input(&format);
        if (io != nullptr) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        if (file.fd >= 0) {
            ::close(file.fd);
        }
    }

    // Each answers the refusal text, empty when the step succeeded.
    // A regular file only (a pipe or a device would block or never end), and the AVI
    // reader alone over it.
    std::string OpenFile(const std::string& path) {
        file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat info {};
        if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            return "Cannot open the video file " + path;
        }
        file.size = static_cast<std::int64_t>(info.st_size);
        auto* buffer = static_cast<std::uint8_t*>(av_malloc(kReadBufferBytes));
        if (buffer != nullptr) {
            io = avio_alloc_context(buffer, kReadBufferBytes, 0, &file, &ReadInput, nullptr,
                                    &SeekInput);
        }
        if (io == nullptr) {
            av_free(buffer);
            return "Out of memory for the video file " + path;
        }
        format = avformat_alloc_context();
        if (format == nullptr) {
            return "Out of memory for the video file " + path;
        }
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        AVDictionary* options = nullptr;
        av_dict_set(&options, "format_whitelist", "avi", 0);
        av_dict_set(&options, "codec_whitelist", "mpeg4,mjpeg,pcm_s16le,pcm_u8,mp3float,mp3", 0);
        const int opened = avformat_open_input(&format, "", av_find_input_format("avi"), &options);
        av_dict_free(&options);
        if (opened < 0) {
            return "The video file " + path + " is not an AVI file";
        }
        return {};
    }

    // The first picture stream and the first sound stream of the accepted kinds; every
    // stream is discarded until it is opened.
    std::string FindStreams(const std::string& path) {
        for (unsigned i = 0; i < format->nb_streams; ++i) {
            AVStream& s = *format->streams[i];
            s.discard = AVDISCARD_ALL;
            const AVCodecParameters& par = *s.codecpar;
            if (pictureIndex < 0 && par.codec_type == AVMEDIA_TYPE_VIDEO &&
                IsPictureCodec(par.codec_id)) {
                pictureIndex = static_cast<int>(i);
            } else if (soundIndex < 0 && par.codec_type == AVMEDIA_TYPE_AUDIO &&
                       IsSoundCodec(par.codec_id)) {
                soundIndex = static_cast<int>(i);
            }
        }
        if (pictureIndex < 0) {
            return "The video file " + path + " has no picture the player can show";
        }
        return {};
    }

    // The size: none is allowed (it does not play, `size` stays empty), more than a surface
    // holds is not. Then the pictures' decoder and frame time.
    std::string OpenPictures(const std::string& path, Size& size) {
        AVStream& pictures = *format->streams[pictureIndex];
        const int width = pictures.codecpar->width;
        const int height = pictures.codecpar->height;
        if (width < 0 || height < 0 || width > Surface::kMaxSide || height > Surface::kMaxSide ||
            std::int64_t{width} * height > Surface::kMaxPixels) {
            return "The picture of the video file " + path + " is too large";
        }
        const bool empty = width == 0 || height == 0;
        if (!empty) {
            picture = OpenDecoder(pictures);
            if (!picture) {
                return "The pictures of the video file " + path + " cannot be decoded";
            }
        }
        pictures.discard = AVDISCARD_DEFAULT;
        pictureBase = pictures.time_base;
        for (AVRational r : {pictures.avg_frame_rate, pictures.r_frame_rate}) {
            if (r.num > 0 && r.den > 0) {
                frameMs =
                    std::clamp<std::int64_t>(av_rescale(1000, r.den, r.num), 1, kMaxFrameGapMs);
                break;
            }
        }
        size = empty ? Size{} : Size{width, height};
        return {};
    }

    // Sound that cannot be decoded is left out: the video plays silent.
    void OpenSound() {
        if (soundIndex < 0) {
            return;
        }
        AVStream& s = *format->streams[soundIndex];
        sound = OpenDecoder(s);
        if (sound && IsPlayableSound(*sound)) {
            s.discard = AVDISCARD_DEFAULT;
        } else {
            sound.reset();
            soundIndex = -1;
        }
    }

    // What Open finds.
    FileInput file;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    int pictureIndex = -1;
    AVRational pictureBase{0, 1};
    std::int64_t frameMs = kDefaultFrameMs;
    CodecPtr picture;
    int soundIndex = -1;
    CodecPtr sound;

    // The play.
    PacketPtr packet{av_packet_alloc()};
    std::deque<PacketPtr> queue;
    std::size_t queuedBytes = 0;
    FramePtr next{av_frame_alloc()};
    FramePtr due{av_frame_alloc()};
    FramePtr soundFrame{av_frame_alloc()};
    bool nextReady = false;
    std::int64_t nextMs = 0;
    bool fileEnded = false;
    bool flushed = false;
    bool picturesEnded = false;
    bool first = true;
    std::int64_t firstStamp = AV_NOPTS_VALUE;
    std::int64_t lastMs = 0;
    std::int64_t lastEndMs = 0;
    SwsContext* scaler = nullptr;
    int reads = 0;

    // The sound, when a device plays it.
    AudioDevice* device = nullptr;
    std::shared_ptr<AudioStream> stream;
    ResamplerPtr resampler;
    // What the resampler takes: every frame must come in this rate, format and channel count.
    int resampledRate = 0;
    int resampledFormat = AV_SAMPLE_FMT_NONE;
    int resampledChannels = 0;
    int rate = 0;
    std::vector<std::uint8_t> pending;
    std::size_t pendingAt = 0;
    std::vector<std::uint8_t> converted;
    std::uint64_t soundFrames = 0;  // frames handed on so far, dropped ones not counted
    bool soundEnded = false;

    // The clock: the layer's time at Play, the last reading, and how far it lags the wall.
    std::uint64_t start = 0;
    std::int64_t clock = 0;
    std::int64_t lag = 0;

    std::int64_t ClockAt(std::uint64_t now, std::int64_t* lagOut = nullptr) const {
        const std::int64_t wall = now >= start ? static_cast<std::int64_t>(now - start) : 0;
        std::int64_t c = wall - lag;
        if (stream && !stream->IsFinished()) {
            const auto heard =
                static_cast<std::int64_t>(stream->GetFramesConsumed() * 1000 / std::uint64_t(rate));
            c = std::max(heard, wall - kSoundSlackMs);
            if (lagOut != nullptr) {
                *lagOut = std::clamp<std::int64_t>(wall - c, 0, kSoundSlackMs);
            }
        }
        return std::max(c, clock);
    }

    std::int64_t SoundMs() const {
        return rate > 0 ? static_cast<std::int64_t>(soundFrames * 1000 / std::uint64_t(rate)) : 0;
    }

    bool SoundDone(std::int64_t at) const {
        return !stream || stream->IsFinished() || (fileEnded && at >= SoundMs());
    }

    bool StartSound(AudioDevice* on) {
        if (on == nullptr || !sound || !IsPlayableSound(*sound)) {
            return false;
        }
        AVChannelLayout in{};
        if (sound->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC ||
            av_channel_layout_check(&sound->ch_layout) == 0) {
            av_channel_layout_default(&in, sound->ch_layout.nb_channels);
        } else if (av_channel_layout_copy(&in, &sound->ch_layout) < 0) {
            return false;
        }
        AVChannelLayout out{};
        av_channel_layout_default(&out, 2);
        SwrContext* s = nullptr;
        int made = swr_alloc_set_opts2(&s, &out, AV_SAMPLE_FMT_S16, on->GetRate(), &in,
                                       sound->sample_fmt, sound->sample_rate, 0, nullptr);
        av_channel_layout_uninit(&in);
        av_channel_layout_uninit(&out);
        resampler.reset(s);
        if (made < 0 || swr_init(resampler.get()) < 0) {
            resampler.reset();
            return false;
        }
        resampledRate = sound->sample_rate;
        resampledFormat = sound->sample_fmt;
        resampledChannels = sound->ch_layout.nb_channels;
        device = on;
        rate = on->GetRate();
        const auto ring = static_cast<std::size_t>(rate * kRingMs / 1000) * kOutputBytesPerFrame;
        stream = on->MakeStream(PcmFormat{2, 16, rate}, ring);
        return true;
    }

    void StopSound() {
        if (stream && device != nullptr) {
            device->Remove(stream.get());
        }
        stream.reset();
    }

    void WritePending() {
        if (pendingAt < pending.size()) {
            pendingAt += stream->Write(std::span<const std::uint8_t>(pending.data() + pendingAt,
                                                                     pending.size() - pendingAt));
        }
        if (pendingAt == pending.size()) {
            pending.clear();
            pendingAt = 0;
        }
    }

    // Converts what the sound decoder gives; false at a decode error.
    bool DrainSound() {
        for (;;) {
            int r = avcodec_receive_frame(sound.get(), soundFrame.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) {
                return true;
            }
            if (r < 0) {
                return false;
            }
            // The decoder follows each frame's own header, so a frame may differ from what the
            // resampler was made for; such a sound cannot be converted and is refused.
            const AVFrame& f = *soundFrame;
            const bool fits = f.sample_rate == resampledRate && f.format == resampledFormat &&
                              f.ch_layout.nb_channels == resampledChannels;
            const bool converted =
                fits && Resample(const_cast<const std::uint8_t**>(f.extended_data), f.nb_samples);
            av_frame_unref(soundFrame.get());
            if (!converted) {
                return false;
            }
        }
    }

    // Resamples `count` frames (none: what the resampler still holds) into the pending sound.
    bool Resample(const std::uint8_t** in, int count) {
        const int room = swr_get_out_samples(resampler.get(), count);
        if (room < 0) {
            return false;
        }
        if (room == 0) {
            return true;
        }
        converted.resize(static_cast<std::size_t>(room) * kOutputBytesPerFrame);
        std::uint8_t* out = converted.data();
        const int made = swr_convert(resampler.get(), &out, room, in, count);
        if (made < 0) {
            return false;
        }
        const std::size_t limit =
            static_cast<std::size_t>(rate * kPendingSoundMs / 1000) * kOutputBytesPerFrame;
        const std::size_t held = pending.size() - pendingAt;
        const std::size_t bytes = std::min(static_cast<std::size_t>(made) * kOutputBytesPerFrame,
                                           limit > held ? limit - held : 0);
        pending.insert(pending.end(), converted.begin(),
                       converted.begin() + static_cast<std::ptrdiff_t>(bytes));
        soundFrames += bytes / kOutputBytesPerFrame;
        return true;
    }

    bool DecodeSound(const AVPacket* p) {
        int r = avcodec_send_packet(sound.get(), p);
        if (r < 0 && r != AVERROR(EAGAIN) && r != AVERROR_EOF) {
            return false;
        }
        return DrainSound() && (p != nullptr || Resample(nullptr, 0));
    }

    // One packet from the file: pictures queue up, sound is decoded at once. False at an error;
    // a file cut short simply ends.
    bool ReadPacket() {
        ++reads;
        int r = av_read_frame(format, packet.get());
        if (r < 0) {
            if (r != AVERROR_EOF && avio_feof(io) == 0) {
                return false;
            }
            fileEnded = true;
            return !stream || DecodeSound(nullptr);
        }
        bool ok = true;
        if (packet->stream_index == pictureIndex && packet->size > 0) {
            // An empty packet would read as the end of the pictures; AVI marks skipped frames
            // with them.
            PacketPtr held(av_packet_alloc());
            if (!held) {
                return false;
            }
            av_packet_move_ref(held.get(), packet.get());
            queuedBytes += static_cast<std::size_t>(held->size);
            queue.push_back(std::move(held));
        } else if (packet->stream_index == soundIndex && stream) {
            ok = DecodeSound(packet.get());
        }
        av_packet_unref(packet.get());
        return ok;
    }

    // Tops the sound's ring up, reading ahead of the pictures within the queue's bounds.
    bool FeedSound() {
        if (!stream) {
            return true;
        }
        WritePending();
        const std::size_t want =
            static_cast<std::size_t>(rate * kTopUpMs / 1000) * kOutputBytesPerFrame;
        while (!fileEnded && pending.empty() && stream->GetFreeBytes() >= want &&
               reads < kPacketsPerCall && queue.size() < kMaxQueuedPackets &&
               queuedBytes < kMaxQueuedBytes) {
            if (!ReadPacket()) {
                return false;
            }
            WritePending();
        }
        if (fileEnded && pending.empty() && !soundEnded) {
            stream->EndOfData();
            soundEnded = true;
        }
        return true;
    }

    void Stamp(const AVFrame& f) {
        const std::int64_t stamp = f.best_effort_timestamp;
        std::int64_t ms = lastMs + frameMs;
        std::int64_t since = 0;
        if (first) {
            firstStamp = stamp;
            ms = 0;
        } else if (stamp != AV_NOPTS_VALUE && firstStamp != AV_NOPTS_VALUE && pictureBase.num > 0 &&
                   pictureBase.den > 0 && !__builtin_sub_overflow(stamp, firstStamp, &since)) {
            const std::int64_t scaled = av_rescale_q(since, pictureBase, AVRational{1, 1000});
            if (scaled != AV_NOPTS_VALUE) {
                ms = scaled;
            }
        }
        // Time never runs backwards, and no frame holds the screen for longer than the gap.
        ms = first ? 0 : std::clamp(ms, lastMs, lastMs + kMaxFrameGapMs);
        first = false;
        nextMs = ms;
        lastMs = ms;
        lastEndMs = ms + frameMs;
    }

    // The next picture frame into `next`.
    Step DecodeNext() {
        for (;;) {
            int r = avcodec_receive_frame(picture.get(), next.get());
            if (r == 0) {
                Stamp(*next);
                nextReady = true;
                return Step::kFrame;
            }
            if (r == AVERROR_EOF) {
                picturesEnded = true;
                return Step::kEnd;
            }
            if (r != AVERROR(EAGAIN)) {
                return Step::kError;
            }
            if (!queue.empty()) {
                PacketPtr p = std::move(queue.front());
                queue.pop_front();
                queuedBytes -= static_cast<std::size_t>(p->size);
                r = avcodec_send_packet(picture.get(), p.get());
                if (r < 0 && r != AVERROR(EAGAIN)) {
                    return Step::kError;
                }
                continue;
            }
            if (fileEnded) {
                if (flushed) {
                    picturesEnded = true;
                    return Step::kEnd;
                }
                flushed = true;
                if (avcodec_send_packet(picture.get(), nullptr) < 0) {
                    return Step::kError;
                }
                continue;
            }
            if (reads >= kPacketsPerCall) {
                return Step::kLater;
            }
            if (!ReadPacket()) {
                return Step::kError;
            }
        }
    }

    // The due frame, converted into `out` at its size.
    bool Convert(Surface& out) {
        const AVFrame& f = *due;
        if (f.width <= 0 || f.height <= 0) {
            return false;
        }
        scaler = sws_getCachedContext(
            scaler, f.width, f.height, static_cast<AVPixelFormat>(f.format), out.Width(),
            out.Height(), AV_PIX_FMT_BGR0, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (scaler == nullptr) {
            return false;
        }
        std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(out.Row(0)), nullptr, nullptr,
                                   nullptr};
        int strides[4] = {out.Stride() * 4, 0, 0, 0};
        return sws_scale(scaler, f.data, f.linesize, 0, f.height, planes, strides) > 0;
    }
};

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
    Close();
}

bool VideoPlayer::Open(const std::string& path, std::string* error) {
    Close();
    media::SilenceLibraries();
    m_error.clear();
    auto d = std::make_unique<Decoder>();
    Size size;
    std::string why = d->OpenFile(path);
    if (why.empty()) {
        why = d->FindStreams(path);
    }
    if (why.empty()) {
        why = d->OpenPictures(path, size);
    }
    if (!why.empty()) {
        m_decoder.reset();
        m_error = why;
        if (error != nullptr) {
            *error = why;
        }
        return false;
    }
    d->OpenSound();
    m_decoder = std::move(d);
    m_path = path;
    m_size = size;
    m_mode = VideoMode::kStopped;
    m_played = false;
    return true;
}

void VideoPlayer::Close() {
    if (m_decoder) {
        m_decoder->StopSound();
    }
    m_decoder.reset();
    m_size = {};
    m_mode = VideoMode::kNotReady;
    m_picture = {};
}

bool VideoPlayer::HasSound() const {
    return m_decoder && m_decoder->sound != nullptr;
}

bool VideoPlayer::Play(std::uint64_t now, AudioDevice* device) {
    if (!m_decoder || m_size.width == 0 || m_mode == VideoMode::kPlaying) {
        return false;
    }
    // Each play starts from the start: the file is read afresh.
    if (m_played) {
        const std::string path = m_path;
        if (!Open(path, nullptr)) {
            return false;
        }
    }
    m_played = true;
    m_shown = 0;
    m_dropped = 0;
    m_error.clear();
    m_picture = Surface(m_size.width, m_size.height, kBlack);
    Decoder& d = *m_decoder;
    d.start = now;
    if (d.soundIndex >= 0 && !d.StartSound(device)) {
        d.format->streams[d.soundIndex]->discard = AVDISCARD_ALL;
    }
    m_mode = VideoMode::kPlaying;
    // The ring is filled before the device sees it, so that the sound does not start on a gap.
    d.reads = 0;
    if (!d.FeedSound()) {
        Fail("The sound of the video file " + m_path + " cannot be decoded");
        return false;
    }
    if (d.stream) {
        d.device->Add(d.stream);
    }
    Advance(now);
    return m_mode != VideoMode::kNotReady;
}

void VideoPlayer::Stop() {
    if (m_decoder) {
        m_decoder->StopSound();
    }
    if (m_mode == VideoMode::kPlaying) {
        m_mode = VideoMode::kStopped;
    }
}

void VideoPlayer::Fail(std::string why) {
    if (m_decoder) {
        m_decoder->StopSound();
    }
    m_mode = VideoMode::kNotReady;
    m_error = std::move(why);
}

bool VideoPlayer::Advance(std::uint64_t now) {
    if (m_mode != VideoMode::kPlaying) {
        return false;
    }
    Decoder& d = *m_decoder;
    d.reads = 0;
    // The sound first: it is what the listener notices when it runs dry.
    if (!d.FeedSound()) {
        Fail("The sound of the video file " + m_path + " cannot be decoded");
        return false;
    }
    // The time, by the sound heard while there is sound.
    const std::int64_t clock = d.ClockAt(now, &d.lag);
    d.clock = clock;
    // Every frame due by then is decoded; only the last one is converted.
    bool got = false;
    for (;;) {
        if (!d.nextReady) {
            const Decoder::Step step = d.DecodeNext();
            if (step == Decoder::Step::kError) {
                Fail("The video file " + m_path + " is damaged");
                return false;
            }
            if (step != Decoder::Step::kFrame) {
                break;
            }
        }
        if (d.nextMs > clock) {
            break;
        }
        if (got) {
            ++m_dropped;
        }
        std::swap(d.due, d.next);
        av_frame_unref(d.next.get());
        d.nextReady = false;
        got = true;
    }
    if (got) {
        if (!d.Convert(m_picture)) {
            Fail("The pictures of the video file " + m_path + " cannot be shown");
            return false;
        }
        ++m_shown;
    }
    // The end, once the last frame has had its time and the sound has played out.
    if (d.picturesEnded && !d.nextReady && clock >= d.lastEndMs && d.SoundDone(clock)) {
        Stop();
    }
    return got;
}

std::uint32_t VideoPlayer::GetNextDelay(std::uint64_t now) const {
    if (m_mode != VideoMode::kPlaying) {
        return 1;
    }
    const Decoder& d = *m_decoder;
    const std::int64_t clock = d.ClockAt(now);
    std::int64_t wait = 1;
    if (d.nextReady) {
        wait = d.nextMs - clock;
    } else if (d.picturesEnded) {
        wait = std::max(d.lastEndMs, d.stream ? d.SoundMs() : 0) - clock;
    }
    if (d.stream) {
        wait = std::min(wait, kTopUpMs);
    }
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(wait, 1, kMaxFrameGapMs));
}

}  // namespace platform
