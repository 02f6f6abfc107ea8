// CWavePlayer: one wave file played on the run's shared audio device, with or without a
// notice when it ends.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

class CSoundPlayer;

class CWavePlayer {
public:
    // Opens `file` when one is given.
    explicit CWavePlayer(const std::string& file = {});
    ~CWavePlayer();
    CWavePlayer(const CWavePlayer&) = delete;
    CWavePlayer& operator=(const CWavePlayer&) = delete;

    // Closes, then opens `file` when CWaveReader accepts it; answers whether it is open.
    bool Open(const std::string& file);
    bool IsOpen() const { return !m_path.empty(); }
    // Plays the file; with a window, posts it (kSoundDoneMessage, 1, 0) at the end, without
    // one, returns at the end. False when closed or when the sound cannot play.
    bool Play(platform::WindowHandle notify = {});
    void Stop();
    void Close();

private:
    std::string m_path;
    std::unique_ptr<CSoundPlayer> m_player;
    int m_id = 0;
    double m_seconds = 0;
};
