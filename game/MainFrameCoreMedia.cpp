// The core layer's sounds, animations and music.
#include "display/MapWindow.h"
#include "engine/HexLocation.h"
#include "engine/StackEntry.h"
#include "game/MainFrameCore.h"

// Ignores the name and returns at once; no file is opened.
void CMainFrameCore::PlaySound(std::string_view fileName) {
    (void)fileName;
}

void CMainFrameCore::PlayMeleeEffects(int column, int row) {
    (void)column, (void)row;
}

// Returns without waiting, so the caller goes straight on to its next step. None of the hexes or
// the position is checked.
void CMainFrameCore::AnimateFire(int firerColumn, int firerRow, int position, int targetColumn,
                                 int targetRow) {
    (void)firerColumn, (void)firerRow, (void)position, (void)targetColumn, (void)targetRow;
}

void CMainFrameCore::AnimateFireFrom(const CStackEntry& firer, const CHexLocation& firerHex,
                                     const CHexLocation& targetHex) {
    (void)firer, (void)firerHex, (void)targetHex;
}

void CMainFrameCore::PlayNextMusic() {}

void CMainFrameCore::PlayMusic(std::string_view fileName) {
    (void)fileName;
}

void CMainFrameCore::StopMusic() {}

// Leaves the notice's value unread and starts no further track from here.
void CMainFrameCore::OnMusicNotice(std::int64_t first) {
    (void)first;
}
