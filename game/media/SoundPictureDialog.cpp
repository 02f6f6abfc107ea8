/*
 * Plays the picture's sound through a borrowed player and keeps only its id. The player's notice
 * goes to this dialog's window, so the window must exist before PlaySound runs.
 */
#include "game/media/SoundPictureDialog.h"

#include <memory>

#include "game/media/SoundNotify.h"
#include "game/media/SoundPlayer.h"

CSoundPictureDialog::CSoundPictureDialog(const std::string& soundPath,
                                         const std::string& pictureFile, CSoundPlayer* player,
                                         int displayMs)
    : CPictureDialog("BlankDialog", pictureFile, displayMs),
      m_soundPath(soundPath),
      m_player(player) {}

// Destroyed here rather than left to the base destructor, where virtual calls would no longer
// reach this class's StopSound.
CSoundPictureDialog::~CSoundPictureDialog() {
    Destroy();
}

bool CSoundPictureDialog::Create(platform::Window* owner) {
    return CreateModeless(owner);
}

void CSoundPictureDialog::StartEnding() {
    if (m_soundPath.empty()) {
        StartDisplayTimer();
    } else {
        PlaySound();
    }
}

bool CSoundPictureDialog::PlaySound() {
    if (m_soundPath.empty() || m_player == nullptr) {
        return false;
    }
    m_soundId = m_player->Play(m_soundPath, std::make_unique<CSoundNotify>(CSoundNotify{
                                                GetHandle(), kSoundDoneMessage, 1, 0}));
    return m_soundId != 0;
}

// Clearing the id makes a second call harmless.
void CSoundPictureDialog::StopSound() {
    if (m_player != nullptr && m_soundId != 0) {
        m_player->Stop(m_soundId);
    }
    m_soundId = 0;
}
