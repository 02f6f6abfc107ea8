/*
 * Builds the objects a frame works with (battle, sound table and player, map window, hex info
 * area) and gives base bodies to the frame's other methods. The battle comes from a replaceable
 * factory, so SetBattleFactory has to run before a frame is constructed to have an effect on it.
 * The map window and the info area receive a pointer to that battle, so it is made before them.
 * Window events and commands go on to CDocumentFrame, whose answers are returned unchanged. Many
 * of the other methods do nothing or return a fixed value.
 */
#include "game/MainFrameCore.h"

#include "ai/Battle.h"
#include "display/HexInfoArea.h"
#include "display/MapWindow.h"
#include "game/BackdropDialog.h"
#include "game/GameStatusBar.h"
#include "game/ReportDialog.h"
#include "game/SoundPlayer.h"
#include "game/SoundTable.h"
#include "platform/ui/Toolbar.h"

namespace {

// A function-local static is constructed on the first call, so code that sets the factory during
// static initialisation in another file still finds it ready.
CMainFrameCore::BattleFactory& Factory() {
    static CMainFrameCore::BattleFactory factory;
    return factory;
}

}  // namespace

// Affects frames constructed afterwards; an existing frame keeps the battle it already has.
// Passing an empty factory brings back the plain CBattle.
void CMainFrameCore::SetBattleFactory(BattleFactory factory) {
    Factory() = std::move(factory);
}

CMainFrameCore::CMainFrameCore(bool campaign, int campaignSide)
    : m_campaign(campaign), m_campaignSide(campaignSide) {
    // The first pair of parentheses fetches the stored factory and the second calls it; with none
    // set, a plain CBattle is made.
    m_battle = Factory() ? Factory()() : std::make_unique<CBattle>();
    m_soundTable = std::make_unique<CSoundTable>();
    m_soundPlayer = std::make_unique<CSoundPlayer>(4, 1);
    // Needs m_battle assigned above; earlier, get() would hand both windows a null pointer.
    m_mapWindow = std::make_unique<CMapWindow>(m_battle.get());
    m_infoArea = std::make_unique<CHexInfoArea>(m_battle.get());
    // Both start at the frame itself, so a report has a parent before another owner is set.
    m_reportParent = this;
    m_previousReportParent = this;
}

// Defined here, where the headers of the owned types are included, because deleting through
// std::unique_ptr needs the complete type.
CMainFrameCore::~CMainFrameCore() = default;

void CMainFrameCore::HideToolDialogs() {}
void CMainFrameCore::OnBattleReset() {}
// Accepts the loaded battle without looking at it.
bool CMainFrameCore::OnBattleLoaded() {
    return true;
}
void CMainFrameCore::CreateDialogs() {}
void CMainFrameCore::DestroyDialogs() {}
CText CMainFrameCore::GetStatusText() const {
    return {};
}
// Gives the same answer for a local and a remote advance.
bool CMainFrameCore::AdvancePhase(bool local) {
    (void)local;
    return true;
}
void CMainFrameCore::ToggleUnitIcons() {}
bool CMainFrameCore::IsLocalControl() const {
    return true;
}
bool CMainFrameCore::StartUp() {
    return true;
}
bool CMainFrameCore::OnPhaseEnded() {
    return true;
}

