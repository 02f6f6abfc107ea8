#include "game/media/WavePlayer.h"

#include <chrono>
#include <thread>

#include "game/media/SoundPlayer.h"
#include "game/media/WaveReader.h"
#include "platform/services/AudioDevice.h"

CWavePlayer::CWavePlayer(const std::string& file) {
    if (!file.empty()) {
        Open(file);
    }
}

CWavePlayer::~CWavePlayer() {
    Close();
}

bool CWavePlayer::Open(const std::string& file) {
    Close();
    CWaveReader reader;
    if (reader.Open(file) != CWaveReader::kOk) {
        return false;
    }
    m_seconds = static_cast<double>(reader.GetDataSize()) / reader.GetFormat().byteRate;
    m_path = file;
    return true;
}

bool CWavePlayer::Play(platform::WindowHandle notify) {
    if (!IsOpen()) {
        return false;
    }
    Stop();
    if (!m_player) {
        m_player = std::make_unique<CSoundPlayer>(4, 1);
        m_player->OpenDefault();
    }
    std::unique_ptr<CSoundNotify> notice;
    if (notify) {
        notice = std::make_unique<CSoundNotify>(CSoundNotify{notify, kSoundDoneMessage, 1, 0});
    }
    m_id = m_player->Play(m_path, std::move(notice));
    if (m_id == 0) {
        return false;
    }
    if (!notify) {
        // Waits for the end, passing over the sound itself so that it returns when the data
        // has played, not at the worker's next pass; a device that stopped playing cannot hold
        // the caller much past the sound's length.
        auto limit = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long long>(m_seconds * 1000) + 2500);
        while (m_player->IsPlaying(m_id) && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            m_player->RefillAll();
        }
        Stop();
    }
    return true;
}

void CWavePlayer::Stop() {
    if (m_player && m_id != 0) {
        m_player->Stop(m_id);
    }
    m_id = 0;
}

void CWavePlayer::Close() {
    Stop();
    m_path.clear();
}
