#include "game/modes/MainFrameModes.h"

#include "game/ReportDialog.h"
#include "game/modes/CommDialog.h"
#include "game/modes/MultiDialog.h"
#include "net/MessageEffects.h"
#include "net/NetLink.h"

CMainFrameModes::CMainFrameModes(bool campaign, int campaignSide)
    : CMainFrameSettings(campaign, campaignSide) {}

CMainFrameModes::~CMainFrameModes() = default;

void CMainFrameModes::OnNewKey() {}

bool CMainFrameModes::IsPbemEncrypted() const {
    return false;
}

bool CMainFrameModes::IsLocalControl() const {
    return true;
}

bool CMainFrameModes::IsLocalCommanderInControl() const {
    return true;
}

bool CMainFrameModes::CanRunAutoDefensiveFire() const {
    return false;
}

bool CMainFrameModes::IsHexVisibleToViewer(int column, int row) const {
    (void)column;
    (void)row;
    return false;
}

bool CMainFrameModes::ShouldScrollToAction(int column, int row) const {
    (void)column;
    (void)row;
    return false;
}

void CMainFrameModes::SetModified(bool modified) {
    CMainFrameSettings::SetModified(modified);
}

void CMainFrameModes::NotifyPhaseAdvance() {}

void CMainFrameModes::NotifyHexes(const CHexList& hexes) {
    (void)hexes;
}

void CMainFrameModes::NotifyStackChanged(int column, int row) {
    (void)column;
    (void)row;
}

void CMainFrameModes::NotifyReinforcements(const CPositionList& groups) {
    (void)groups;
}

void CMainFrameModes::NotifyReleases(const CPositionList& releases) {
    (void)releases;
}

void CMainFrameModes::NotifyFire(int position, const CHexLocation& firer, int direction,
                                 const CHexLocation& target) {
    (void)position;
    (void)firer;
    (void)direction;
    (void)target;
}

void CMainFrameModes::NotifyMelee(int column, int row) {
    (void)column;
    (void)row;
}

void CMainFrameModes::NotifyLosses() {}

void CMainFrameModes::NotifyMove(const CHexLocation& from, const CHexLocation& to) {
    (void)from;
    (void)to;
}

void CMainFrameModes::NotifyHexChanged(int column, int row) {
    (void)column;
    (void)row;
}

void CMainFrameModes::NotifyObjectiveHex(int column, int row) {
    (void)column;
    (void)row;
}

void CMainFrameModes::NotifyPlacement(int group, int column, int row) {
    (void)group;
    (void)column;
    (void)row;
}

void CMainFrameModes::NotifyHexStack(int column, int row) {
    (void)column;
    (void)row;
}

void CMainFrameModes::NotifyReport(std::string_view text, int column, int row) {
    (void)text;
    (void)column;
    (void)row;
}

void CMainFrameModes::SendCommandReport(std::string_view text) {
    (void)text;
}

void CMainFrameModes::SendFullState() {}

void CMainFrameModes::SendMessage(std::string_view text) {
    (void)text;
}

void CMainFrameModes::LogMessage(std::string_view text) {
    (void)text;
}

void CMainFrameModes::OnPlayByEmail() {}

void CMainFrameModes::OnHotSeat() {}

void CMainFrameModes::OnRecordBattle() {}

bool CMainFrameModes::StartPlayByEmail() {
    return false;
}

bool CMainFrameModes::StartHotSeat() {
    return false;
}

bool CMainFrameModes::LeaveSpecialMode() {
    return SaveModified();
}

void CMainFrameModes::EndSpecialMode() {}

void CMainFrameModes::OnNewEncryptionKey() {}

void CMainFrameModes::OnResync() {}

void CMainFrameModes::OnCommDialog() {}

void CMainFrameModes::OnMultiPlayerDialog() {}

void CMainFrameModes::OnScrollToEnemyAction() {}

bool CMainFrameModes::AskModemSettings(int& localSide, bool& otherFog, int& advantage, int& rules) {
    (void)localSide;
    (void)otherFog;
    (void)advantage;
    (void)rules;
    return false;
}

bool CMainFrameModes::OnCommand(int id, int code) {
    return CMainFrameSettings::OnCommand(id, code);
}

bool CMainFrameModes::OnUpdateCommand(platform::CommandState& state) {
    return CMainFrameSettings::OnUpdateCommand(state);
}

bool CMainFrameModes::SaveModified() {
    return CMainFrameSettings::SaveModified();
}

CText CMainFrameModes::GetStatusText() const {
    return CMainFrameSettings::GetStatusText();
}

bool CMainFrameModes::OnCreate() {
    return CMainFrameSettings::OnCreate();
}

void CMainFrameModes::OnTimer(int id) {
    CMainFrameSettings::OnTimer(id);
}

void CMainFrameModes::OnKeyDown(const platform::KeyEvent& e) {
    CMainFrameSettings::OnKeyDown(e);
}

std::int64_t CMainFrameModes::OnMessage(const platform::Message& message) {
    return CMainFrameSettings::OnMessage(message);
}