void CMainFrameCore::UpdateHexInfo() {}
void CMainFrameCore::RefreshHotSpot() {}
void CMainFrameCore::MoveHotSpot(int column, int row) {
    (void)column, (void)row;
}
void CMainFrameCore::PlaceHotSpot(int column, int row) {
    (void)column, (void)row;
}
void CMainFrameCore::SelectUnitsAt(int column, int row, std::span<const int> positions) {
    (void)column, (void)row, (void)positions;
}
void CMainFrameCore::JumpToHex(int column, int row, bool centre) {
    (void)column, (void)row, (void)centre;
}
void CMainFrameCore::JumpToHexForced(int column, int row, bool centre) {
    (void)column, (void)row, (void)centre;
}
void CMainFrameCore::RedrawHex(int column, int row) {
    (void)column, (void)row;
}
void CMainFrameCore::RedrawNeighbours(int column, int row) {
    (void)column, (void)row;
}
void CMainFrameCore::OnHexChanged(int column, int row) {
    (void)column, (void)row;
}
void CMainFrameCore::ClearMeleeTarget() {}
void CMainFrameCore::ClearFireDisplay(int firerColumn, int firerRow, int targetColumn,
                                      int targetRow) {
    (void)firerColumn, (void)firerRow, (void)targetColumn, (void)targetRow;
}
void CMainFrameCore::ClearResults() {}
void CMainFrameCore::ClearMoveUndo() {}
void CMainFrameCore::SyncSelection() {}
void CMainFrameCore::SetStatusText() {}
void CMainFrameCore::ShowError(std::string_view text) {
    (void)text;
}
void CMainFrameCore::ShowReport(std::string_view text, std::string_view title, int column,
                                int row) {
    (void)text, (void)title, (void)column, (void)row;
}
void CMainFrameCore::ShowCommandReport(std::string_view text, int side) {
    (void)text, (void)side;
}
void CMainFrameCore::PushReportOwner(platform::Window* dialog, bool autoClose, int delay) {
    (void)dialog, (void)autoClose, (void)delay;
}
void CMainFrameCore::PopReportOwner() {}
void CMainFrameCore::SetReportDelay(int delay) {
    (void)delay;
}
void CMainFrameCore::RestoreReportDelay() {}
bool CMainFrameCore::IsMoveMode() const {
    return m_moveMode;
}
void CMainFrameCore::SetMoveMode(bool move) {
    (void)move;
}
void CMainFrameCore::RestoreMoveMode() {}
void CMainFrameCore::RenamePhaseMenu() {}
void CMainFrameCore::BuildToolbar() {}
// Returns 0 whichever option is asked for.
int CMainFrameCore::GetOption(GameOption option) const {
    (void)option;
    return 0;
}
void CMainFrameCore::SetOption(GameOption option, int value) {
    (void)option, (void)value;
}
void CMainFrameCore::ToggleOption(GameOption option) {
    (void)option;
}
int CMainFrameCore::GetShownView() const {
    return m_initialView;
}
void CMainFrameCore::ReadOptions() {}
void CMainFrameCore::WriteOptions() const {}
void CMainFrameCore::LayoutWindows(platform::Size client) {
    (void)client;
}
// End of the layers' command chain: what the derived layers pass down goes to CDocumentFrame, and
// its result travels back up through them.
bool CMainFrameCore::OnCommand(int id, int code) {
    return CDocumentFrame::OnCommand(id, code);
}
// The state goes by reference, so CDocumentFrame works on the caller's own object.
bool CMainFrameCore::OnUpdateCommand(platform::CommandState& state) {
    return CDocumentFrame::OnUpdateCommand(state);
}
// A false from CDocumentFrame is handed back as it is, so a failed creation stays visible to the
// caller.
bool CMainFrameCore::OnCreate() {
    return CDocumentFrame::OnCreate();
}
void CMainFrameCore::OnDestroy() {
    CDocumentFrame::OnDestroy();
}
void CMainFrameCore::OnPaint(platform::DrawContext& dc) {
    CDocumentFrame::OnPaint(dc);
}
void CMainFrameCore::OnSize(platform::Size client) {
    CDocumentFrame::OnSize(client);
}
void CMainFrameCore::OnKeyDown(const platform::KeyEvent& e) {
    CDocumentFrame::OnKeyDown(e);
}
void CMainFrameCore::OnKeyUp(const platform::KeyEvent& e) {
    CDocumentFrame::OnKeyUp(e);
}
std::int64_t CMainFrameCore::OnMessage(const platform::Message& message) {
    return CDocumentFrame::OnMessage(message);
}
void CMainFrameCore::PlayIntro() {}
