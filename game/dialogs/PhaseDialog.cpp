/*
 * Shows one cell of a picture sheet, picked from the battle's clock and optional rules, and writes
 * the current and last turn numbers over it. A click, a key, the timer or CloseForNewer ends the
 * box. The auto-close flag is a reference to the caller's variable, so a right click here also
 * decides how later boxes given the same flag behave. The timer is started on opening only when
 * that flag is set, and is stopped again in OnDestroy.
 */
#include "game/dialogs/PhaseDialog.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/battle/BattleBase.h"
#include "platform/core/Application.h"
#include "platform/ui/Resources.h"

namespace {

constexpr int kPhaseColumns = 5;
// The colouring row of each column for side 0; side 1 takes the other row. The Defensive Fire
// picture of the phased sequence is drawn for the side that fires, not the side to move.
constexpr std::array<int, kPhaseColumns> kSide0Rows = {0, 0, 1, 0, 0};

}  // namespace

void CPhaseDialog::RegisterTemplate() {
    platform::DialogTemplate t;
    t.name = kTemplateName;
    // This size is provisional: OnInitDialog resizes the window to one cell and centres it on the
    // screen, which is why the template does not ask for centring.
    t.rect = {0, 0, 178, 85};
    t.centered = false;
    t.closeBox = false;
    t.popup = true;
    platform::Resources::Get().AddDialog(std::move(t));
}

CPhaseDialog::CPhaseDialog(const CBattleBase& battle, bool& autoClose)
    : platform::Dialog(kTemplateName),
      m_battle(battle),
      m_picture("phasebox.bmp"),
      m_font("MS Sans Serif", 14),
      m_autoClose(autoClose) {}

CPhaseDialog::~CPhaseDialog() {
    // Destroying the window here, while this class's part still exists, lets virtual calls made on
    // the way reach its overrides; from the base destructor they would not.
    Destroy();
}

platform::Point CPhaseDialog::GetCell(int side, int phase, int rules) {
    // For side 0, phase 1 gives cell (1, 0) without the phased rule and (2, 1) with it; side 1
    // then gets (1, 1) and (2, 0).
    int column = phase + ((rules & kPhasedPlayRule) != 0 ? 1 : 0);
    // Keeps an unexpected phase from reading outside kSide0Rows.
    column = std::clamp(column, 0, kPhaseColumns - 1);
    const int row0 = kSide0Rows[static_cast<std::size_t>(column)];
    return {column, side == 1 ? 1 - row0 : row0};
}

platform::Point CPhaseDialog::GetCellOrigin(platform::Point cell) {
    // Cell (2, 1) starts at pixel (533, 138).
    return {(kCellWidth * cell.x) + 1, (kCellHeight * cell.y) + 1};
}

void CPhaseDialog::CloseForNewer() {
    // Set before the box ends, so that WasSuperseded already answers true when the caller gets
    // control back.
    m_superseded = true;
    EndDialog(platform::kIdOk);
}

bool CPhaseDialog::OnInitDialog() {
    // The client area is exactly one cell, whatever the frame around it takes.
    const platform::Rect window = GetWindowRect();
    const platform::Rect client = GetClientRect();
    // Window less client is the thickness of the frame: with 6 pixels of frame in all, the width
    // becomes 272.
    const int width = window.Width() - client.Width() + kCellWidth;
    const int height = window.Height() - client.Height() + kCellHeight;
    const platform::Size screen = platform::Application::Current()->GetScreenSize();
    Move(platform::Rect::FromSize(
        {(screen.width / 2) - (width / 2), (screen.height / 2) - (height / 2)}, {width, height}));
    if (m_autoClose) {
        SetTimer(kAutoCloseTimer, kAutoCloseMs);
    }
    return true;
}

void CPhaseDialog::OnPaint(platform::DrawContext& dc) {
    platform::Dialog::OnPaint(dc);
    const CGameClock& clock = m_battle.m_clock;
    const platform::Point cell = GetCell(clock.m_side, clock.m_phase, m_battle.m_optionalRules);
    m_picture.Draw(dc, platform::Rect::FromSize({0, 0}, {kCellWidth, kCellHeight}),
                   GetCellOrigin(cell));
    dc.SetFont(m_font);
    dc.SetTextColor(m_textColor);
    // Lets the picture show through around the digits.
    dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    dc.SetTextAlign(platform::kAlignCenter | platform::kAlignTop);
    dc.TextOut({kTurnCentre, kNumbersTop}, std::to_string(clock.m_turn));
    dc.TextOut({kLastTurnCentre, kNumbersTop}, std::to_string(clock.m_lastTurn));
}

void CPhaseDialog::OnLeftDown(const platform::MouseEvent&) {
    EndDialog(platform::kIdOk);
}

void CPhaseDialog::OnRightDown(const platform::MouseEvent&) {
    if (m_autoClose) {
        // This box now stays until the next click or key.
        KillTimer(kAutoCloseTimer);
        m_autoClose = false;
        return;
    }
    // This box has no timer running, so it is closed at once; the flag takes effect with the next
    // box.
    m_autoClose = true;
    EndDialog(platform::kIdOk);
}

bool CPhaseDialog::OnPreviewKey(const platform::KeyEvent& e, platform::Window& target) {
    // Keys meant for another top-level window are left alone.
    if (target.GetTopLevel() != this) {
        return false;
    }
    EndDialog(e.key == platform::Key::kEscape ? platform::kIdCancel : platform::kIdOk);
    return true;
}

void CPhaseDialog::OnTimer(int id) {
    if (id == kAutoCloseTimer) {
        EndDialog(platform::kIdOk);
    }
}

void CPhaseDialog::OnDestroy() {
    KillTimer(kAutoCloseTimer);
    platform::Dialog::OnDestroy();
}
