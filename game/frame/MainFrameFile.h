// CMainFrameFile: layer 12 of the game's main frame, the file layer: new battles from scenarios
// with the start settings of the play mode, battle files in the play mode's format, saving,
// snapshots, replays, and the start-up.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "game/frame/BattleFileCheck.h"
#include "game/frame/MainFrameView.h"
#include "game/shared/FileDialogParams.h"

// The battle-file type of a play mode, for opening (`save` false) or saving: filter, default
// extension, the offered "battle.*" name when saving, binary for the network modes (1, 2).
// Modes other than 1, 2, 3 and 5 are normal play.
CFileDialogParams GetBattleFileParams(int playMode, bool save);

// The start settings of a new battle.
struct CBattleSettings {
    // Per side: 0 manual, 1 commander control, 2 automatic.
    std::array<int, 2> modes = {0, 0};
    // Per side: the local player may not see that side's units.
    std::array<bool, 2> fogOfWar = {false, false};
    int advantage = 0;
    std::uint32_t rules = 0;
};

class CMainFrameFile : public CMainFrameView {
public:
    // `startMode` is the play mode asked for on the command line; `open` opens `fileName` as a
    // saved battle. In a campaign battle the file is the name with ".btc" added.
    CMainFrameFile(std::string_view fileName, int startMode, bool open, bool campaign,
                   int campaignSide);

    const std::string& GetStartFile() const { return m_startFile; }
    int GetStartMode() const { return m_startMode; }

    // Starts a new battle from the scenario file with the settings asked for; false, with a
    // message box and the reason in the status bar and the log, when it cannot be opened or
    // read. The file is read before anything is asked, and a file that fails leaves the battle
    // on screen as it was.
    bool OpenScenarioToPlay(const std::string& path);
    // Reads a saved battle; the path becomes the document's file name unless the read failed.
    // False, with a message box and the reason in the status bar and the log, on failure; the
    // battle on screen then stays, with the name it had (none when there is no battle yet), so
    // that no later Save writes over the file that failed.
    bool OpenBattleFile(const std::string& path);
    // Asks the start settings of a new battle by play mode (campaign, normal, hot seat, modem)
    // and writes the rules word chosen to the profile.
    CBattleSettings AskBattleSettings();
    // The file-selection dialog; OK replaces the start mode, open flag and start file (and sets
    // the host's waiting flag exactly for kNetworkHost). False on Cancel, changing nothing. With
    // `current` the dialog opens on the start mode, open flag and start file as they are.
    bool ShowFileSelection(bool current = false);
    // Whether a battle has been read or started since the frame was made or last reset.
    bool HasBattle() const { return m_hasBattle; }

    // Document operations in the play mode's format.
    // In a campaign battle the battle is saved without asking; true only once it was saved,
    // or when the player chose to exit anyway.
    bool SaveModified() override;
    void SaveFile() override;
    void SaveFileAs() override;
    void OnNewFile() override;
    // Reads a battle; a file that does not read leaves the battle as it was, nothing sent and
    // nothing treated as loaded.
    bool ReadFile(std::istream& in) override;
    bool WriteFile(std::ostream& out) override;
    void GetOpenParams(CFileDialogParams& params) override;
    void GetSaveParams(CFileDialogParams& params) override;

    // The frame's own operations.
    // The layers below; no battle is on hand any longer.
    void OnBattleReset() override;
    // The layers below; then, in play by e-mail without local control, the end of the turn.
    bool OnBattleLoaded() override;
    // The phase advance; then the end of an e-mail turn, or the hot-seat file saved and read
    // again for the other player.
    bool AdvancePhase(bool local) override;
    // Runs the start-up with the command line's mode, file and open flag.
    bool StartUp() override;
    // The host's first key: the start file is opened for the connected caller.
    void OnNewKey() override;

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;

private:
    void OnNew();
    void OnOpen();
    // The refusals New and Open share, in order, with each command's own texts; false, with the
    // refusal in the status bar (or silently while a replay runs), when no battle may replace
    // this one.
    bool MayReplaceBattle(std::string_view campaign, std::string_view caller,
                          std::string_view remote);
    void OnFileSelection();
    void OnSnapshot();
    void OnReplay();
    // Starts the play mode of the start mode (nothing for normal play).
    void StartPlayMode(int mode);
    // Opens the start file as a saved battle, or runs Open when there is none; true when a file
    // was tried and not read.
    bool OpenStartBattle();
    // The start file as the open flag says (a saved battle, else a scenario when one is named);
    // true when a file was tried and not read.
    bool OpenStartFile();
    // While nothing is on screen after a failed start, the file selection comes again on the
    // file that failed, until a battle is read or the player cancels.
    void OfferStartAgain(bool failed);
    // A normal-play battle file read on a battle of its own first, then into the live one.
    bool ReadNormalBattle(std::istream& in);
    // The kind of battle file the play mode reads.
    BattleFileKind GetBattleFileKind() const;
    // The failed file and why, in the status bar and the log.
    void ReportUnreadable(const std::string& path, BattleFileKind kind);
    // After `failed` did not read: the battle on screen keeps its own name; none without a
    // battle, nor when its own file is the one that failed, so that no save writes over a file
    // that no longer reads as it did.
    void KeepBattleFileName(const std::string& battleFile, const std::string& failed);
    // Hot seat after the local player lost control: the battle saved and read again, which
    // calls the other player; without a file that took the save, read again from memory.
    void HandOverHotSeat();
    // Network modes never open their file here: the host waits for its caller's key.
    bool OpensFileAtStart() const { return m_startMode != 1 && m_startMode != 2; }
    // The new battle's steps after the scenario was read: the settings asked before it, then the
    // hexes the start changed redrawn and, by the host, sent with the whole state.
    void TakeBattleSettings(const CBattleSettings& settings);
    void ShowAndSendStartedHexes(const CHexList& hexes);
    // A warning box over the frame, repainted after.
    void ShowFileMessage(std::string_view text, std::string_view caption);

    std::string m_startFile;
    int m_startMode = 0;
    bool m_open = false;
    bool m_hasBattle = false;
    // What the last ReadFile came to, for the Open command, which reads through the base.
    enum class ReadOutcome { kNone, kRead, kFailed };
    ReadOutcome m_lastRead = ReadOutcome::kNone;
    std::string m_failedFile;  // the file name the last failed ReadFile was reading
};
