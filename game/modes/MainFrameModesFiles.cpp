// The e-mail and hot-seat battle files: writing the battle with the turn's move log, reading a
// file the opponent sent, and making its battle the current one once its replay has run.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <ios>
#include <sstream>
#include <string>

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/windows/MapWindow.h"
#include "engine/GameClock.h"
#include "engine/Random.h"
#include "game/app/GameContext.h"
#include "game/app/GameOptions.h"
#include "game/app/PlayerTexts.h"
#include "game/modes/KeyDialog.h"
#include "game/modes/MainFrameModes.h"
#include "net/PbemFile.h"
#include "platform/services/AudioDevice.h"
#include "platform/services/Profile.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr const char* kPbemCaption = "PBEM Message";

// Makes `name` anew, readable and writable by its owner only, never through a link planted
// under the name.
bool CreateOwnerOnlyFile(const char* name) {
    std::remove(name);
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    return ::close(fd) == 0;
}

// A text reads as a battle when a battle of its own reads it; the live one is left alone.
bool ReadsAsBattle(const std::string& text, const std::string& dataFolder) {
    CBattle scratch;
    scratch.SetDataFolder(dataFolder);
    std::istringstream in(text);
    return scratch.ReadBattle(in, true);
}

// The header key as this player's profile sets it.
CText PbemHeaderKey() {
    return CText(ReadPbemHeaderKey(platform::Profile::Get()));
}

}  // namespace

bool CMainFrameModes::WritePbemBattle(std::ostream& out) {
    // 1. The header, and the keys of an enciphered file.
    CPbemFile file;
    file.m_enciphered = IsPbemEncrypted();
    if (file.m_enciphered) {
        AskPlayerKey();
        file.m_keys[0] = m_playerKeys[0];
        file.m_keys[1] = m_playerKeys[1];
    }
    // 2. The body: still in control, the writer reopens it as himself; after his control ended
    // the reader becomes the other side, and the writer's bid becomes his opponent's.
    if (IsLocalControl() || CanRunAutoDefensiveFire()) {
        file.m_body = {0, m_localSide, m_opponentBid, m_ownBid};
    } else {
        file.m_body = {1, 1 - m_localSide, m_ownBid, kPbemNoBid};
    }
    std::ostringstream battle;
    if (!GetBattle().WriteBattle(battle)) {
        return false;
    }
    file.m_battle = battle.str();
    // 3-4. The turn's move log, then everything at once.
    if (!CopyMoveLog(file.m_moveLog) || !WritePbemFile(out, file, PbemHeaderKey())) {
        return false;
    }
    // 5. The player learns what the file is for, once it is written: what the stream still
    // buffers goes out first, so that a full disk fails the save before the notice, not after.
    out.flush();
    const bool toMove = GetBattle().m_clock.m_side == m_localSide;
    if (m_completed && m_playMode == kPlayByEmail && !toMove) {
        platform::ShowMessageBox(this, "End of Play-by-Email game", kPbemCaption,
                                 platform::kMessageOk);
        UpdateNow();
    } else if (!out.fail() && m_playMode == kPlayByEmail && !IsLocalControl() &&
               !CanRunAutoDefensiveFire()) {
        if (IsCampaign()) {
            GetGameContext().campaignState = 2;
        } else {
            platform::ShowMessageBox(this, "Battle file is ready to be E-Mailed to your opponent",
                                     kPbemCaption, platform::kMessageOk);
            UpdateNow();
        }
    }
    // 6. Repaint.
    Invalidate();
    return !out.fail();
}

bool CMainFrameModes::ReadPbemBattle(std::istream& in) {
    // 1-3. The whole file into memory; nothing of the frame changes while it is checked.
    m_enciphered = false;
    CPbemFile file;
    if (ReadPbemFile(in, file, PbemHeaderKey()) != PbemReadResult::kRead) {
        return false;
    }
    m_enciphered = file.m_enciphered;
    if (!ReadsAsBattle(file.m_battle, GetBattle().GetDataFolder())) {
        return false;
    }
    // 4. The key of the side the file makes this player.
    const int side = file.m_body.m_side;
    if (!CheckPlayerKey(side, file.m_keys[side])) {
        m_completed = true;
        return false;
    }
    // 5-6. The opponent's log for the replay; the battle stays in memory.
    if (!ExtractMoveLog(file.m_moveLog)) {
        return false;
    }
    m_playerKeys[0] = file.m_keys[0];
    m_playerKeys[1] = file.m_keys[1];
    SetLocalSide(side);
    m_opponentBid = file.m_body.m_opponentBid;
    m_ownBid = file.m_body.m_ownBid;
    m_pbemBattle = std::move(file.m_battle);
    m_pbemBattleReads = true;
    // Every opening of the same file rolls the same dice afterwards.
    SetRandomSeed(static_cast<std::int32_t>(file.m_seed));
    // 7. Hot seat: the other player takes the chair.
    if (m_playMode == kHotSeat) {
        if (GetMapWindow().IsBeepOnError()) {
            if (platform::AudioDevice* device = platform::AudioDevice::GetDefault()) {
                device->Beep();
            }
        }
        platform::ShowMessageBox(this, ReadyForPlayerText(GetSideName(m_localSide)),
                                 "Hot-Seat Play", platform::kMessageOk);
        Invalidate();
        UpdateNow();
    }
    // 8. A file written after the sender's turn offers his turn as a replay; one saved in the
    // middle of one's own turn goes on with it.
    if (file.m_body.m_flag == 0) {
        return LoadPbemBattle(false, false);
    }
    const std::string question =
        std::string("Do you want to see the ") + GetSideName(1 - m_localSide) + " battle replay?";
    const int answer =
        platform::ShowMessageBox(this, question, "Replay Message", platform::kMessageYesNoCancel);
    UpdateNow();
    if (answer == platform::kIdYes) {
        // The replay's end loads the file's battle.
        StartReplay(kMoveLogName);
    } else if (answer == platform::kIdNo) {
        PlayNextMusic();
        LoadPbemBattleState(true, true);
    } else if (IsCampaign()) {
        Post(platform::Message{platform::kMessageClose, 0, 0});
    } else if (m_playMode == kHotSeat) {
        LoadPbemBattleState(true, true);
    } else {
        // The old battle stays on screen, so the opponent's file must not become its document:
        // a later save would overwrite it.
        SetFileName("");
        RestartMoveLog();
        m_completed = true;
    }
    // 9.
    return true;
}

