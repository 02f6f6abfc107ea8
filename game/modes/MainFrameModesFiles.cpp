// The e-mail and hot-seat battle files: the frame's side of its file exchange.
#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/windows/MapWindow.h"
#include "game/modes/MainFrameModes.h"
#include "game/shared/FrameMapView.h"

// The exchange's questions are answered, and its steps done, by the frame.
class CMainFrameModes::CExchangeHooks final : public CPbemExchange::CFrame {
public:
    explicit CExchangeHooks(CMainFrameModes& frame) : m_frame(frame) {}

    CBattle& GetBattle() override { return m_frame.GetBattle(); }
    int GetPlayMode() const override { return m_frame.GetPlayMode(); }
    int GetLocalSide() const override { return m_frame.GetLocalSide(); }
    void SetLocalSide(int side) override { m_frame.SetLocalSide(side); }
    bool IsCampaign() const override { return m_frame.IsCampaign(); }
    bool IsLocalControl() const override { return m_frame.IsLocalControl(); }
    bool CanRunAutoDefensiveFire() const override { return m_frame.CanRunAutoDefensiveFire(); }
    bool IsPbemEncrypted() const override { return m_frame.IsPbemEncrypted(); }
    bool IsCompleted() const override { return m_frame.IsCompleted(); }
    void SetCompleted(bool completed) override { m_frame.SetCompleted(completed); }
    // The leading :: picks the free function; without it the name would resolve to this member,
    // which takes no window.
    void BeepOnError() override { ::BeepOnError(m_frame.GetMapWindow()); }
    void StartReplay(std::string_view fileName) override { m_frame.StartReplay(fileName); }
    void PlayNextMusic() override { m_frame.PlayNextMusic(); }
    void ClearFileName() override { m_frame.SetFileName(""); }
    bool OnBattleLoaded() override { return m_frame.OnBattleLoaded(); }
    // The frame's method ignores the level: it marks the battle completed, then refreshes the turn
    // timer and the status text. OnRespondToBid ends the accepting player's copy through the same
    // method.
    void EndBattleByAgreement(int firstSideLevel) override {
        m_frame.EndBattleByAgreement(firstSideLevel);
    }
    void SetViewerFogOfWar() override { m_frame.SetViewerFogOfWar(); }
    void SendFullState() override { m_frame.SendFullState(); }
    // With showUnits false the map is only redrawn and no jump is made. Otherwise the map window
    // is reset, the leader faces are loaded and the view jumps to the centre of the units. That
    // centre is taken from the live battle, so the new battle must be in place before this call.
    void ShowReadBattle(bool showUnits) override {
        if (!showUnits) {
            m_frame.GetMapWindow().RedrawMap(true);
            return;
        }
        m_frame.GetMapWindow().ResetForScenario();
        m_frame.GetInfoArea().LoadLeaderFaces();
        const CHexLocation centre = m_frame.GetBattle().GetUnitsCentre(nullptr);
        m_frame.JumpToHex(centre.m_column, centre.m_row, true);
    }
    bool OnPhaseEnded() override { return m_frame.OnPhaseEnded(); }

private:
    // Not owned: the frame holds this object through m_exchangeHooks.
    CMainFrameModes& m_frame;
};

// Must run before the methods below, which use m_exchange without a null check. The hooks come
// first because the exchange's constructor is handed a reference to them.
void CMainFrameModes::MakeExchange() {
    m_exchangeHooks = std::make_unique<CExchangeHooks>(*this);
    m_exchange = std::make_unique<CPbemExchange>(*this, *m_exchangeHooks, m_log);
}

bool CMainFrameModes::WritePbemBattle(std::ostream& out) {
    return m_exchange->Write(out);
}

// The base class finishes its own work first; the notice then follows only in the modes that
// exchange files, so an ordinary save shows none from here.
void CMainFrameModes::OnFileWritten() {
    CMainFrameSettings::OnFileWritten();
    if (IsFileExchangeMode()) {
        m_exchange->ShowWrittenNotice();
    }
}

bool CMainFrameModes::ReadPbemBattle(std::istream& in) {
    return m_exchange->Read(in);
}

bool CMainFrameModes::LoadPbemBattleState(bool restartLog, bool showUnits) {
    return m_exchange->LoadBattleState(restartLog, showUnits);
}

void CMainFrameModes::ResetExchange() {
    m_exchange->Reset();
}

void CMainFrameModes::AskPlayerKey() {
    m_exchange->AskPlayerKey();
}

bool CMainFrameModes::CheckPlayerKey(int side, const CText& storedKey) {
    return m_exchange->CheckPlayerKey(side, storedKey);
}
