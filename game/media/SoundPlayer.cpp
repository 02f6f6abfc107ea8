/*
 * Play opens a file, fills its ring, hands the source to the device and puts the stream in the
 * list. From then on RefillAll tops it up, run by the worker once a period or by a caller
 * directly, until the sound ends, fails or is stopped. Separate locks guard the stream list, the
 * quit flag and the failure texts, so reporting a failure never needs the list. Open must come
 * before Play, which is silent without a device.
 */
#include "game/media/SoundPlayer.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/services/AudioDevice.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr const char* kFailureCaption = "Direct Sound Message";

}  // namespace

// Values below 1 are raised to 1; a period of 0 would keep the worker running without a pause.
CSoundPlayer::CSoundPlayer(int bufferSeconds, int periodSeconds)
    : m_bufferSeconds(std::max(1, bufferSeconds)),
      m_period(std::chrono::seconds(std::max(1, periodSeconds))) {}

CSoundPlayer::~CSoundPlayer() {
    {
        // The flag changes under the lock the worker waits with, so the signal can't fall between
        // its test and its wait.
        std::lock_guard<std::mutex> guard(m_quitLock);
        m_quit = true;
    }
    m_quitSignal.notify_all();
    // The worker must be gone before the streams are released. Without a worker thread there is
    // nothing to join.
    if (m_worker.joinable()) {
        m_worker.join();
    }
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto& stream : m_streams) {
        Release(*stream);
    }
    m_streams.clear();
}

bool CSoundPlayer::Open(platform::AudioDevice* device, platform::WindowHandle failures,
                        bool worker) {
    // A second call changes nothing and answers true; the first device stays.
    if (m_device != nullptr || device == nullptr) {
        return m_device != nullptr;
    }
    m_device = device;
    m_app = platform::Application::Current();
    m_failureWindow = failures;
    if (worker) {
        // Started last, so the worker sees the device, application and failure window already set.
        m_worker = std::thread([this] { Worker(); });
    }
    return true;
}

bool CSoundPlayer::OpenDefault(platform::WindowHandle failures) {
    std::string error;
    platform::AudioDevice* device = platform::AudioDevice::GetDefault(&error);
    // No device and no error text means there is no failure to show; Open then answers false.
    if (device == nullptr && !error.empty()) {
        ShowFailureOnce(kNoDeviceText);
    }
    return Open(device, failures);
}

void CSoundPlayer::Worker() {
    std::unique_lock<std::mutex> lock(m_quitLock);
    while (!m_quit) {
        // Answers false when the period runs out, which leads to a pass, and true as soon as
        // quitting is asked for.
        if (m_quitSignal.wait_for(lock, m_period, [this] { return m_quit; })) {
            break;
        }
        // Released during the pass, so that the destructor can set the quit flag while files are
        // being read.
        lock.unlock();
        RefillAll();
        lock.lock();
    }
}

int CSoundPlayer::Play(const std::string& path, std::unique_ptr<CSoundNotify> notice) {
    // Without a device every sound is silent.
    if (m_device == nullptr) {
        return 0;
    }
    // The file.
    auto stream = std::make_unique<CSoundStream>();
    stream->reader = std::make_unique<CWaveReader>();
    if (stream->reader->Open(path) != CWaveReader::kOk) {
        return 0;
    }
    // A ring of the buffer's length, or of the whole data when that is shorter: short
    // sounds play from memory.
    const WaveFormat& format = stream->reader->GetFormat();
    std::size_t block = format.blockAlign;
    // Rounds the data up to whole blocks: 10 bytes in blocks of 4 become (10 + 3) / 4 * 4 = 12.
    std::size_t data = (std::size_t{stream->reader->GetDataSize()} + block - 1) / block * block;
    // At 44100 bytes a second and 4 seconds the limit is 176400 bytes; 10000 bytes of data get a
    // ring of 10000. Empty data still gets one block.
    std::size_t ring = std::max(
        block,
        std::min(std::size_t{format.byteRate} * static_cast<std::size_t>(m_bufferSeconds), data));
    stream->source = m_device->MakeStream(format.ToPcm(), ring);
    stream->notice = std::move(notice);
    // Filled and started before the worker can see it.
    if (!stream->Refill()) {
        Release(*stream);
        return 0;
    }
    m_device->Add(stream->source);
    // Into the list, with its id.
    auto before = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> guard(m_lock);
    auto waited = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::steady_clock::now() - before)
                      .count();
    // Compared and stored under the list's lock, so two calls of Play can't overwrite each other's
    // maximum. The atomic is for the getter, which takes no lock.
    if (waited > m_longestWait.load()) {
        m_longestWait.store(waited);
    }
    stream->id = m_nextId++;
    // Copied now, because the stream is moved into the list on the next line.
    int id = stream->id;
    m_streams.push_back(std::move(stream));
    return id;
}

