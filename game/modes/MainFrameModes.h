// CMainFrameModes: the play-modes layer: who may act on this computer now, and the hooks by
// which the other layers tell a peer, a log or a recording what has just happened. Until the
// special modes land it is normal play (mode 0) throughout.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

#include "engine/HexLocation.h"
#include "engine/battle/BattleBase.h"
#include "game/MainFrameSettings.h"

class CMainFrameModes : public CMainFrameSettings {
public:
    CMainFrameModes(bool campaign, int campaignSide);

    // A session key arrived; nothing here.
    virtual void OnNewKey();

    // The play mode: 0 normal play.
    int GetPlayMode() const { return 0; }
    // The side this computer's player plays.
    int GetLocalSide() const { return m_localSide; }
    void SetLocalSide(int side) { m_localSide = side; }
    // The battle is over for this player.
    bool IsCompleted() const { return m_completed; }
    void SetCompleted(bool completed) { m_completed = completed; }
    // The host waits for the caller's key before it opens its file.
    bool IsWaitingForKey() const { return m_waitingForKey; }
    void SetWaitingForKey(bool waiting) { m_waitingForKey = waiting; }
    // The last e-mail file read had an enciphered header.
    bool WasEnciphered() const { return m_enciphered; }
    void SetEnciphered(bool enciphered) { m_enciphered = enciphered; }

    // Who may act.
    bool IsLocalControl() const override;
    bool IsLocalCommanderInControl() const;
    // May the local player order the stack positions of the hex? True in normal play.
    bool AreSelectedUnitsOwned(std::span<const int> positions, int column, int row) const;
    bool HexHasOwnUnit(int column, int row) const;
    bool IsReplaying() const { return false; }
    bool IsSessionMaster() const { return false; }
    bool CanRunAutoDefensiveFire() const { return false; }
    // The document's modified flag.
    void SetModified(bool modified);

    // What the peer is told; nothing in normal play.
    void NotifyPhaseAdvance() {}
    void NotifyHexes(const CHexList& hexes) { (void)hexes; }
    void NotifyStackChanged(int column, int row) { (void)column, (void)row; }
    void NotifyReinforcements(const CPositionList& groups) { (void)groups; }
    void NotifyReleases(const CPositionList& releases) { (void)releases; }
    // `position` is the firer's 1-based stack position (0 the last), `direction` the target
    // hexside.
    void NotifyFire(int position, const CHexLocation& firer, int direction,
                    const CHexLocation& target) {
        (void)position, (void)firer, (void)direction, (void)target;
    }
    void NotifyMelee(int column, int row) { (void)column, (void)row; }
    void NotifyLosses() {}
    void NotifyMove(const CHexLocation& from, const CHexLocation& to) { (void)from, (void)to; }
    void NotifyHexChanged(int column, int row) { (void)column, (void)row; }
    void NotifyObjectiveHex(int column, int row) { (void)column, (void)row; }
    void NotifyPlacement(int group, int column, int row) { (void)group, (void)column, (void)row; }
    void NotifyHexStack(int column, int row) { (void)column, (void)row; }
    void NotifyReport(std::string_view text, int column, int row) {
        (void)text, (void)column, (void)row;
    }
    void SendCommandReport(std::string_view text) { (void)text; }
    void SendFullState() {}
    void SendPlayerReady() {}
    void UpdateTurnTimer() {}
    void ShowPlayerUnits() {}

    // Starting and leaving the special modes.
    void StartPlayByEmail() {}
    void StartFromLobby() {}
    void StartReplay(std::string_view fileName) { (void)fileName; }
    // Answers whether the mode was left; in normal play whether the document may be discarded.
    bool LeaveSpecialMode();
    // The battle settings a modem game starts with; false: cancelled.
    bool AskModemSettings(int& localSide, bool& otherFog, int& advantage, int& rules);

    // The e-mail and encrypted battle files; false until those modes exist.
    bool WritePbemBattle(std::ostream& out);
    bool ReadPbemBattle(std::istream& in);
    bool WriteEncryptedBattle(std::ostream& out);
    bool ReadEncryptedBattle(std::istream& in);
    bool LoadPbemBattleState(bool restartLog, bool showUnits);
    void ResetExchange() {}

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;

protected:
    bool OnCreate() override;

private:
    int m_localSide = 0;
    bool m_completed = false;
    bool m_waitingForKey = false;
    bool m_enciphered = false;
};
