#include "game/modes/PbemExchange.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <ios>
#include <sstream>

#include "ai/Battle.h"
#include "engine/GameClock.h"
#include "engine/Random.h"
#include "game/app/GameContext.h"
#include "game/app/GameOptions.h"
#include "game/app/PlayerTexts.h"
#include "game/modes/KeyDialog.h"
#include "game/modes/PlayMode.h"
#include "net/PbemFile.h"
#include "platform/core/Window.h"
#include "platform/services/Profile.h"
#include "platform/ui/Dialog.h"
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

// A text reads as a whole battle when a battle of its own reads it; the live one is left
// alone.
bool ReadsAsBattle(const std::string& text, const std::string& dataFolder) {
    CBattle scratch;
    scratch.SetDataFolder(dataFolder);
    std::istringstream in(text);
    return scratch.ReadBattle(in);
}

// The header key as this player's profile sets it.
CText PbemHeaderKey() {
    return CText(ReadPbemHeaderKey(platform::Profile::Get()));
}

}  // namespace

CPbemExchange::CPbemExchange(platform::Window& window, CFrame& frame, std::ofstream& log)
    : m_window(window), m_frame(frame), m_log(log) {}

bool CPbemExchange::Write(std::ostream& out) {
    // The header, and the keys of an enciphered file.
    CPbemFile file;
    file.m_enciphered = m_frame.IsPbemEncrypted();
    if (file.m_enciphered) {
        AskPlayerKey();
        file.m_keys[0] = m_playerKeys[0];
        file.m_keys[1] = m_playerKeys[1];
    }
    // The body and the battle.
    SetBody(file);
    std::ostringstream battle;
    if (!m_frame.GetBattle().WriteBattle(battle)) {
        return false;
    }
    file.m_battle = battle.str();
    // The turn's move log, then everything at once.
    if (!CopyMoveLog(file.m_moveLog) || !WritePbemFile(out, file, PbemHeaderKey())) {
        return false;
    }
    // What the stream still buffers goes out, so that a full disk fails the save. The player
    // learns what the file is for only once it is whole under its own name (ShowWrittenNotice).
    out.flush();
    // Repaint.
    m_window.Invalidate();
    return !out.fail();
}

void CPbemExchange::SetBody(CPbemFile& file) {
    const int localSide = m_frame.GetLocalSide();
    if (m_frame.IsLocalControl() || m_frame.CanRunAutoDefensiveFire()) {
        file.m_body = {0, localSide, m_opponentBid, m_ownBid};
    } else {
        // After an agreed end the last field carries the agreed level instead of the bid.
        file.m_body = m_agreedLevel == kPbemNoBid
                          ? CPbemBody{1, 1 - localSide, m_ownBid, kPbemNoBid}
                          : CPbemBody{1, 1 - localSide, kPbemNoBid, m_agreedLevel};
    }
}

void CPbemExchange::ShowWrittenNotice() {
    const bool email = m_frame.GetPlayMode() == kPlayByEmail;
    const bool toMove = m_frame.GetBattle().m_clock.m_side == m_frame.GetLocalSide();
    if (m_frame.IsCompleted() && email && !toMove) {
        platform::ShowMessageBox(&m_window, "End of Play-by-Email game", kPbemCaption,
                                 platform::kMessageOk);
        m_window.UpdateNow();
    } else if (email && !m_frame.IsLocalControl() && !m_frame.CanRunAutoDefensiveFire()) {
        if (m_frame.IsCampaign()) {
            GetGameContext().campaignState = 2;
        } else {
            platform::ShowMessageBox(&m_window,
                                     "Battle file is ready to be E-Mailed to your opponent",
                                     kPbemCaption, platform::kMessageOk);
            m_window.UpdateNow();
        }
    }
}