bool CSoundPlayer::Stop(int id) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = std::find_if(m_streams.begin(), m_streams.end(),
                           [id](const auto& s) { return s->id == id; });
    // A sound that has played out and been dropped is unknown here as well.
    if (id == 0 || it == m_streams.end()) {
        return false;
    }
    Release(**it);
    m_streams.erase(it);
    return true;
}

bool CSoundPlayer::IsPlaying(int id) const {
    std::lock_guard<std::mutex> guard(m_lock);
    return id != 0 && std::any_of(m_streams.begin(), m_streams.end(),
                                  [id](const auto& s) { return s->id == id; });
}

// The lock is held for the whole pass, so Play, Stop and IsPlaying wait for it.
void CSoundPlayer::RefillAll() {
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto it = m_streams.begin(); it != m_streams.end();) {
        CSoundStream& stream = **it;
        bool failed = false;
        if (!stream.source->IsFinished()) {
            if (stream.Refill()) {
                ++it;
                continue;
            }
            // A read error ends the sound like a normal end, notice included, and is reported
            // besides.
            failed = true;
        }
        // Played out or unreadable: dropped, and its caller told.
        Release(stream);
        if (stream.notice && m_app != nullptr) {
            m_app->Post(stream.notice->window,
                        {stream.notice->message, stream.notice->first, stream.notice->second});
        }
        if (failed) {
            ReportFailure(kReadErrorText);
        }
        // Erasing gives the next position, so the loop advances by itself only for streams it
        // keeps.
        it = m_streams.erase(it);
    }
}

// Leaves the stream in the list; the caller erases it.
void CSoundPlayer::Release(CSoundStream& stream) {
    if (m_device != nullptr && stream.source) {
        m_device->Remove(stream.source.get());
    }
    if (stream.reader) {
        stream.reader->Close();
    }
}

void CSoundPlayer::ReportFailure(const char* text) {
    {
        // The text is stored before the message is posted, so the handler finds it.
        std::lock_guard<std::mutex> guard(m_failureLock);
        m_failures.emplace_back(text);
    }
    if (m_app != nullptr && m_failureWindow) {
        m_app->Post(m_failureWindow, {kSoundFailureMessage, 0, 0});
    }
}

std::vector<std::string> CSoundPlayer::TakeFailures() {
    std::lock_guard<std::mutex> guard(m_failureLock);
    std::vector<std::string> out;
    // Swapped out under the lock, so the message boxes open without holding up the worker.
    out.swap(m_failures);
    return out;
}

void CSoundPlayer::ShowFailures() {
    for (const std::string& text : TakeFailures()) {
        ShowFailureOnce(text);
    }
}

void CSoundPlayer::ShowFailureOnce(const std::string& text) {
    // Never deleted, so it stays usable through the static destructors at exit.
    static std::set<std::string>* shown = new std::set<std::string>();
    if (shown->insert(text).second) {
        platform::ShowMessageBox(nullptr, text, kFailureCaption, platform::kMessageOk);
    }
}