bool CMainFrameModes::LoadPbemBattleState(bool restartLog, bool showUnits) {
    if (LoadPbemBattle(restartLog, showUnits)) {
        return true;
    }
    m_completed = true;
    platform::ShowMessageBox(this, "Error reading battle file", "File Read Error",
                             platform::kMessageOk);
    UpdateNow();
    return false;
}

bool CMainFrameModes::LoadPbemBattle(bool restartLog, bool showUnits) {
    // 1. The opponent offers to end the game.
    if (m_opponentBid != kPbemNoBid) {
        platform::ShowMessageBox(this, "Your opponent has placed a PBEM termination bid",
                                 kPbemCaption,
                                 platform::kMessageOk | platform::kMessageIconWarning);
        Invalidate();
        UpdateNow();
    }
    // 2. The battle of the file; a text not known to read is tried on a scratch battle first.
    CBattle& battle = GetBattle();
    if (!m_pbemBattleReads && !ReadsAsBattle(m_pbemBattle, battle.GetDataFolder())) {
        return false;
    }
    std::istringstream in(m_pbemBattle);
    if (!battle.ReadBattle(in, true)) {
        return false;
    }
    if (!restartLog) {
        // 4. The log of the turn in progress goes on.
        m_log.close();
        m_log.clear();
        m_log.open(kMoveLogName, std::ios::out | std::ios::app);
        OnBattleLoaded();
        return true;
    }
    // 3.1-3.3. A fresh log that starts with the whole battle, seen from this player's side.
    RestartMoveLog();
    const bool fog0 = battle.IsFogOfWar(0);
    const bool fog1 = battle.IsFogOfWar(1);
    battle.SetAIFogOfWar(0, fog1);
    battle.SetAIFogOfWar(1, fog0);
    m_completed = false;
    SendFullState();
    // 3.4. The view.
    if (showUnits) {
        GetMapWindow().ResetForScenario();
        GetInfoArea().LoadLeaderFaces();
        const CHexLocation centre = battle.GetUnitsCentre(nullptr);
        JumpToHex(centre.m_column, centre.m_row, true);
    } else {
        GetMapWindow().RedrawMap(true);
    }
    // 3.5. Title and the phase's end.
    SetText(IsCampaign() ? std::string("Campaign Game") : std::string(battle.GetTitle().c_str()));
    OnPhaseEnded();
    // 3.6. One's own outgoing file: nothing to play until the opponent answers.
    if (m_playMode == kPlayByEmail && battle.m_clock.m_side != m_localSide) {
        m_completed = true;
    }
    return true;
}

void CMainFrameModes::ResetExchange() {
    m_playerKeys[0] = "";
    m_playerKeys[1] = "";
    m_completed = false;
    if (IsFileExchangeMode()) {
        RestartMoveLog();
    }
}

void CMainFrameModes::AskPlayerKey() {
    CText& key = m_playerKeys[m_localSide & 1];
    if (!key.IsEmpty()) {
        return;
    }
    CKeyDialog dialog(m_localSide);
    const int answer = dialog.DoModal(this);
    UpdateNow();
    if (answer == platform::kIdOk) {
        key = dialog.GetKey();
    }
}

bool CMainFrameModes::CheckPlayerKey(int side, const CText& storedKey) {
    if (!IsPbemEncrypted() || storedKey.IsEmpty()) {
        return true;
    }
    CKeyDialog dialog(side);
    const int answer = dialog.DoModal(this);
    UpdateNow();
    return answer == platform::kIdOk && dialog.GetKey() == storedKey;
}

bool CMainFrameModes::CopyMoveLog(std::string& moveLog) {
    // Closing flushes the turn's last messages; a write that failed on the way shows here.
    m_log.close();
    const bool closed = !m_log.fail();
    m_log.clear();
    if (!closed) {
        return false;
    }
    std::ifstream in(kMoveLogName, std::ios::in | std::ios::binary);
    if (!in.is_open()) {
        return false;
    }
    std::ostringstream text;
    char buffer[8192];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.write(buffer, in.gcount());
    }
    const bool read = !in.bad();
    in.close();
    m_log.open(kMoveLogName, std::ios::out | std::ios::app);
    if (!read) {
        return false;
    }
    moveLog = text.str();
    return m_log.is_open() && !m_log.fail();
}

bool CMainFrameModes::RestartMoveLog() {
    m_log.close();
    m_log.clear();
    if (!CreateOwnerOnlyFile(kMoveLogName)) {
        return false;
    }
    m_log.open(kMoveLogName, std::ios::out | std::ios::trunc);
    return m_log.is_open();
}

bool CMainFrameModes::ExtractMoveLog(const std::string& text) {
    m_log.close();
    m_log.clear();
    if (!CreateOwnerOnlyFile(kMoveLogName)) {
        return false;
    }
    std::ofstream out(kMoveLogName, std::ios::out | std::ios::trunc | std::ios::binary);
    out << text;
    out.close();
    return !out.fail();
}