bool CPbemExchange::Read(std::istream& in) {
    // The whole file into memory; nothing of the frame changes while it is checked.
    m_enciphered = false;
    CPbemFile file;
    if (ReadPbemFile(in, file, PbemHeaderKey()) != PbemReadResult::kRead) {
        return false;
    }
    m_enciphered = file.m_enciphered;
    if (!ReadsAsBattle(file.m_battle, m_frame.GetBattle().GetDataFolder())) {
        return false;
    }
    // The key of the side the file makes this player.
    const int side = file.m_body.m_side;
    if (!CheckPlayerKey(side, file.m_keys[side])) {
        m_frame.SetCompleted(true);
        return false;
    }
    // The opponent's log for the replay; the battle stays in memory.
    if (!TakeFile(file)) {
        return false;
    }
    // Hot seat: the other player takes the chair.
    if (m_frame.GetPlayMode() == kHotSeat) {
        ShowChairChange();
    }
    // A file saved in the middle of one's own turn goes on with it.
    if (file.m_body.m_flag == 0) {
        return LoadBattle(false, false);
    }
    // A file written after the sender's turn offers his turn as a replay; the file is read
    // whatever the player answers.
    OfferReplay();
    return true;
}

bool CPbemExchange::TakeFile(CPbemFile& file) {
    if (!ExtractMoveLog(file.m_moveLog)) {
        return false;
    }
    m_playerKeys[0] = file.m_keys[0];
    m_playerKeys[1] = file.m_keys[1];
    m_frame.SetLocalSide(file.m_body.m_side);
    m_opponentBid = file.m_body.m_opponentBid;
    m_ownBid = file.m_body.m_ownBid;
    // A file written after the writer's turn leaves the reader no bid of his own; a level in
    // its place is the end both players agreed on.
    m_agreedLevel = kPbemNoBid;
    if (file.m_body.m_flag == 1) {
        m_agreedLevel = m_ownBid;
        m_ownBid = kPbemNoBid;
    }
    m_battle = std::move(file.m_battle);
    m_battleReads = true;
    // Every opening of the same file rolls the same dice afterwards.
    SetRandomSeed(static_cast<std::int32_t>(file.m_seed));
    return true;
}

void CPbemExchange::ShowChairChange() {
    m_frame.BeepOnError();
    platform::ShowMessageBox(&m_window, ReadyForPlayerText(GetSideName(m_frame.GetLocalSide())),
                             "Hot-Seat Play", platform::kMessageOk);
    m_window.Invalidate();
    m_window.UpdateNow();
}

void CPbemExchange::OfferReplay() {
    const std::string question = std::string("Do you want to see the ") +
                                 GetSideName(1 - m_frame.GetLocalSide()) + " battle replay?";
    const int answer = platform::ShowMessageBox(&m_window, question, "Replay Message",
                                                platform::kMessageYesNoCancel);
    m_window.UpdateNow();
    if (answer == platform::kIdYes) {
        // The replay's end loads the file's battle.
        m_frame.StartReplay(kMoveLogName);
    } else if (answer == platform::kIdNo) {
        m_frame.PlayNextMusic();
        LoadBattleState(true, true);
    } else if (m_frame.IsCampaign()) {
        m_window.Post(platform::Message{platform::kMessageClose, 0, 0});
    } else if (m_frame.GetPlayMode() == kHotSeat) {
        LoadBattleState(true, true);
    } else {
        // The old battle stays on screen, so the opponent's file must not become its document:
        // a later save would overwrite it.
        m_frame.ClearFileName();
        RestartMoveLog();
        m_frame.SetCompleted(true);
    }
}

bool CPbemExchange::LoadBattleState(bool restartLog, bool showUnits) {
    if (LoadBattle(restartLog, showUnits)) {
        return true;
    }
    m_frame.SetCompleted(true);
    platform::ShowMessageBox(&m_window, "Error reading battle file", "File Read Error",
                             platform::kMessageOk);
    m_window.UpdateNow();
    return false;
}

