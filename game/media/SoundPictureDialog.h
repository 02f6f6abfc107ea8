// CSoundPictureDialog: the victory screen: a picture dialog whose sound plays through the
// game's sound player; modeless, so closing hides it and its owner deletes it.
#pragma once

#include <string>

#include "game/media/PictureDialog.h"

class CSoundPlayer;

class CSoundPictureDialog : public CPictureDialog {
public:
    // `soundPath` may be empty; the sound player is borrowed and may be none.
    CSoundPictureDialog(const std::string& soundPath, const std::string& pictureFile,
                        CSoundPlayer* player, int displayMs);
    ~CSoundPictureDialog() override;

    // Opens it modeless over `owner`; a missing picture leaves it hidden and ended.
    bool Create(platform::Window* owner);
    // The id of the playing sound, 0 when none plays.
    int GetSoundId() const { return m_soundId; }

protected:
    // With a sound, only its end, a click or a key closes the picture: a sound that does not
    // play leaves it up. Without one, the display time applies.
    void StartEnding() override;
    bool PlaySound() override;
    void StopSound() override;

private:
    std::string m_soundPath;
    CSoundPlayer* m_player;
    int m_soundId = 0;
};
