// The core layer's sounds, animations and music.
#include <memory>

#include "ai/Battle.h"
#include "display/windows/MapWindow.h"
#include "engine/HexLocation.h"
#include "engine/StackEntry.h"
#include "game/frame/MainFrameCore.h"
#include "game/media/SoundNames.h"
#include "game/media/SoundNotify.h"
#include "game/media/SoundPlayer.h"
#include "game/media/SoundTable.h"

namespace {

std::string InFolder(const std::string& folder, std::string_view fileName) {
    if (folder.empty()) {
        return std::string(fileName);
    }
    return folder + "/" + std::string(fileName);
}

}  // namespace

void CMainFrameCore::PlaySound(std::string_view fileName) {
    if (!m_sound) {
        return;
    }
    m_soundPlayer->Play(InFolder(m_soundsFolder, fileName), nullptr);
}

void CMainFrameCore::PlayMeleeEffects(int column, int row) {
    const std::optional<std::string> name = sound_names::MeleeSound(
        *m_soundTable, m_battle->GetStack(column, row), sound_names::MeleeSoundRandom());
    if (name) {
        PlaySound(*name);
    }
    if (m_mapWindow->Is3D()) {
        m_mapWindow->AnimateMelee(column, row);
    }
}

void CMainFrameCore::AnimateFire(int firerColumn, int firerRow, int position, int targetColumn,
                                 int targetRow) {
    const CStackEntry* entry = m_battle->GetStack(firerColumn, firerRow);
    for (int i = 1; entry != nullptr && i < position; ++i) {
        entry = CStackList::GetNext(entry);
    }
    if (entry == nullptr || position < 1) {
        return;
    }
    AnimateFireFrom(*entry, CHexLocation(firerColumn, firerRow),
                    CHexLocation(targetColumn, targetRow));
}

void CMainFrameCore::AnimateFireFrom(const CStackEntry& firer, const CHexLocation& firerHex,
                                     const CHexLocation& targetHex) {
    // The map shows the line of fire and its markers before anything moves or sounds.
    UpdateNow();
    m_mapWindow->RedrawMarkers();
    CRandom& random = sound_names::FireSoundRandom();
    if (std::optional<std::string> weapon =
            sound_names::WeaponSound(*m_soundTable, firer.m_unit, random)) {
        PlaySound(*weapon);
    }
    const bool is3D = m_mapWindow->Is3D();
    // In the 2D views the animation only waits, so that the shot is heard before the impact.
    if (m_sound || is3D) {
        m_mapWindow->AnimateFire(firer.m_unit, firer.m_facing, firerHex.m_column, firerHex.m_row);
    }
    if (std::optional<std::string> explosion =
            sound_names::ExplosionSound(*m_soundTable, firer.m_unit, random)) {
        PlaySound(*explosion);
    }
    if (is3D) {
        m_mapWindow->AnimateImpact(firer.m_unit, targetHex.m_column, targetHex.m_row);
    }
}

void CMainFrameCore::PlayNextMusic() {
    // A generator of its own, so that the music never moves the battle's draws.
    CRandom random;
    const std::string choice = sound_names::ChooseNextMusic(
        sound_names::ListMusicFiles(m_musicFolder), m_musicName, random);
    if (choice.empty()) {
        return;
    }
    PlayMusic(choice);
    m_musicName = choice;
}

void CMainFrameCore::PlayMusic(std::string_view fileName) {
    if (!m_music) {
        return;
    }
    if (m_musicId != 0) {
        m_soundPlayer->Stop(m_musicId);
    }
    auto notice = std::make_unique<CSoundNotify>();
    notice->window = GetHandle();
    notice->message = kSoundDoneMessage;
    notice->first = 1;
    notice->second = 0;
    m_musicId = m_soundPlayer->Play(InFolder(m_musicFolder, fileName), std::move(notice));
}

void CMainFrameCore::StopMusic() {
    if (m_musicId != 0) {
        m_soundPlayer->Stop(m_musicId);
    }
    m_musicId = 0;
    m_musicName.clear();
}

void CMainFrameCore::OnMusicNotice(std::int64_t first) {
    if (first != 1) {
        return;
    }
    // A notice posted before StopMusic, or for a piece already replaced, would start or skip
    // a piece: only the end of the piece that is playing counts.
    if (m_musicId == 0 || m_soundPlayer->IsPlaying(m_musicId)) {
        return;
    }
    PlayNextMusic();
}