bool CPbemExchange::LoadBattle(bool restartLog, bool showUnits) {
    // The opponent offers to end the game.
    if (m_opponentBid != kPbemNoBid) {
        platform::ShowMessageBox(&m_window, "Your opponent has placed a PBEM termination bid",
                                 kPbemCaption,
                                 platform::kMessageOk | platform::kMessageIconWarning);
        m_window.Invalidate();
        m_window.UpdateNow();
    }
    // The battle of the file, with the fog of war its writer played under; a text not known
    // to read is tried on a scratch battle first. This player sees it from his own side, and
    // plays it himself: the sides the writer gave to the computer were his choice, not this
    // player's.
    CBattle& battle = m_frame.GetBattle();
    if (!m_battleReads && !ReadsAsBattle(m_battle, battle.GetDataFolder())) {
        return false;
    }
    std::istringstream in(m_battle);
    if (!battle.ReadBattle(in)) {
        return false;
    }
    battle.SetBothSidesManual();
    m_frame.SetViewerFogOfWar();
    // A file saved in the middle of one's own turn: the turn's log goes on, and so does the
    // turn.
    if (!restartLog) {
        m_log.close();
        m_log.clear();
        m_log.open(kMoveLogName, std::ios::out | std::ios::app);
        m_frame.OnBattleLoaded();
        return true;
    }
    // A fresh log that starts with the whole battle, seen from this player's side.
    RestartMoveLog();
    m_frame.SetCompleted(false);
    m_frame.SendFullState();
    // The view.
    m_frame.ShowReadBattle(showUnits);
    // The title, and the phase's end.
    m_window.SetText(m_frame.IsCampaign() ? std::string("Campaign Game")
                                          : std::string(battle.GetTitle().c_str()));
    m_frame.OnPhaseEnded();
    // One's own outgoing file: nothing to play until the opponent answers.
    if (m_frame.GetPlayMode() == kPlayByEmail && battle.m_clock.m_side != m_frame.GetLocalSide()) {
        m_frame.SetCompleted(true);
    }
    // The opponent accepted this player's bid: the battle ends here too, as agreed.
    if (m_frame.GetPlayMode() == kPlayByEmail && m_agreedLevel != kPbemNoBid) {
        m_frame.EndBattleByAgreement(m_agreedLevel);
    }
    return true;
}

void CPbemExchange::Reset() {
    m_playerKeys[0] = "";
    m_playerKeys[1] = "";
    m_agreedLevel = kPbemNoBid;
    m_frame.SetCompleted(false);
    if (m_frame.GetPlayMode() == kPlayByEmail || m_frame.GetPlayMode() == kHotSeat) {
        RestartMoveLog();
    }
}

void CPbemExchange::AskPlayerKey() {
    CText& key = m_playerKeys[m_frame.GetLocalSide() & 1];
    if (!key.IsEmpty()) {
        return;
    }
    CKeyDialog dialog(m_frame.GetLocalSide());
    const int answer = dialog.DoModal(&m_window);
    m_window.UpdateNow();
    if (answer == platform::kIdOk) {
        key = dialog.GetKey();
    }
}

bool CPbemExchange::CheckPlayerKey(int side, const CText& storedKey) {
    if (!m_frame.IsPbemEncrypted() || storedKey.IsEmpty()) {
        return true;
    }
    CKeyDialog dialog(side);
    const int answer = dialog.DoModal(&m_window);
    m_window.UpdateNow();
    return answer == platform::kIdOk && dialog.GetKey() == storedKey;
}

bool CPbemExchange::CopyMoveLog(std::string& moveLog) {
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

bool CPbemExchange::RestartMoveLog() {
    m_log.close();
    m_log.clear();
    if (!CreateOwnerOnlyFile(kMoveLogName)) {
        return false;
    }
    m_log.open(kMoveLogName, std::ios::out | std::ios::trunc);
    return m_log.is_open();
}

bool CPbemExchange::ExtractMoveLog(const std::string& text) {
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
