// CPbemExchange: the battle files of play by e-mail and hot seat. It writes the battle with the
// turn's move log for the opponent, reads and checks the file he sent before anything changes,
// and makes its battle the current one once its replay has run. It owns what the last file read
// left behind: the players' keys, the deciphered battle, the bids and whether it was enciphered.
// The move log itself is the frame's stream; the exchange closes, copies and restarts it.
#pragma once

#include <fstream>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Text.h"

class CBattle;
struct CPbemFile;

namespace platform {
class Window;
}

// The e-mail and hot-seat move log, in the working folder.
inline constexpr const char* kMoveLogName = "pbemail.yyy";

class CPbemExchange {
public:
    // What the exchange asks of the frame that owns it.
    class CFrame {
    public:
        virtual ~CFrame() = default;
        virtual CBattle& GetBattle() = 0;
        virtual int GetPlayMode() const = 0;
        virtual int GetLocalSide() const = 0;
        // This computer's player takes `side`, as the players' lists take it.
        virtual void SetLocalSide(int side) = 0;
        virtual bool IsCampaign() const = 0;
        virtual bool IsLocalControl() const = 0;
        virtual bool CanRunAutoDefensiveFire() const = 0;
        virtual bool IsPbemEncrypted() const = 0;
        virtual bool IsCompleted() const = 0;
        virtual void SetCompleted(bool completed) = 0;
        // The player asked for a beep with the boxes that want his attention.
        virtual void BeepOnError() = 0;
        virtual void StartReplay(std::string_view fileName) = 0;
        virtual void PlayNextMusic() = 0;
        // The document forgets its file, so that a later save asks for a name.
        virtual void ClearFileName() = 0;
        // The chain's steps after a battle was read.
        virtual bool OnBattleLoaded() = 0;
        // The battle just read is seen from the local side, under the fog of war it was
        // written with.
        virtual void SetViewerFogOfWar() = 0;
        // 's': the whole battle, to the move log.
        virtual void SendFullState() = 0;
        // The map on the battle just read: with `showUnits` made anew and on its units, else
        // redrawn.
        virtual void ShowReadBattle(bool showUnits) = 0;
        // The chain's steps at the end of a phase.
        virtual bool OnPhaseEnded() = 0;
        // The battle ends at the level both players agreed on, for the first side.
        virtual void EndBattleByAgreement(int firstSideLevel) = 0;
    };

    // `window` owns the boxes and dialogs and carries the title; `log` is the frame's move log.
    // All three outlive the exchange.
    CPbemExchange(platform::Window& window, CFrame& frame, std::ofstream& log);

    // The whole file: header, keys, body, battle, the move log copied, trailer. False when any
    // step failed; the stream then holds nothing worth keeping.
    bool Write(std::ostream& out);
    // Reads a file into memory and checks it (sections, body values, the battle, the key)
    // before anything changes; then the replay question or the battle itself. False on any
    // failure; a wrong key also sets completed.
    bool Read(std::istream& in);
    // Makes the battle of the last file read the current battle. False when it does not read:
    // the previous battle stays, completed is set and "Error reading battle file" is shown.
    bool LoadBattleState(bool restartLog, bool showUnits);
    // A new battle: both keys emptied, completed cleared, the move log restarted in modes 3
    // and 5.
    void Reset();
    // Once the file Write wrote is whole under its own name, the player learns what it is for:
    // the end of the game, or a file ready for the opponent (a campaign records it instead).
    void ShowWrittenNotice();
    // The key dialog for the local side while that side has no key; Cancel leaves it empty.
    void AskPlayerKey();
    // May this player open the file as `side`? True for a file that is not enciphered and for
    // an empty stored key; otherwise the key dialog, and true exactly for the same text.
    bool CheckPlayerKey(int side, const CText& storedKey);
    // The move log closed, made anew owner-only and opened for writing; false when it could
    // not be made.
    bool RestartMoveLog();

    // The last e-mail file read had an enciphered header.
    bool WasEnciphered() const { return m_enciphered; }
    void SetEnciphered(bool enciphered) { m_enciphered = enciphered; }
    // The levels bid in this player's and the opponent's last e-mail files; -1 none.
    int GetOwnBid() const { return m_ownBid; }
    int GetOpponentBid() const { return m_opponentBid; }
    void SetOwnBid(int bid) { m_ownBid = bid; }
    // The level, for the first side, at which both players agreed to end the battle; -1 none.
    // A file written after the agreement carries it to the bidder in its body's last field,
    // which is -1 in every other file written after a turn.
    int GetAgreedLevel() const { return m_agreedLevel; }
    void SetAgreedLevel(int level) { m_agreedLevel = level; }
    void SetBids(int own, int opponent) {
        m_ownBid = own;
        m_opponentBid = opponent;
    }
    // The deciphered battle text that LoadBattleState reads next, not yet known to read.
    void SetBattleText(std::string text) {
        m_battle = std::move(text);
        m_battleReads = false;
    }

private:
    // Write's body: still in control, the writer reopens the file as himself; after his control
    // ended the reader becomes the other side, and the writer's bid becomes his opponent's.
    void SetBody(CPbemFile& file);
    // Read's last steps on a checked file: its log, keys, side, bids, battle and seed.
    bool TakeFile(CPbemFile& file);
    // Hot seat: the other player takes the chair.
    void ShowChairChange();
    // The file ends the sender's turn: his turn as a replay, or the file's battle at once.
    void OfferReplay();
    // Closes the move log and puts the whole of it into `moveLog`, then opens it again for
    // appending; false when closing, reading or reopening failed.
    bool CopyMoveLog(std::string& moveLog);
    // The move log closed and made anew owner-only holding `text`; it stays closed, so that a
    // replay reads it whole. False when it could not be written.
    bool ExtractMoveLog(const std::string& text);
    // LoadBattleState without its error box.
    bool LoadBattle(bool restartLog, bool showUnits);

    platform::Window& m_window;
    CFrame& m_frame;
    std::ofstream& m_log;
    bool m_enciphered = false;
    CText m_playerKeys[2];
    // The battle text of the last file read, deciphered; it never reaches the disk in clear.
    std::string m_battle;
    // The text is known to read as a battle, so the live battle may read it at once.
    bool m_battleReads = false;
    int m_ownBid = -1;
    int m_opponentBid = -1;
    int m_agreedLevel = -1;
};
